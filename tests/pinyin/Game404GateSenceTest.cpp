/*
 * Opens the page with the three type icons and checks what swipes, taps and the back key do to it:
 * which sound plays, which screen follows and through which transition. A test opens a page with
 * openPage(), acts on it in percent of the window or in window points, then either runs one frame
 * to catch the transition under way or lets enough time pass for it to end. The page number, the
 * chosen type and the selected card are static members of the screens, so they are read after the
 * action without holding a screen. Loops open the page anew for each case, and the sounds are
 * expected to start from an empty list each time.
 */
#include "engine/core/Engine.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "menu/GateSence.h"
#include "pinyin/Game404GateSence.h"
#include "pinyin/GameSence404Table.h"
#include "tests/pinyin/PinyinScreenFixture.h"

namespace {

using Kind = lark::Transition::Kind;

// Percent of the window, in the order of the types. Types and tags count from 1, so the lookups
// below use index - 1.
constexpr float kIconX[3] = {32, 52, 72};
constexpr float kIconY = 40;

class PageBrowserTest : public PinyinScreenTest {
protected:
    void openPage(int page)
    {
        start([&] { return Game404GateSence::createScene(page); });
    }
    lark::Vec2 iconCentre(int index) { return app.host().percentPoint(kIconX[index - 1], kIconY); }
    // A finger put down at `from` and lifted at `to`, window points.
    void drag(lark::Vec2 from, lark::Vec2 to) { app.host().drag(from, to, 0.2); }
    // Counts creations, not what is on show. A refused swipe must leave it at 1, which tells a
    // page that stayed from one replaced by a copy of itself.
    int browsersCreated()
    {
        int count = 0;
        for (const std::string& name : screensCreated()) count += name == "Game404GateSence";
        return count;
    }
};

TEST_F(PageBrowserTest, TheOnePageShowsTheThreeTypesPulsingWithoutArrows)
{
    openPage(1);
    EXPECT_EQ(imageOf(spriteAt(50, 50)), "game404_gatebg.png");
    EXPECT_EQ(imageOf(spriteAt(93, 90)), "btn_fallback.png");
    for (int index = 1; index <= 3; ++index) {
        lark::Sprite* icon = spriteAt(kIconX[index - 1], kIconY);
        ASSERT_NE(icon, nullptr) << index;
        EXPECT_EQ(imageOf(icon), "game404_gate" + std::to_string(index) + ".png");
        EXPECT_EQ(icon->getTag(), index) << "the tag is the type";
        // One frame of the pulse has run.
        EXPECT_NEAR(scaleFactorX(icon), 0.26f, 0.002f);
        EXPECT_NEAR(scaleFactorY(icon), 0.26f, 0.002f);
    }
    EXPECT_EQ(spriteAt(10, 13), nullptr);
    EXPECT_EQ(spriteAt(90, 13), nullptr);

    lark::Sprite* icon = spriteAt(kIconX[0], kIconY);
    // The pulse has already run a little, so this brings it to about 0.6 s, the top of its swell:
    // 0.26 * 1.1 = 0.286. Another 0.6 s takes it back to 0.26.
    app.advance(0.575);
    EXPECT_NEAR(scaleFactorX(icon), 0.26f * 1.1f, 1e-3) << "swollen after 0.6 s";
    app.advance(0.6);
    EXPECT_NEAR(scaleFactorX(icon), 0.26f, 1e-3) << "back after 1.2 s";
    app.advance(0.6);
    EXPECT_NEAR(scaleFactorX(icon), 0.26f * 1.1f, 1e-3) << "and again";
}

TEST_F(PageBrowserTest, BothSwipesOnTheOnePageAreRefused)
{
    const struct {
        const char* what;
        // The last case lifts the finger at 52, on the second icon, where a touch would open a
        // table. The swipe has to win, so the refusal is the only sound.
        float fromX, toX;
    } cases[] = {{"to the right", 20, 80}, {"to the left", 80, 20}, {"to the left, ending on an icon", 90, 52}};
    for (const auto& c : cases) {
        openPage(1);
        app.drag(c.fromX, kIconY, c.toX, kIconY, 0.3);
        app.advance(1.2);
        EXPECT_EQ(effects(), std::vector<std::string>{"ef_wrong.mp3"}) << c.what;
        EXPECT_EQ(screenName(), "Game404GateSence") << c.what;
        EXPECT_EQ(browsersCreated(), 1) << c.what;
        EXPECT_EQ(Game404GateSence::curentPageNo, 1) << c.what;
    }
}

TEST_F(PageBrowserTest, AMoveOfExactlyTheThresholdIsATouchNotASwipe)
{
    const float threshold = 1280 / 800.0f * 20;  // 32 window pixels
    const struct {
        const char* what;
        float move;  // start minus end
        const char* sound;
        const char* screen;
    } cases[] = {
        {"left by the threshold", threshold, "ef_btn.mp3", "GameSence404Table"},
        {"right by the threshold", -threshold, "ef_btn.mp3", "GameSence404Table"},
        {"left by one pixel more", threshold + 1, "ef_wrong.mp3", "Game404GateSence"},
        {"right by one pixel more", -threshold - 1, "ef_wrong.mp3", "Game404GateSence"},
    };
    for (const auto& c : cases) {
        openPage(1);
        const lark::Vec2 end = iconCentre(2);
        // The finger lands on icon 2 in all four cases, so whatever counts as a touch opens its
        // table. The start is also 40 points off in height, more than the 32 of the threshold,
        // which shows that the sideways distance alone decides: 32 is still a touch, 33 is a
        // swipe.
        drag({end.x + c.move, end.y + 40}, end);
        app.advance(1.2);
        EXPECT_EQ(effects(), std::vector<std::string>{c.sound}) << c.what;
        EXPECT_EQ(screenName(), c.screen) << c.what;
    }
}

TEST_F(PageBrowserTest, AnIconOpensItsTypesTableThroughSplitColumns)
{
    for (int type = 1; type <= 3; ++type) {
        openPage(1);
        app.tap(kIconX[type - 1], kIconY);
        // One frame starts the transition, and it must be looked at before settle() runs it to its
        // end.
        app.frames(1);
        expectTransition(Kind::SplitCols, "GameSence404Table");
        EXPECT_EQ(effects(), std::vector<std::string>{"ef_btn.mp3"});
        EXPECT_EQ(GameSence404Table::typeId, type);
        settle();
        EXPECT_EQ(screenName(), "GameSence404Table");
    }
}

TEST_F(PageBrowserTest, TouchesBesideTheIconsDoNothing)
{
    openPage(1);
    // Above and below the middle icon, then the two corners where the page arrows would be if
    // there were other pages.
    for (const auto& [x, y] : {std::pair{52.0f, 70.0f}, {50.0f, 10.0f}, {10.0f, 13.0f}, {90.0f, 13.0f}}) {
        app.tap(x, y);
        app.advance(0.1);
    }
    app.advance(1.2);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(screenName(), "Game404GateSence");
}

TEST_F(PageBrowserTest, BackButtonAndBackKeyFlipToTheModuleSelectionAtTheSavedCard)
{
    for (const bool key : {false, true}) {
        start([&] {
            // Written before the page is created, so the saved card is in place whenever the page
            // or the module selection reads it. A saved 3 comes back as card 4.
            app.engine().settings().setIntegerForKey("savedItemNo", 3);
            return Game404GateSence::createScene(1);
        });
        if (key)
            app.back();
        else
            EXPECT_TRUE(app.tapName("back"));
        app.frames(1);
        expectTransition(Kind::FlipX, "GateSence");
        EXPECT_EQ(effects(), std::vector<std::string>{"ef_btn.mp3"});
        EXPECT_EQ(GateSence::itemNo, 4);  // the pinyin card, after today's
    }
}

TEST_F(PageBrowserTest, AboveTheFirstPageTheArrowAndTheRightSwipeGoBackAPage)
{
    const struct {
        const char* what;
        bool arrow;
    } cases[] = {{"previous arrow", true}, {"swipe to the right", false}};
    for (const auto& c : cases) {
        // Page 2 is opened directly, as the first page offers no way forward to it.
        openPage(2);
        lark::Sprite* prev = spriteAt(10, 13);
        ASSERT_NE(prev, nullptr);
        EXPECT_EQ(imageOf(prev), "btn_prev.png");
        // The arrow's tag is the page it leads to, here page 1.
        EXPECT_EQ(prev->getTag(), 1);
        if (c.arrow)
            EXPECT_TRUE(app.tapName("page.previous"));
        else
            app.drag(20, 60, 80, 60, 0.3);
        app.frames(1);
        expectTransition(Kind::SlideInLeft, "Game404GateSence");
        EXPECT_EQ(effects(), std::vector<std::string>{"ef_btn.mp3"}) << c.what;
        settle();
        EXPECT_EQ(Game404GateSence::curentPageNo, 1) << c.what;
        EXPECT_EQ(spriteAt(10, 13), nullptr) << c.what;
        EXPECT_EQ(imageOf(spriteAt(kIconX[0], kIconY)), "game404_gate1.png") << c.what;
    }
}

}  // namespace
