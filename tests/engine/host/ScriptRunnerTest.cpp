/*
 * Checks the script language in two steps: parsing, where a bad line gives a message with its
 * number, and running, where commands act on ProbeApp in a headless host. The run tests send a
 * script through the fixture's run and then read the host's event log, because the app's screen
 * logs each touch, key and text it receives. Expected positions come from percentages of the
 * 800x400 window, and expected times from the app's frames of 0.025 seconds.
 */
#include "engine/host/ScriptRunner.h"
#include "engine/testing/AppHarness.h"
#include "tests/engine/host/ProbeApp.h"
#include "tests/engine/render/TestImages.h"

#include <gtest/gtest.h>

namespace lark::testing {
namespace {

TEST(ScriptParseTest, BadLinesAreReportedWithTheirNumber)
{
    struct Case {
        std::string line;
        std::string message;
    } cases[] = {
        {"jump 1", "unknown command 'jump'"},
        {"wait", "wait wants 1 number"},
        {"wait soon", "'soon' is not a number"},
        {"wait -1", "wait wants seconds"},
        {"wait nan", "'nan' is not a number"},
        {"tap 50", "tap wants 2 number"},
        {"tap 50 150", "percentages"},
        {"drag 0 0 10 10", "drag wants 5 number"},
        {"drag 0 0 10 10 0", "duration"},
        {"pinch 0 0 10 10 20 20 30 30", "pinch wants 9 number"},
        {"pinch 0 0 10 10 20 20 30 101 1", "percentages"},
        {"pinch 0 0 10 10 20 20 30 30 0", "duration"},
        {"back now", "back wants 0 number"},
        {"type", "type wants a text"},
        {"shot", "shot wants one name"},
        {"shot ../escape", "shot wants one name"},
        {"shot a b", "shot wants one name"},
        {"expect screen", "expect screen wants a class name"},
        {"expect menu MenuSence", "unknown command 'expect'"},
        {"tap node", "tap node wants one name"},
        {"tap node a b", "tap node wants one name"},
        {"expect node ../x", "expect node wants one name"},
        {"tap keys gate answer", "tap keys wants an event, a field and a node name prefix"},
        {"tap keys gate answer ../key", "tap keys wants an event, a field and a node name prefix"},
        {"date", "date wants one day"},
        {"date 2027-02-30", "date wants one day"},
        {"date tomorrow", "date wants one day"},
        {"\v", "no command"},
        {"\f", "no command"},
        {"\v\f # a note", "no command"},
    };
    // Each line is placed fourth, after a comment, an empty line and a good command, so the number
    // shows that skipped lines are counted. The last three rows hold vertical tabs or form feeds,
    // which are refused with "no command", whereas an empty line is passed over.
    for (const Case& c : cases) {
        std::string error;
        auto parsed = ScriptRunner::parse("# a comment\n\nwait 1\n   " + c.line + "\nwait 2\n", error);
        EXPECT_FALSE(parsed) << c.line;
        EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.line << " gave: " << error;
    }
}

TEST(ScriptParseTest, CommentsBlankLinesAndTypedTextAreKeptApart)
{
    std::string error;
    auto parsed = ScriptRunner::parse(
        "# start\nwait 0.5   # half a second\n\n  tap 10 90\ntype 李白 #1 静夜思\nexpect screen MenuSence\n", error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_EQ(parsed->size(), 4u);
    EXPECT_EQ((*parsed)[0].numbers, std::vector<double>{0.5});
    EXPECT_EQ((*parsed)[0].line, 2);
    EXPECT_EQ((*parsed)[1].line, 4);
    EXPECT_EQ((*parsed)[2].text, "李白 #1 静夜思");
    EXPECT_EQ((*parsed)[3].text, "MenuSence");
}

// The app is already launched when a test body starts, so its first screen is up and its first
// entries are logged before any script runs.
class ScriptRunTest : public ::testing::Test {
protected:
    ScriptRunTest()
    {
        solidImage(40, 40, {0, 255, 0, 255}).savePng(assets_.path() + "probe.png");
        host_ = std::make_unique<HeadlessHost>(HostOptions{{800, 400}, assets_.path(), data_.path()});
        host_->launch(app_);
    }

    // Each call makes a new runner, but the host goes on living: app time, the current screen and
    // the event log carry over from one call to the next within a test.
    int run(const std::string& script)
    {
        message_.clear();
        return ScriptRunner(*host_, shots_.path()).run(script, message_);
    }
    std::vector<EventLog::Entry> events(const std::string& ev) { return host_->engine().log().entriesOf(ev); }

    TempDir assets_, data_, shots_;
    ProbeApp app_;
    // Declared after the app and the folders, so it is destroyed before them and they outlast the
    // host that uses them.
    std::unique_ptr<HeadlessHost> host_;
    std::string message_;
};

TEST_F(ScriptRunTest, TapIsAFingerHeldForAFiftiethOfASecondAtThePercentPoint)
{
    ASSERT_EQ(run("wait 1\ntap 25 75\n"), ScriptRunner::kOk) << message_;
    auto touches = events("touch");
    ASSERT_EQ(touches.size(), 2u);
    // 25 percent of 800 is 200 and 75 percent of 400 is 300; both entries carry the same point
    // because the finger does not move.
    for (const auto& t : touches) {
        EXPECT_EQ(t.get("x"), "200");
        EXPECT_EQ(t.get("y"), "300");
    }
    EXPECT_EQ(touches[0].get("phase"), "began");
    EXPECT_EQ(touches[1].get("phase"), "ended");
    EXPECT_NEAR(touches[0].t, 1.0, 1e-5);
    // The finger goes up two frames after it went down: 2 * 0.025 = 0.05 seconds.
    EXPECT_NEAR(touches[1].t - touches[0].t, 0.05, 1e-5);
}

TEST_F(ScriptRunTest, DragMovesOncePerFrameAlongTheLine)
{
    ASSERT_EQ(run("drag 0 0 100 50 0.25\n"), ScriptRunner::kOk) << message_;
    auto touches = events("touch");
    ASSERT_EQ(touches.size(), 12u);  // began, 10 moves, ended
    EXPECT_EQ(touches.front().get("phase"), "began");
    EXPECT_EQ(touches.front().get("x"), "0");
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(touches[i].get("phase"), "moved");
        // The line runs from 0,0 to 800,400 in 10 frames, so each move adds 80 to x and 40 to y in
        // window units; here y is checked against the 50 percent end, 200, which makes 20 a frame.
        EXPECT_NEAR(std::stod(touches[i].get("x")), 80.0 * i, 1e-3);
        EXPECT_NEAR(std::stod(touches[i].get("y")), 20.0 * i, 1e-3);
    }
    EXPECT_EQ(touches.back().get("phase"), "ended");
    EXPECT_EQ(touches.back().get("x"), "800");
    // The finger lifts at the time of the last move, so ending the drag costs no extra frame.
    EXPECT_NEAR(touches.back().t - touches.front().t, 0.25, 1e-5);
}

TEST_F(ScriptRunTest, PinchMovesBothFingersOncePerFrame)
{
    // The first four numbers say where the two fingers start and the next four where they end: the
    // first goes from 0,0 to 50,50, the second from 100,100 to 25,75. In 0.1 seconds there are 0.1
    // / 0.025 = 4 frames.
    ASSERT_EQ(run("pinch 0 0 100 100 50 50 25 75 0.1\n"), ScriptRunner::kOk) << message_;
    auto touches = events("touch");
    ASSERT_EQ(touches.size(), 12u);  // two began, 4 frames of two moves, two ended
    EXPECT_EQ(touches[0].get("phase"), "began");
    EXPECT_EQ(touches[1].get("phase"), "began");
    EXPECT_EQ(touches[1].get("x"), "800");
    for (int i = 2; i < 10; ++i) EXPECT_EQ(touches[i].get("phase"), "moved") << i;
    // Entries 8 and 9 are the last frame's moves, first finger then second: 50 percent of 800 is
    // 400 and 25 percent is 200, while 75 percent of 400 is 300.
    EXPECT_NEAR(std::stod(touches[8].get("x")), 400.0, 1e-3);
    EXPECT_NEAR(std::stod(touches[9].get("x")), 200.0, 1e-3);
    EXPECT_NEAR(std::stod(touches[9].get("y")), 300.0, 1e-3);
    EXPECT_EQ(touches[10].get("phase"), "ended");
    EXPECT_EQ(touches[11].get("phase"), "ended");
    EXPECT_NEAR(touches.back().t - touches.front().t, 0.1, 1e-5);
}

TEST_F(ScriptRunTest, BackTypeAndExpectFollowTheScreens)
{
    ASSERT_EQ(run("expect screen ProbeSence\ntype 床前 明月光\nerase 2\nback\nwait 1.1\nexpect screen OtherSence\n"),
              ScriptRunner::kOk)
        << message_;
    auto texts = events("text");
    // The typed text arrives whole, space included, as one entry, while "erase 2" gives one entry
    // for each deletion.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].get("value"), "床前 明月光");
    EXPECT_EQ(texts[1].get("value"), "<delete>");
    EXPECT_EQ(texts[2].get("value"), "<delete>");
    auto keys = events("key");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].get("code"), "6");
    auto scenes = events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].get("name"), "ProbeSence");
    EXPECT_EQ(scenes[1].get("name"), "OtherSence");
    // The scene entry comes when the fade is over, unlike the screen entry made at creation. The
    // tolerance of 0.03 leaves room for one frame of 0.025.
    EXPECT_NEAR(scenes[1].t - keys[0].t, 1.0, 0.03);  // the fade takes its second
}

TEST_F(ScriptRunTest, FailedExpectStopsWithExitOneAndSaysWhy)
{
    EXPECT_EQ(run("wait 0.1\nexpect screen MenuSence\ntap 50 50\n"), ScriptRunner::kExpectFailed);
    EXPECT_NE(message_.find("line 2"), std::string::npos) << message_;
    EXPECT_NE(message_.find("MenuSence"), std::string::npos) << message_;
    // The message names the screen that was there as well as the one the script wanted.
    EXPECT_NE(message_.find("ProbeSence"), std::string::npos) << message_;
    EXPECT_TRUE(events("touch").empty());  // nothing after the failed line ran
}

TEST_F(ScriptRunTest, TapNodeTapsTheCentreOfTheShownNodeOfThatName)
{
    ASSERT_EQ(run("expect node probe\ntap node probe\n"), ScriptRunner::kOk) << message_;
    auto touches = events("touch");
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].get("x"), "400");
    EXPECT_EQ(touches[0].get("y"), "200");
}

TEST_F(ScriptRunTest, ANameNoShownNodeHasStopsTheRunWithExitOneAndTheName)
{
    // A missing node counts as a failed expectation, not as a bad script, because whether a node
    // is shown can only be known when the line runs.
    EXPECT_EQ(run("wait 0.1\ntap node menu.start\ntap 50 50\n"), ScriptRunner::kExpectFailed);
    EXPECT_NE(message_.find("line 2"), std::string::npos) << message_;
    EXPECT_NE(message_.find("menu.start"), std::string::npos) << message_;
    EXPECT_TRUE(events("touch").empty());  // nothing after the failed line ran
}

TEST_F(ScriptRunTest, TapKeysTapsTheNodeOfEachCharacterOfTheLatestEventsField)
{
    // The older event is a decoy: its "x" would lead to "probx", which no node is called. The
    // latest one, "ee", joins "prob" and "e" into "probe" twice, and two taps of two entries each
    // make four.
    host_->engine().log().write("pad", {{"answer", "x"}});
    host_->engine().log().write("pad", {{"answer", "ee"}});
    ASSERT_EQ(run("tap keys pad answer prob\n"), ScriptRunner::kOk) << message_;
    auto touches = events("touch");
    ASSERT_EQ(touches.size(), 4u);  // two taps on "probe"
    for (const auto& t : touches) {
        EXPECT_EQ(t.get("x"), "400");
        EXPECT_EQ(t.get("y"), "200");
    }
}

TEST_F(ScriptRunTest, TapKeysWithoutTheEventOrItsKeyStopsTheRunWithExitOne)
{
    EXPECT_EQ(run("tap keys pad answer prob\n"), ScriptRunner::kExpectFailed);
    EXPECT_NE(message_.find("no pad event with a field answer was logged"), std::string::npos) << message_;
    // The "e" leads to the shown node "probe", but the "x" leads to "probx", so the run stops at
    // the second character.
    host_->engine().log().write("pad", {{"answer", "ex"}});
    EXPECT_EQ(run("tap keys pad answer prob\n"), ScriptRunner::kExpectFailed);
    EXPECT_NE(message_.find("no node probx is shown"), std::string::npos) << message_;
}

TEST_F(ScriptRunTest, BadLineRunsNothingAndExitsTwo)
{
    EXPECT_EQ(run("tap 50 50\nwait 1\nfly away\n"), ScriptRunner::kBadScript);
    EXPECT_EQ(message_.rfind("line 3: ", 0), 0u) << message_;
    // The first two lines are good, yet no touch is logged: the whole script is parsed before its
    // first command runs.
    EXPECT_TRUE(events("touch").empty());
}

TEST_F(ScriptRunTest, BackgroundFreezesAppTimeUntilForeground)
{
    ASSERT_EQ(run("wait 0.5\nbackground\nwait 3\ntap 50 50\nforeground\nwait 0.5\n"), ScriptRunner::kOk);
    // Only the two half seconds in the foreground count, 0.5 + 0.5 = 1.0; the wait of 3 in between
    // adds nothing.
    EXPECT_NEAR(host_->engine().director().getTime(), 1.0, 1e-5);
    // The tap during the background reached the screen at the frozen time.
    auto touches = events("touch");
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_NEAR(touches[1].t, 0.5, 1e-5);
}

TEST_F(ScriptRunTest, DateMovesTheLocalDateFromThatMomentOn)
{
    ASSERT_EQ(run("wait 0.5\ndate 2027-03-01\nwait 0.5\n"), ScriptRunner::kOk) << message_;
    // Half a second of frames has passed since the change, so this also shows that running on does
    // not set the date back.
    EXPECT_EQ(host_->engine().localDate(), "2027-03-01");
}

TEST_F(ScriptRunTest, ShotWritesAPngOfTheWindow)
{
    ASSERT_EQ(run("wait 0.1\nshot first\n"), ScriptRunner::kOk) << message_;
    auto shot = Image::decodeFile(shots_.path() + "first.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 800);
    EXPECT_EQ(shot->height, 400);
    // The 40x40 image is centred at 400,200, so this pixel is green, while 10,10 lies far outside
    // it and shows the black background.
    EXPECT_EQ(pixelAt(*shot, 400, 200), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(*shot, 10, 10), (Color4B{0, 0, 0, 255}));
}

TEST_F(ScriptRunTest, AppEndingItselfEndsTheRunAfterThatFrame)
{
    // The first back starts the fade, the wait of 1.5 outlasts it, and the second back reaches the
    // last screen, which ends the app. Had the script gone on, the final expect would have failed,
    // so kOk shows that the remaining lines were dropped.
    EXPECT_EQ(run("back\nwait 1.5\nback\nwait 1\nexpect screen NoSuchSence\n"), ScriptRunner::kOk) << message_;
    auto all = host_->engine().log().entries();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().ev, "exit");
    EXPECT_EQ(host_->engine().log().entriesOf("exit").size(), 1u);
    EXPECT_TRUE(host_->ended());
}

}  // namespace
}  // namespace lark::testing
