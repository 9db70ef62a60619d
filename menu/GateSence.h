// The module selection: a horizontal list of the cards of the registered
// modules (app/ModuleRegistry.h) with the card GateSence::itemNo centred;
// choosing a card stores its module's number in "savedItemNo" and opens the
// module's first screen.
#pragma once

#include "app/Sence.h"
#include "engine/ui/ListView.h"

struct ModuleEntry;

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

    // The card of the module that `storedNumber` names centred.
    static lark::Scene* createScene(int storedNumber, bool changeBgMusic);

    void keyback() override;
    void onTouchEnded(lark::Touch* touch) override;
    void selectedItemEvent(lark::Ref* sender, lark::ui::ListView::EventType eventType);
    void selectedItemEventScrollView(lark::Ref* sender, lark::ui::ScrollView::EventType eventType);

private:
    friend class Sence<GateSence>;
    GateSence() : Sence({.interval = 0.2f, .music = Music::Own, .ownMusic = "bgmusic_gate.mp3"}) {}
    bool build() override;
    // The card (from 1) of the module stored as `storedNumber`.
    static int cardOf(int storedNumber);
    void addModuleCard(const ModuleEntry& module);

    lark::Sprite* backButton = nullptr;
    lark::ui::ListView* moduleList = nullptr;
};
