// The module selection: a horizontal list of the module cards with the card
// GateSence::itemNo centred; choosing a card stores it in "savedItemNo" and
// opens the module's first screen.
#pragma once

#include "app/Sence.h"
#include "engine/ui/ListView.h"

namespace lark {
class Sprite;
}

class GateSence : public Sence<GateSence> {
public:
    static constexpr const char* kClassName = "GateSence";
    // The card to centre, counted from 1.
    static int itemNo;
    // Stored, not used: the screen plays its music regardless.
    static bool changeBgMusic;

    static lark::Scene* createScene(int itemNo, bool changeBgMusic);

    void keyback() override;
    void onTouchEnded(lark::Touch* touch) override;
    void selectedItemEvent(lark::Ref* sender, lark::ui::ListView::EventType eventType);
    void selectedItemEventScrollView(lark::Ref* sender, lark::ui::ScrollView::EventType eventType);

private:
    friend class Sence<GateSence>;
    GateSence() : Sence({.interval = 0.2f, .music = Music::Own, .ownMusic = "bgmusic_gate.mp3"}) {}
    bool build() override;
    void addModuleCard(int index);
    // The first screen of the module of card `index`, or null while that
    // module is not part of the app.
    static lark::Scene* moduleScene(int index);

    lark::Sprite* backButton = nullptr;
    lark::ui::ListView* moduleList = nullptr;
};
