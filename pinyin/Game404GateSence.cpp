/*
 * Shows the game's types a page at a time and opens the one tapped. Turning a page replaces the
 * whole scene: showPage writes the static curentPageNo, and the new screen's build reads it to lay
 * out its icons and arrows. A touch is judged only when it ends, first as a swipe from touchBeganX
 * to touchEndedX, then as a tap on a button or an icon.
 */
#include "pinyin/Game404GateSence.h"

#include "app/Shell.h"
#include "app/TextUtils.h"
#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Sprite.h"
#include "pinyin/GameSence404Table.h"
#include "pinyin/Page.h"

int Game404GateSence::curentPageNo = 1;

namespace {
// Three types, three icons a page.
constexpr int kTypeCount = 3, kIconsPerPage = 3, kPageWindow = 10;
constexpr float kIconScale = 0.26f;
constexpr float kIconX[kIconsPerPage] = {32, 52, 72};
constexpr float kIconY = 40;
// A horizontal move longer than this many design pixels is a swipe.
constexpr float kSwipeDesignPixels = 20;

void playWrongSound()
{
    lark::Engine::current().audio().playEffect("ef_wrong.mp3", false, 1.0f, 0.0f, 1.0f);
}
}  // namespace

lark::Scene* Game404GateSence::createScene(int pageNo)
{
    // Set before the screen is made, because build lays out the page from it.
    curentPageNo = pageNo;
    return sceneWithNewScreen();
}

bool Game404GateSence::build()
{
    addBackground("game404_gatebg.png", false);
    backButton = addSprite("btn_fallback.png", 93, 90, 1, 0, true);
    backButton->setName("back");
    initCurrentPageObj();
    return true;
}

void Game404GateSence::initCurrentPageObj()
{
    const Page page(curentPageNo, kTypeCount, kIconsPerPage, kPageWindow);
    pageCount = page.getPageCount();
    for (int d = 1; d <= page.getPageRecordCount(); ++d) {
        const int typeId = page.getPageRecordNo() + d;
        addSpriteIcon(composeName("game404_gate", typeId, ".png").c_str(), d, typeId, kIconScale);
    }
    // On the first or last page the arrow is not made and its pointer stays null, which
    // onTouchEnded checks.
    if (curentPageNo != page.getFirst()) {
        prevButton = addSprite("btn_prev.png", 10, 13, 1, 0, false);
        prevButton->setTag(curentPageNo - 1);
        prevButton->setName("page.previous");
    }
    if (curentPageNo != page.getLast()) {
        nextButton = addSprite("btn_next.png", 90, 13, 1, 0, false);
        nextButton->setTag(curentPageNo + 1);
        nextButton->setName("page.next");
    }
}

void Game404GateSence::addSpriteIcon(const char* fileName, int index, int tag, float scale)
{
    lark::Sprite* icon = lark::Sprite::create(fileName);
    // Only places 1 to 3 have an x in kIconX; any other index goes to the origin instead of
    // reading past the array.
    const bool onPage = index >= 1 && index <= kIconsPerPage;
    icon->setPosition(onPage ? percent(kIconX[index - 1], kIconY) : lark::Vec2{0, 0});
    setScaleFactor(icon, scale);
    icon->setTag(tag);
    icon->setName("list.item." + std::to_string(tag));
    addChild(icon);
    icons.push_back(icon);
    scaleBigToSmallRepeat(icon);
}

void Game404GateSence::scaleBigToSmallRepeat(lark::Sprite* sprite)
{
    sprite->runAction(pulse());
}

bool Game404GateSence::onTouchBegan(lark::Touch* touch)
{
    touchBeganX = touch->getLocation().x;
    return true;
}

void Game404GateSence::onTouchEnded(lark::Touch* touch)
{
    const lark::Vec2 point = touch->getLocation();
    touchEndedX = point.x;
    // Comes before the hit tests, so a drag that ends over an icon does not also open it.
    if (handleSwipe()) return;
    if (lark::hitTest(backButton, point)) {
        keyback();
    } else if (prevButton && lark::hitTest(prevButton, point)) {
        playButtonSound();
        showPage(prevButton->getTag(), lark::Transition::Kind::SlideInLeft);
    } else if (nextButton && lark::hitTest(nextButton, point)) {
        playButtonSound();
        showPage(nextButton->getTag(), lark::Transition::Kind::SlideInRight);
    } else {
        for (lark::Sprite* icon : icons) {
            if (!lark::hitTest(icon, point)) continue;
            playButtonSound();
            replaceScene(lark::Transition::Kind::SplitCols, GameSence404Table::createScene(icon->getTag()));
            return;
        }
    }
}

bool Game404GateSence::handleSwipe()
{
    // Scaled from a design width of 800: a window 1600 wide needs more than 40 pixels. Only x
    // counts, so an upright drag is still taken as a tap.
    const float threshold = winSize.width / 800 * kSwipeDesignPixels;
    const bool toTheRight = touchEndedX - touchBeganX > threshold;
    const bool toTheLeft = !toTheRight && touchBeganX - touchEndedX > threshold;
    if (!toTheRight && !toTheLeft) return false;
    // A swipe to the right goes back a page, one to the left goes on. With a single page both are
    // refused; the touch is still used up, so no tap follows.
    const bool refused = toTheRight ? curentPageNo < 2 : curentPageNo >= pageCount;
    if (refused) {
        playWrongSound();
    } else {
        playButtonSound();
        showPage(curentPageNo + (toTheRight ? -1 : 1),
                 toTheRight ? lark::Transition::Kind::SlideInLeft : lark::Transition::Kind::SlideInRight);
    }
    return true;
}

void Game404GateSence::showPage(int pageNo, lark::Transition::Kind kind)
{
    curentPageNo = pageNo;
    replaceScene(kind, sceneWithNewScreen());
}

void Game404GateSence::keyback()
{
    // The drawn back button comes through here too.
    backToModuleSelection(lark::Transition::Kind::FlipX);
}
