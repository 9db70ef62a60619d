// The table of one pinyin type: every item's picture on a frame in a grid
// of up to eight a row in three rows. A picture opens the item's card with
// auto-play on; the back button and the back key return to the first page
// of the page browser.
#pragma once

#include "app/Sence.h"

#include <vector>

namespace lark {
class Sprite;
}

class GameSence404Table : public Sence<GameSence404Table> {
public:
    static constexpr const char* kClassName = "GameSence404Table";
    // The pinyin type on display.
    static int typeId;

    static lark::Scene* createScene(int typeId);

    void keyback() override;
    bool onTouchBegan(lark::Touch* touch) override;

private:
    friend class Sence<GameSence404Table>;
    GameSence404Table() : Sence({.interval = 2}) {}
    bool build() override;
    void addCell(int cellIndex);

    lark::Sprite* backButton = nullptr;
    int itemCount = 0;
    std::vector<lark::Sprite*> itemSprites;
};
