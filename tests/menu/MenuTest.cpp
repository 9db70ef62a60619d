/*
 * Tests the main menu itself: its buttons and their sounds, the parent gate in front of leaving
 * the app or opening a page, the title and star animations, and the way to the module selection.
 * Launches are made with the consent already answered, except where a dialog is wanted on top.
 * Tests with several cases build a harness per case, so their event counts start at zero and can
 * be compared with fixed numbers. The animation tests step the clock in frames of 0.025 s and read
 * node scales and positions directly.
 */
#include "menu/MenuSence.h"
#include "tests/menu/MenuFixture.h"

#include "engine/core/ConfigDictionary.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/Transition.h"

#include <algorithm>
#include <set>

namespace {

class MenuTest : public MenuFixture {
protected:
    // The twinkling stars below `root` (a screen that may no longer show).
    std::vector<lark::Sprite*> stars(lark::Node* root)
    {
        // Goes through the tree depth first, counting `root` itself. Both the type and the name
        // must match, so other sprites stay out.
        std::vector<lark::Sprite*> all;
        if (auto* star = dynamic_cast<lark::Sprite*>(root); star && star->getName() == "menu.star") all.push_back(star);
        for (lark::Node* child : root->getChildren()) {
            const std::vector<lark::Sprite*> below = stars(child);
            all.insert(all.end(), below.begin(), below.end());
        }
        return all;
    }
};

TEST_F(MenuTest, FormAndFilingButtonSoundsFollowTheSoundFlag)
{
    const struct {
        const char* control;
        float x, y;
        bool gated;
    } controls[] = {
        {"feedback", 95, 50, false},
        {"delete account", 95, 40, true},
        {"update account", 95, 30, true},
        {"report", 5, 30, true},
        {"filing notice", 50, 3.9f, true},
        // Where the feedback and account deletion buttons overlap, feedback comes first.
        {"feedback over delete account", 95, 45.5f, false},
    };
    for (const bool soundOpen : {true, false}) {
        // Set before the launch, because the flag also decides whether the menu music starts.
        GameUtil::isSoundOpen = soundOpen;
        for (const auto& c : controls) {
            lark::testing::AppHarness run(app_test::sampleAssetsDir());
            lark::SqliteSettingsStore(run.dataDir()).setIntegerForKey("appUseTime_new", 1);
            ASSERT_TRUE(app_test::launchToMenu(run, app));
            EXPECT_EQ(app_test::countEvents(run, "music", "file", "bgmusic_menu.mp3"), soundOpen ? 1u : 0u);
            run.tap(c.x, c.y);
            // With the sound off, feedback gives 1 and the gated buttons 0. That also settles the
            // overlap at 45.5: a sound there means feedback took the tap, as account deletion
            // would be silent.
            const std::size_t expected = soundOpen || !c.gated ? 1 : 0;
            EXPECT_EQ(app_test::countEvents(run, "effect", "file", "ef_btn.mp3"), expected) << c.control << soundOpen;
        }
    }
}

TEST_F(MenuTest, FilingNoticeOpensTheConfiguredLookupPage)
{
    lark::ConfigDictionary config;
    ASSERT_TRUE(config.loadFile(app_test::sampleAssetsDir() + "/app_config.plist"));
    launchAnswered();
    EXPECT_TRUE(harness.tapName("menu.filing"));
    // The page address is not sent to the host until the gate is passed.
    EXPECT_TRUE(harness.eventsOf("url").empty());
    ASSERT_TRUE(app_test::passGate(harness));
    const auto opened = harness.eventsOf("url");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].get("address"), config.getString("filing_lookup_url"));
    EXPECT_EQ(screen(), "MenuSence");
}

TEST_F(MenuTest, BackKeyAndExitButtonAskTheParentGateButBackOverAConsentDialogEndsTheAppAtOnce)
{
    const struct {
        const char* what;
        bool dialog, backKey, ends;
    } cases[] = {
        {"exit button", false, false, false},
        {"back key", false, true, false},
        {"back key over a dialog", true, true, true},
        {"exit button under a dialog", true, false, false},
    };
    for (const auto& c : cases) {
        lark::testing::AppHarness run(app_test::sampleAssetsDir());
        // Without this seed the launch counts as the first one and the consent dialog covers the
        // menu.
        if (!c.dialog) lark::SqliteSettingsStore(run.dataDir()).setIntegerForKey("appUseTime_new", 1);
        ASSERT_TRUE(app_test::launchToMenu(run, app)) << c.what;
        if (c.backKey)
            run.back();
        else
            run.engine().events().touchBegan(0, run.host().percentPoint(94, 90));
        run.frames(1);
        EXPECT_EQ(run.host().ended(), c.ends) << c.what;
        // The gate is asked in the first two rows. Back over a dialog ends the app without it, and
        // a dialog on top keeps the exit button from being reached.
        EXPECT_EQ(app_test::countEvents(run, "gate", "action", "exit"), !c.ends && !c.dialog ? 1u : 0u) << c.what;
        EXPECT_EQ(app_test::countEvents(run, "effect", "file", "ef_btn.mp3"), 0u) << c.what;
        // Leaving with the back key does not count as declining: nothing is sent to the host.
        EXPECT_EQ(app_test::countEvents(run, "host"), 0u) << c.what;
    }
}

TEST_F(MenuTest, TitleCharactersSwellOneAfterAnotherForASecondEach)
{
    launchAnswered();
    std::map<int, lark::Node*> titles;
    for (int i = 1; i <= 4; ++i) {
        titles[i] = harness.findByName("menu.title." + std::to_string(i));
        ASSERT_NE(titles[i], nullptr);
        EXPECT_FLOAT_EQ(titles[i]->getPosition().x, 1280 / 100.0f * (23 + 18 * (i - 1)));
    }
    const float base = 720 / 480.0f * 0.65f;  // the height binds at 1280 x 720
    // The first second is reckoned from one frame before the present time.
    const double start = harness.engine().director().getTime() - 0.025;
    const int order[] = {1, 2, 3, 4, 1, 2};
    for (int step = 0; step < 6; ++step) {
        // Goes to the middle of each second, where the swelling is well above 1.15. Taking the
        // distance from the clock keeps frame rounding from adding up over the six steps.
        harness.advance(start + step + 0.5 - harness.engine().director().getTime());
        for (const auto& [n, title] : titles) {
            const float scale = title->getScaleX() / base;
            if (n == order[step])
                EXPECT_GT(scale, 1.15f) << "step " << step << " title " << n;
            else
                EXPECT_NEAR(scale, 1.0f, 0.01f) << "step " << step << " title " << n;
        }
    }
}

TEST_F(MenuTest, StarsTwinkleOnlyWithinTheirBandsAndStopWithTheStartButton)
{
    launchAnswered();
    auto* menu = harness.find<MenuSence>();
    ASSERT_NE(menu, nullptr);
    std::set<lark::Sprite*> seen;
    std::size_t appeared = 0;
    // 40 frames a second for 20 seconds. At one new star every 0.25 s that makes about 80.
    for (int frame = 0; frame < 40 * 20; ++frame) {
        harness.frames(1);
        std::set<lark::Sprite*> now;
        for (lark::Sprite* star : stars(menu)) {
            now.insert(star);
            const lark::Vec2 p = star->getPosition();
            EXPECT_GE(p.x, 1280 * 0.10f - 0.01f);
            EXPECT_LE(p.x, 1280 * 0.90f + 0.01f);
            EXPECT_GE(p.y, 720 * 0.20f - 0.01f);
            EXPECT_LE(p.y, 720 * 0.80f + 0.01f);
        }
        // A star is new if the frame before did not have it, so one that stays for many frames
        // counts once.
        for (lark::Sprite* star : now) appeared += seen.count(star) ? 0 : 1;
        seen = now;
        EXPECT_LE(now.size(), 4u);
    }
    EXPECT_NEAR(static_cast<double>(appeared), 20 / 0.25, 2);

    // The fade replaces the menu as the running scene and may let go of it. Holding a reference
    // keeps the node valid while its stars are counted; the release at the end balances it.
    menu->retain();
    EXPECT_TRUE(harness.tapName("menu.start"));
    std::size_t left = stars(menu).size();
    for (int frame = 0; frame < 40; ++frame) {
        harness.frames(1);
        const std::size_t now = stars(menu).size();
        // The number may fall but not rise, so no star is born after the tap; after 40 frames, one
        // second, none is left.
        EXPECT_LE(now, left);
        left = now;
    }
    EXPECT_EQ(left, 0u);
    menu->release();
}

TEST_F(MenuTest, StartButtonOpensTheModuleSelectionThroughAOneSecondFade)
{
    launchAnswered();
    EXPECT_TRUE(harness.tapName("menu.start"));
    EXPECT_EQ(buttonSounds(), 1u);
    auto* transition = dynamic_cast<lark::Transition*>(harness.scene());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->kind(), lark::Transition::Kind::Fade);
    EXPECT_FLOAT_EQ(transition->duration(), 1.0f);
    ASSERT_TRUE(app_test::waitForScreen(harness, "GateSence", 1.0));
    EXPECT_EQ(app_test::countEvents(harness, "music", "file", "bgmusic_gate.mp3"), 1u);
}

}  // namespace
