// The character list: the 98 characters as a horizontal row of tiles (the
// number, the picture, the first animation frame), centred on the tile of
// Game301GateSence::itemNo. A tap on a tile opens its card; back returns to
// the module selection.
#pragma once

#include "app/Sence.h"
#include "engine/ui/ListView.h"

namespace lark {
class Sprite;
}

class Game301GateSence : public Sence<Game301GateSence> {
public:
    static constexpr const char* kClassName = "Game301GateSence";
    static constexpr int kCharacterCount = 98;
    // The character whose tile is centred.
    static int itemNo;

    static lark::Scene* createScene(int itemNo);

    void keyback() override;
    void onTouchEnded(lark::Touch* touch) override;
    void selectedItemEvent(lark::Ref* sender, lark::ui::ListView::EventType eventType);

private:
    friend class Sence<Game301GateSence>;
    Game301GateSence() : Sence({.interval = 2}) {}
    bool build() override;
    void addCharacterList();
    void addTile(int number);

    lark::Sprite* backButton = nullptr;
    lark::ui::ListView* characterList = nullptr;
};
