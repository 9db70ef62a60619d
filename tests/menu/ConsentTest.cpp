/*
 * Drives the two consent dialogs over the main menu by taps at window percentages and checks what
 * follows: the events the harness logs, the stored launch count and what shows on screen.
 * Declining the first dialog leads to the second, whose decline ends the app; agreeing in either
 * one frees the menu. Tests that relaunch keep the harness and its data folder, so settings carry
 * over, while tests that need another window or an untouched install build a harness of their own.
 * Sound counts are mostly compared with a count taken just before the tap.
 */
#include "tests/menu/MenuFixture.h"

#include "engine/core/ConfigDictionary.h"
#include "engine/core/Label.h"

#include <limits>

namespace {

// Control centres (window percentages) of the dialogs.
constexpr float kFirstAgree[] = {63, 11}, kFirstDecline[] = {37, 11};
// Both dialogs name their buttons consent.agree and consent.decline, so the taps go by position
// instead: the columns are the same, but the height is 11 in the first dialog and 25 in the
// second.
constexpr float kSecondAgree[] = {63, 25}, kSecondExit[] = {37, 25};

class ConsentTest : public MenuFixture {
protected:
    // Takes a reference to an array of exactly two floats, so a point with a coordinate missing
    // does not compile.
    void tap(const float (&point)[2]) { harness.tap(point[0], point[1]); }
    bool firstShown() { return firstConsentShown(); }
    bool secondShown() { return secondConsentShown(); }
    // Returns the values sent to the host, oldest first. A call of any other method fails the test
    // here, yet its value is still collected, so a stray call also shows in the comparison.
    std::vector<std::string> hostAnswers()
    {
        std::vector<std::string> answers;
        for (const auto& entry : harness.eventsOf("host")) {
            EXPECT_EQ(entry.get("method"), "isUserAgreeYszc");
            answers.push_back(entry.get("value"));
        }
        return answers;
    }
};

// The launch counts once the dialog is answered: left with the back key,
// it shows again at the next launch; answered, it does not.
TEST_F(ConsentTest, AFirstDialogLeftUnansweredShowsAgainAtTheNextLaunch)
{
    launchFresh();
    EXPECT_TRUE(firstShown());
    EXPECT_FALSE(secondShown());
    harness.back();
    harness.frames(1);
    ASSERT_TRUE(ended());
    EXPECT_TRUE(hostAnswers().empty());

    relaunch();
    EXPECT_TRUE(firstShown());
    tap(kFirstAgree);
    // The default of -1 tells a count that was not stored from a stored 0.
    EXPECT_EQ(setting("appUseTime_new", -1), 1);

    relaunch();
    EXPECT_FALSE(firstShown());
    EXPECT_EQ(setting("appUseTime_new", -1), 2);
}

// The body and both link lines begin at one left edge, at every window
// shape; a line's pieces follow one another without a gap.
TEST_F(ConsentTest, TheFirstDialogsTextsShareOneLeftEdge)
{
    for (const lark::Size window : {lark::Size{800, 480}, lark::Size{1024, 768}, lark::Size{2400, 1080}}) {
        // The window size is fixed when the harness is built, so each shape needs its own harness
        // and app.
        lark::testing::AppHarness shaped(app_test::sampleAssetsDir(), window);
        AppDelegate app;
        ASSERT_TRUE(app_test::launchToMenu(shaped, app));
        std::vector<lark::Rect> starts, pieces;
        for (auto* label : shaped.findAll<lark::Label>()) {
            if (!app_test::shown(label)) continue;
            const lark::Rect box = label->getBoundingBox();
            // Three starts are expected: the body text and the lead-in of each link line. The
            // pieces are the first link on each line.
            if (label->getString().starts_with("欢迎") || label->getString() == "点击查看") starts.push_back(box);
            if (label->getString() == "《隐私政策》" || label->getString() == "《儿童隐私》") pieces.push_back(box);
        }
        ASSERT_EQ(starts.size(), 3u);
        for (const lark::Rect& start : starts) EXPECT_NEAR(start.minX(), starts[0].minX(), 0.5f) << window.width;
        ASSERT_EQ(pieces.size(), 2u);
        // One lead-in serves for both pieces, since both have the same string and were just shown
        // to start at the same edge. This relies on the body being found first, as starts[0].
        for (const lark::Rect& piece : pieces) EXPECT_NEAR(piece.minX(), starts[1].maxX(), 0.5f) << window.width;
    }
}

// Counting one more launch from 2147483647 would overflow a signed int, so the value has to stay
// as it is.
TEST_F(ConsentTest, LaunchCountAtTheLargestIntegerStaysThere)
{
    seed("appUseTime_new", std::numeric_limits<int>::max());
    launchFresh();
    EXPECT_FALSE(firstShown());
    EXPECT_EQ(setting("appUseTime_new", -1), std::numeric_limits<int>::max());
}

TEST_F(ConsentTest, DeclineThenExitTellsTheHostFalseAndEndsTheAppAfterAFifthOfASecond)
{
    launchFresh();
    tap(kFirstDecline);
    EXPECT_FALSE(firstShown());
    EXPECT_TRUE(secondShown());
    EXPECT_EQ(buttonSounds(), 1u);
    EXPECT_TRUE(hostAnswers().empty());

    // A bare touch, with no lift, shows that the button acts on the press, and no frame passes
    // before the time is read.
    harness.engine().events().touchBegan(0, harness.host().percentPoint(kSecondExit[0], kSecondExit[1]));
    const double pressedAt = harness.engine().director().getTime();
    // Frames last 0.025 s: after 0.175 s the exit at 0.2 s is still one frame away, and 0.05 s
    // more goes past it. The tolerance of 0.03 covers about one frame.
    harness.advance(0.175);
    EXPECT_FALSE(ended());
    EXPECT_EQ(hostAnswers(), std::vector<std::string>{"false"});
    // A stored 0, not the -1 default: declining and leaving does not count the launch, which is
    // why the first dialog is back after the relaunch.
    EXPECT_EQ(setting("appUseTime_new", -1), 0);
    EXPECT_EQ(buttonSounds(), 2u);
    harness.advance(0.05);
    ASSERT_TRUE(ended());
    const auto exits = harness.eventsOf("exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_NEAR(exits[0].t - pressedAt, 0.2, 0.03);

    relaunch();
    EXPECT_TRUE(firstShown());
}

TEST_F(ConsentTest, AgreeingInEitherDialogTellsTheHostTrueAndFreesTheMenu)
{
    const struct {
        const char* path;
        bool declineFirst;
        const float* agree;
    } cases[] = {{"first dialog", false, kFirstAgree}, {"second dialog", true, kSecondAgree}};
    for (const auto& c : cases) {
        lark::testing::AppHarness fresh(app_test::sampleAssetsDir());
        ASSERT_TRUE(app_test::launchToMenu(fresh, app)) << c.path;
        if (c.declineFirst) fresh.tap(kFirstDecline[0], kFirstDecline[1]);
        fresh.tap(c.agree[0], c.agree[1]);
        const auto answers = fresh.eventsOf("host");
        // One answer in both cases, so declining the first dialog sends nothing by itself.
        ASSERT_EQ(answers.size(), 1u) << c.path;
        EXPECT_EQ(answers[0].get("value"), "true") << c.path;
        EXPECT_FALSE(app_test::shownByName(fresh, "consent.agree")) << c.path << ": neither dialog's agree";
        // A tap that reaches the start button and changes the screen shows that no dialog still
        // holds back the touches.
        EXPECT_TRUE(fresh.tapName("menu.start"));
        EXPECT_TRUE(app_test::waitForScreen(fresh, "GateSence")) << c.path;
    }
}

TEST_F(ConsentTest, PrivacyButtonsReopenTheDialogAndAgreeingAgainTellsTheHostAgain)
{
    launchFresh();
    tap(kFirstAgree);
    for (const float y : {50.0f, 40.0f}) {
        // Taken afresh in each round, so the sound of the agreeing tap at the end of the last
        // round is not counted.
        const std::size_t sounds = buttonSounds();
        harness.tap(5, y);
        EXPECT_FALSE(firstShown()) << y;
        ASSERT_TRUE(app_test::passGate(harness));
        EXPECT_TRUE(firstShown()) << y;
        EXPECT_EQ(buttonSounds(), sounds + 1) << y;
        tap(kFirstAgree);
    }
    EXPECT_EQ(hostAnswers(), (std::vector<std::string>{"true", "true", "true"}));
}

TEST_F(ConsentTest, LinksOpenTheConfiguredPagesKeepTheDialogAndGateOnlyTheChildrensSound)
{
    lark::ConfigDictionary config;
    ASSERT_TRUE(config.loadFile(app_test::sampleAssetsDir() + "/app_config.plist"));
    const std::string base = config.getString("page_base_url");
    ASSERT_FALSE(base.empty());
    const struct {
        float x, y;
        const char* path;
        bool gated;
    } links[] = {
        {45, 34, "/html/yszc/yszc_quillory_v10.html", false},
        {61, 34, "/html/yhxy/yhxy_versolune.html", false},
        {47.5f, 24, "/html/yszc/etyszc_quillory.html", true},
    };
    launchFresh();
    for (const bool soundOpen : {true, false}) {
        GameUtil::isSoundOpen = soundOpen;
        for (const auto& link : links) {
            const std::size_t sounds = buttonSounds();
            // Counted before the tap and again before the gate is passed: the page may open after
            // the gate, not on the tap.
            const std::size_t opened = app_test::countEvents(harness, "url", "address", base + link.path);
            harness.tap(link.x, link.y);
            EXPECT_EQ(app_test::countEvents(harness, "url", "address", base + link.path), opened) << link.path;
            ASSERT_TRUE(app_test::passGate(harness));
            EXPECT_EQ(app_test::countEvents(harness, "url", "address", base + link.path), opened + 1) << link.path;
            // With the sound off, the two links on the upper line still add 1 and the children's
            // link adds 0; with it on, all three add 1.
            EXPECT_EQ(buttonSounds(), sounds + (soundOpen || !link.gated ? 1 : 0)) << link.path << soundOpen;
            EXPECT_TRUE(firstShown());
        }
    }
    tap(kFirstAgree);
    EXPECT_EQ(hostAnswers(), std::vector<std::string>{"true"});
}

TEST_F(ConsentTest, TouchesBelowEitherDialogDoNothing)
{
    // Among these points are the menu's exit, form, filing and privacy buttons, which other tests
    // press at the same places when no dialog is up.
    const float below[][2] = {{50, 30}, {94, 90}, {95, 50}, {95, 40}, {95, 30}, {5, 30}, {50, 3.9f}, {5, 50}};
    launchFresh();
    for (const bool second : {false, true}) {
        if (second) tap(kFirstDecline);
        const std::size_t sounds = buttonSounds();
        for (const auto& point : below) harness.tap(point[0], point[1]);
        // Long enough for a one-second fade or the delayed exit to finish, had a touch got
        // through.
        harness.advance(1.5);
        EXPECT_FALSE(ended());
        EXPECT_EQ(screen(), "MenuSence");
        EXPECT_EQ(buttonSounds(), sounds);
        EXPECT_EQ(app_test::countEvents(harness, "url"), 0u);
        EXPECT_EQ(second, secondShown());
        EXPECT_EQ(!second, firstShown());
    }
}

}  // namespace
