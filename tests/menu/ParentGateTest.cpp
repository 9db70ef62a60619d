// The parent gate on the main menu, through real taps and the back key:
// every grown-up action waits for it, a wrong answer asks a new sum, three
// lock the gate, closing does nothing, passing goes on.
#include "menu/MenuSence.h"
#include "tests/menu/MenuFixture.h"

#include "app/GateSum.h"
#include "engine/core/ConfigDictionary.h"
#include "engine/core/Label.h"

#include <functional>
#include <random>

namespace {

constexpr float kClose[] = {68, 80};
// In a table of places to tap: the back key instead.
constexpr float kBackKey = -1;

class ParentGateTest : public MenuFixture {
protected:
    // The keys stand in for the whole gate here, and a lock hides them. While the gate is locked
    // this is false although the gate is still open, so the lock tests ask lockShown() or look for
    // ParentGate::kNodeName instead.
    bool gateShown() { return nameShown("gate.key.1"); }
    std::string prompt() { return labelEndingIn("等于多少？"); }
    // The wide underscore marks a digit still to be typed, so the label can be found only while
    // the answer is incomplete. With no such label showing the result is an empty string.
    std::string entry()
    {
        for (lark::Label* label : harness.findAll<lark::Label>())
            if (label->getString().find("＿") != std::string::npos && app_test::shown(label)) return label->getString();
        return "";
    }
    // Hidden labels are passed over, and an empty string means that no shown label has this
    // ending.
    std::string labelEndingIn(const std::string& end)
    {
        for (lark::Label* label : harness.findAll<lark::Label>()) {
            const std::string& text = label->getString();
            // The size test has to come first: with a text shorter than the ending, the unsigned
            // subtraction would wrap round and compare() would throw.
            if (text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0 &&
                app_test::shown(label))
                return text;
        }
        return "";
    }
    bool lockShown() { return app_test::shown(harness.findByName(ParentGate::kLockedName)); }
    // Wrong first digits, one answer each.
    void answerWrong(int count)
    {
        // The digit is worked out again on each pass because a wrong answer brings a new sum. A
        // digit that is wrong for one sum may be the right first digit of the next. One tap is a
        // whole wrong answer, as the gate refuses at the first digit that does not fit.
        for (int i = 0; i < count; ++i) app_test::tapGateKey(harness, wrongDigit());
    }
    std::size_t urls() { return app_test::countEvents(harness, "url"); }
    // A digit that is not the first one of the answer.
    int wrongDigit() { return app_test::gateAnswer(harness)[0] == '9' ? 1 : 9; }
};

// Each row opens the gate, shows that the action has not happened, passes the gate and shows that
// it has. A new grown-up action on the menu needs a row here, with the place of its button in
// percent of the window.
TEST_F(ParentGateTest, EveryGrownUpActionWaitsForTheGateAndGoesOnOncePassed)
{
    const struct {
        const char* action;
        float x, y;
        bool consentFirst;  // a fresh install, with the consent dialog open
        // Asked twice in each row: it must be false while the gate waits and true after the pass,
        // so it has to name something that is not already so when the menu opens.
        std::function<bool()> done;
    } cases[] = {
        {"exit", 94, 90, false, [this] { return ended(); }},
        {"exit", kBackKey, 0, false, [this] { return ended(); }},
        {"feedback", 95, 50, false, [this] { return screen() == "CommentSence"; }},
        {"account_deletion", 95, 40, false, [this] { return screen() == "DelAccountSence"; }},
        {"account_update", 95, 30, false, [this] { return screen() == "AccountUpdateSence"; }},
        {"report", 5, 30, false, [this] { return screen() == "JubaoSence"; }},
        {"filing_lookup", 50, 3.9f, false, [this] { return urls() == 1; }},
        {"consent_dialog", 5, 50, false, [this] { return firstConsentShown(); }},
        {"privacy_policy", 45, 34, true, [this] { return urls() == 1; }},
        {"user_agreement", 61, 34, true, [this] { return urls() == 1; }},
        {"children_policy", 47.5f, 24, true, [this] { return urls() == 1; }},
    };
    // The counts below are per launch: a later row expects no url before its pass although an
    // earlier row has opened one. That is why each row launches anew and stops at its end.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.x == kBackKey ? " by the back key" : ""));
        if (c.consentFirst) {
            seed("appUseTime_new", 0);
            launchFresh();
        } else {
            launchAnswered();
        }
        if (c.x == kBackKey)
            harness.back();
        else
            harness.tap(c.x, c.y);
        ASSERT_EQ(app_test::countEvents(harness, "gate", "action", c.action), 1u);
        EXPECT_TRUE(gateShown());
        // What lies under the gate takes no touch: the start button.
        harness.tap(50, 30);
        // Time for a screen change to run its course, had the tap got through to the start button.
        // Without it the checks below could pass merely because nothing had happened yet.
        harness.advance(1.5);
        EXPECT_FALSE(c.done());
        EXPECT_EQ(screen(), "MenuSence");
        EXPECT_EQ(urls(), 0u);

        ASSERT_TRUE(app_test::passGate(harness));
        harness.advance(1.5);
        EXPECT_TRUE(c.done());
        EXPECT_EQ(app_test::countEvents(harness, "gate_passed", "action", c.action), 1u);
        harness.stop();
    }
}

TEST_F(ParentGateTest, AsksASumInChineseNumeralsShowsTheRightDigitsTypedAndAsksAnewAfterAWrongOne)
{
    launchAnswered();
    EXPECT_TRUE(harness.tapName("menu.feedback"));
    EXPECT_EQ(app_test::countEvents(harness, "effect", "file", ParentGate::kVoice), 1u);
    const std::string answer = app_test::gateAnswer(harness);
    ASSERT_EQ(answer.size(), 2u);
    const std::string asked = prompt();
    // Positions in the prompt are bytes, not characters. In UTF-8 the separator is a space, a
    // three-byte character and a space, five bytes in all, which is the 5 used below to step over
    // it.
    const std::size_t plus = asked.find(" 加 ");
    ASSERT_NE(plus, std::string::npos) << asked;
    EXPECT_EQ(asked.substr(asked.size() - std::string("等于多少？").size()), "等于多少？");
    // The parent reads the terms, and their sum is the answer to type.
    const std::string first = asked.substr(0, plus);
    // The length is what remains after the first term, the separator and the ending of 16 bytes (a
    // space and five three-byte characters). With two terms of nine bytes the prompt has 39: plus
    // is 9, the second term starts at 14 and its length is 39 - 9 - 5 - 16 = 9.
    const std::string second = asked.substr(plus + 5, asked.size() - plus - 5 - std::string(" 等于多少？").size());
    int total = 0;
    // Reads the numerals backwards by trying all pairs of two-digit numbers. If no pair fits,
    // total stays 0, and "0" cannot equal an answer of two digits, so an unreadable prompt fails
    // the check below.
    for (int a = 10; a < 100; ++a)
        for (int b = 10; b < 100; ++b)
            if (chineseNumeral(a) == first && chineseNumeral(b) == second) total = a + b;
    EXPECT_EQ(std::to_string(total), answer) << asked;

    EXPECT_EQ(entry(), "＿ ＿");
    app_test::tapGateKey(harness, answer[0] - '0');
    EXPECT_EQ(entry(), answer.substr(0, 1) + " ＿");
    // The next digit up, or 1 after a 9: a 4 gives 5 and a 9 gives 1. The result differs from the
    // right digit and stays within 1 to 9, the digits the gate has keys for.
    const int wrong = answer[1] == '9' ? 1 : answer[1] - '0' + 1;
    app_test::tapGateKey(harness, wrong);
    EXPECT_EQ(app_test::countEvents(harness, "effect", "file", "ef_wrong.mp3"), 1u);
    // One event for the sum asked on opening and one for the new sum after the wrong answer.
    EXPECT_EQ(app_test::countEvents(harness, "gate"), 2u);
    EXPECT_NE(prompt(), asked);
    EXPECT_EQ(entry(), "＿ ＿");
    ASSERT_TRUE(app_test::passGate(harness));
    EXPECT_TRUE(app_test::waitForScreen(harness, "CommentSence"));
}

TEST_F(ParentGateTest, ThreeWrongAnswersLockTheGateThirtySecondsThenSixtyWhereTapsDoNothing)
{
    launchAnswered();
    EXPECT_TRUE(harness.tapName("menu.feedback"));
    // Both rounds run in one launch with no pass between them. The second lock lasts 60 s because
    // the gate still remembers the first, so the order of the two values matters.
    for (const int seconds : {30, 60}) {
        SCOPED_TRACE(seconds);
        const std::size_t gates = app_test::countEvents(harness, "gate");
        answerWrong(3);
        ASSERT_EQ(harness.eventValues("gate_locked", "seconds").back(), std::to_string(seconds));
        EXPECT_TRUE(lockShown());
        EXPECT_FALSE(app_test::shown(harness.findByName("gate.key.5")));
        // Every key, again and again, through the lock: nothing, not a sound.
        const std::size_t effects = app_test::countEvents(harness, "effect");
        for (int round = 0; round < 3; ++round)
            for (int digit = 1; digit <= 9; ++digit) app_test::tapGateKey(harness, digit);
        EXPECT_EQ(app_test::countEvents(harness, "effect"), effects);
        // Three wrong answers give two new sums, since the third locks the gate instead of asking
        // again. The third new sum comes when the lock ends, hence gates + 3 further down.
        EXPECT_EQ(app_test::countEvents(harness, "gate"), gates + 2);
        // Stops short of the end of the lock, then steps over it: for 30 s that is 28.5 s and 2 s
        // more. The taps above must use less than 1.5 s of the virtual time, or the lock would
        // already be over at the first check.
        harness.advance(seconds - 1.5);
        EXPECT_TRUE(lockShown());
        EXPECT_EQ(harness.eventsOf("gate_passed").size(), 0u);
        harness.advance(2);
        EXPECT_FALSE(lockShown());
        EXPECT_EQ(app_test::countEvents(harness, "gate"), gates + 3);
    }
    ASSERT_TRUE(app_test::passGate(harness));
    EXPECT_TRUE(app_test::waitForScreen(harness, "CommentSence"));
}

TEST_F(ParentGateTest, ALockHoldsThroughClosingTheGateAndARelaunchAndAPassEndsTheCount)
{
    launchAnswered();
    EXPECT_TRUE(harness.tapName("menu.feedback"));
    answerWrong(3);
    ASSERT_TRUE(lockShown());
    harness.back();
    // Another action is chosen on purpose: the lock belongs to the gate as a whole, not to the
    // button that was pressed when it began.
    EXPECT_TRUE(harness.tapName("menu.delete"));
    EXPECT_TRUE(lockShown());
    relaunch();
    EXPECT_TRUE(harness.tapName("menu.feedback"));
    EXPECT_TRUE(lockShown());
    // The count starts anew with the relaunch, and a gate that opens locked asks no sum, so there
    // is none to count until the lock has run out.
    EXPECT_EQ(app_test::countEvents(harness, "gate"), 0u);
    harness.advance(31);
    EXPECT_FALSE(lockShown());
    ASSERT_TRUE(app_test::passGate(harness));
    // Passed: the next lock is the first one again.
    relaunch();
    EXPECT_TRUE(harness.tapName("menu.feedback"));
    answerWrong(3);
    // The whole list is compared, so there must be exactly one lock since the relaunch. Had the
    // pass not ended the count, this lock would be the longer one of 60 s.
    EXPECT_EQ(harness.eventValues("gate_locked", "seconds"), std::vector<std::string>{"30"});
}

TEST_F(ParentGateTest, AChildTappingAllOverTheLockedGateAndPressingBackGetsNothingButTheLock)
{
    launchAnswered();
    EXPECT_TRUE(harness.tapName("menu.feedback"));
    answerWrong(3);
    // A fixed seed repeats the same random numbers on each run, so a failure here can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> anywhere(0, 100);
    // 200 taps of 0.05 s: well within the 30 s lock.
    for (int tap = 0; tap < 200; ++tap) {
        // A random tap or the back key may have closed the gate, so it is opened again to keep the
        // taps on the lock. The gate's own node is asked for, as gateShown() is false during a
        // lock.
        if (!app_test::shown(harness.findByName(ParentGate::kNodeName))) {
            EXPECT_TRUE(harness.tapName("menu.feedback"));
        }
        harness.tap(anywhere(random), anywhere(random));
        // Ten presses in all, after taps 19, 39 and so on. If the tap just before has closed the
        // gate, the press meets the menu, where the back key asks to exit; that too must stop at
        // the lock, which ended() checks below.
        if (tap % 20 == 19) harness.back();
    }
    EXPECT_EQ(app_test::countEvents(harness, "gate_passed"), 0u);
    EXPECT_EQ(app_test::countEvents(harness, "gate_locked"), 1u);
    // These are the three answers that locked the gate; the 200 taps must add none.
    EXPECT_EQ(app_test::countEvents(harness, "effect", "file", "ef_wrong.mp3"), 3u);
    EXPECT_EQ(screen(), "MenuSence");
    EXPECT_FALSE(ended());
}

TEST_F(ParentGateTest, CloseButtonAndBackKeyReturnToTheMenuWithNothingDone)
{
    for (const bool backKey : {false, true}) {
        // The places of the exit and account deletion buttons, so leaving the app and leaving the
        // screen are both tried with each way of closing.
        for (const auto& [x, y] : {std::pair{94.f, 90.f}, {95.f, 40.f}}) {
            SCOPED_TRACE(std::to_string(x) + (backKey ? " back key" : " close button"));
            launchAnswered();
            harness.tap(x, y);
            ASSERT_TRUE(gateShown());
            // The right first digit, so the gate is closed half answered and not untouched.
            app_test::tapGateKey(harness, app_test::gateAnswer(harness)[0] - '0');
            if (backKey)
                harness.back();
            else
                harness.tap(kClose[0], kClose[1]);
            harness.advance(1.5);
            EXPECT_FALSE(gateShown());
            EXPECT_FALSE(ended());
            EXPECT_EQ(screen(), "MenuSence");
            EXPECT_EQ(app_test::countEvents(harness, "gate_closed"), 1u);
            // The menu works as before, and the next gate starts afresh.
            harness.tap(x, y);
            EXPECT_EQ(app_test::countEvents(harness, "gate"), 2u);
            ASSERT_TRUE(app_test::passGate(harness));
            harness.advance(1.5);
            // One check serves both buttons: exit ends the app, deletion opens its screen.
            EXPECT_TRUE(ended() || screen() == "DelAccountSence");
            harness.stop();
        }
    }
}

TEST_F(ParentGateTest, KeysSitInAThreeByThreeGridAroundTheWindowsCentreLine)
{
    launchAnswered();
    EXPECT_TRUE(harness.tapName("menu.exit"));
    std::vector<lark::Node*> keys;
    for (int digit = 1; digit <= 9; ++digit) {
        keys.push_back(harness.findShown("gate.key." + std::to_string(digit)));
        ASSERT_NE(keys.back(), nullptr) << digit;
    }
    const float expected[9][2] = {{40, 55}, {50, 55}, {60, 55}, {40, 40}, {50, 40},
                                  {60, 40}, {40, 25}, {50, 25}, {60, 25}};
    for (int i = 0; i < 9; ++i) {
        // One percent of the 1280 by 720 window is 12.8 points across and 7.2 up. The key for 1 at
        // 40, 55 is therefore expected at 512, 396.
        EXPECT_NEAR(keys[i]->getPosition().x, 12.8f * expected[i][0], 0.01f) << i + 1;
        EXPECT_NEAR(keys[i]->getPosition().y, 7.2f * expected[i][1], 0.01f) << i + 1;
    }
    // Tapping where the digit 1 is drawn counts as 1.
    const std::string answer = app_test::gateAnswer(harness);
    harness.tap(40, 55);
    // If the answer starts with 1 the tap is right and the first sum stays, one event; otherwise
    // it is wrong and a second sum is asked.
    EXPECT_EQ(app_test::countEvents(harness, "gate"), answer[0] == '1' ? 1u : 2u);
}

// The sums may depend on the input and its virtual time, but not on the real clock or on an
// unseeded random source. Both runs must therefore take identical steps.
TEST_F(ParentGateTest, TheSameInputMeetsTheSameNumeralsOnEveryRun)
{
    std::vector<std::string> runs;
    for (int run = 0; run < 2; ++run) {
        launchAnswered();
        harness.advance(0.5);
        EXPECT_TRUE(harness.tapName("menu.feedback"));
        // A wrong answer first, so that the sum compared is one the gate drew during play and not
        // just its opening one.
        app_test::tapGateKey(harness, wrongDigit());
        runs.push_back(app_test::gateAnswer(harness));
        harness.stop();
    }
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
