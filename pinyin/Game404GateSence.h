// The entry screen of the pinyin module: the pinyin types as pulsing icons,
// three a page, with arrows and swipes between pages. An icon opens the
// type's table; the back button and the back key return to the module
// selection. A page flip builds a fresh screen on the static page number.
#pragma once

#include "app/Sence.h"

#include <vector>

namespace lark {
class Sprite;
}

class Game404GateSence : public Sence<Game404GateSence> {
public:
    static constexpr const char* kClassName = "Game404GateSence";
    // The page on display, 1-based.
    static int curentPageNo;

    static lark::Scene* createScene(int pageNo);

    void initCurrentPageObj();
    void addSpriteIcon(const char* fileName, int index, int tag, float scale);
    void scaleBigToSmallRepeat(lark::Sprite* sprite);

    void keyback() override;
    bool onTouchBegan(lark::Touch* touch) override;
    void onTouchEnded(lark::Touch* touch) override;

private:
    friend class Sence<Game404GateSence>;
    Game404GateSence() : Sence({.interval = 2}) {}
    bool build() override;
    // Swipes judged on the horizontal move alone; true when the touch was one.
    bool handleSwipe();
    void showPage(int pageNo, lark::Transition::Kind kind);

    float touchBeganX = 0;
    float touchEndedX = 0;
    lark::Sprite* backButton = nullptr;
    lark::Sprite* prevButton = nullptr;
    lark::Sprite* nextButton = nullptr;
    std::vector<lark::Sprite*> icons;
    int pageCount = 0;
};
