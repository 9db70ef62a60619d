// The parent's page, behind the parent gate: for the current child, this
// week's minutes per day as a bar chart, the poems heard and recited
// (newest first), the 98 characters coloured by the best stars written
// (none, one, two, three), "要多练": the characters with the fewest stars or
// the most help, and the rest and limit choices (nodes "parent.rest.<m>",
// "parent.limit.<m>", 0 for off). A child other than the first can be
// removed here ("parent.remove"), asked twice. Back returns to the menu.
#pragma once

#include "app/Sence.h"

#include <string>
#include <vector>

class ChoiceDialog;

class ParentSence : public Sence<ParentSence> {
public:
    static constexpr const char* kClassName = "ParentSence";
    static lark::Scene* createScene() { return sceneWithNewScreen(); }

    void keyback() override;
    bool onTouchBegan(lark::Touch* touch) override;

private:
    friend class Sence<ParentSence>;
    ParentSence() : Sence(Setup{}) {}
    bool build() override;
    lark::Label* addText(const std::string& words, float size, float x, float y, lark::Color3B colour, int z = 2);
    void addWeek();
    void addPoems();
    void addCharacters();
    void addChoices();
    void addChoiceRow(const std::string& title, const char* prefix, const std::vector<int>& minutes, int chosen,
                      float y);
    void choose(const std::string& name);
    void askRemove();
    // The text resource `key` with its %1 filled.
    std::string filled(const std::string& key, const std::string& value) const;

    lark::Node* backButton = nullptr;
    std::vector<lark::Node*> choices;
    ChoiceDialog* dialog = nullptr;
    int childId = 1;
};
