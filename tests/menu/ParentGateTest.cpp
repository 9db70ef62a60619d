// The parent gate on the main menu, through real taps and the back key:
// every grown-up action waits for it, a wrong digit redraws, closing does
// nothing, passing goes on.
#include "menu/MenuSence.h"
#include "tests/menu/MenuFixture.h"

#include "engine/core/ConfigDictionary.h"
#include "engine/core/Label.h"

#include <functional>

namespace {

constexpr float kClose[] = {68, 80};

class ParentGateTest : public MenuFixture {
protected:
    bool gateShown() { return imageShown("parent_gate_key.png"); }
    std::string prompt()
    {
        for (lark::Label* label : harness.findAll<lark::Label>())
            if (label->getString().rfind("请依次点击：", 0) == 0 && app_test::shown(label)) return label->getString();
        return "";
    }
    std::size_t urls() { return app_test::countEvents(harness, "url"); }
    // A digit that is not the next one of the answer.
    int wrongDigit() { return app_test::gateAnswer(harness)[0] == '1' ? 2 : 1; }
};

TEST_F(ParentGateTest, EveryGrownUpActionWaitsForTheGateAndGoesOnOncePassed)
{
    const struct {
        const char* action;
        float x, y;
        bool consentFirst;  // a fresh install, with the consent dialog open
        std::function<bool()> done;
    } cases[] = {
        {"exit", 94, 90, false, [this] { return ended(); }},
        {"feedback", 95, 50, false, [this] { return screen() == "CommentSence"; }},
        {"account_deletion", 95, 40, false, [this] { return screen() == "DelAccountSence"; }},
        {"account_update", 95, 30, false, [this] { return screen() == "AccountUpdateSence"; }},
        {"report", 5, 30, false, [this] { return screen() == "JubaoSence"; }},
        {"filing_lookup", 50, 3.9f, false, [this] { return urls() == 1; }},
        {"consent_dialog", 5, 50, false, [this] { return imageShown("yszc_btn_ok.png"); }},
        {"privacy_policy", 45, 34, true, [this] { return urls() == 1; }},
        {"user_agreement", 61, 34, true, [this] { return urls() == 1; }},
        {"children_policy", 47.5f, 24, true, [this] { return urls() == 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        if (c.consentFirst) {
            seed("appUseTime_new", 0);
            launchFresh();
        } else {
            launchAnswered();
        }
        harness.tap(c.x, c.y);
        ASSERT_EQ(app_test::countEvents(harness, "gate", "action", c.action), 1u);
        EXPECT_TRUE(gateShown());
        // What lies under the gate takes no touch: the start button.
        harness.tap(50, 30);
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

TEST_F(ParentGateTest, PromptNamesTheDigitsAsChineseNumeralsAndAWrongDigitBuzzesAndRedraws)
{
    const char* numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    launchAnswered();
    harness.tap(95, 50);
    for (int round = 0; round < 3; ++round) {
        const std::string answer = app_test::gateAnswer(harness);
        ASSERT_EQ(answer.size(), 3u);
        std::string expected = "请依次点击：";
        for (std::size_t i = 0; i < answer.size(); ++i)
            expected += (i ? " " : "") + std::string(numerals[answer[i] - '1']);
        EXPECT_EQ(prompt(), expected);
        // The first digit right, then a wrong one: the gate starts over.
        app_test::tapGateKey(harness, answer[0] - '0');
        const int wrong = answer[1] == '9' ? 1 : answer[1] - '0' + 1;
        const std::size_t buzzes = app_test::countEvents(harness, "effect", "file", "ef_wrong.mp3");
        app_test::tapGateKey(harness, wrong);
        EXPECT_EQ(app_test::countEvents(harness, "effect", "file", "ef_wrong.mp3"), buzzes + 1);
        EXPECT_EQ(app_test::countEvents(harness, "gate"), round + 2u);
        EXPECT_TRUE(gateShown());
    }
    EXPECT_EQ(app_test::countEvents(harness, "gate_passed"), 0u);
    ASSERT_TRUE(app_test::passGate(harness));
    EXPECT_TRUE(app_test::waitForScreen(harness, "CommentSence"));
}

TEST_F(ParentGateTest, CloseButtonAndBackKeyReturnToTheMenuWithNothingDone)
{
    for (const bool backKey : {false, true}) {
        for (const auto& [x, y] : {std::pair{94.f, 90.f}, {95.f, 40.f}}) {
            SCOPED_TRACE(std::to_string(x) + (backKey ? " back key" : " close button"));
            launchAnswered();
            harness.tap(x, y);
            ASSERT_TRUE(gateShown());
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
            EXPECT_TRUE(ended() || screen() == "DelAccountSence");
            harness.stop();
        }
    }
}

TEST_F(ParentGateTest, KeysSitInAThreeByThreeGridAroundTheWindowsCentreLine)
{
    launchAnswered();
    harness.tap(94, 90);
    const auto keys = app_test::spritesWithImage(harness, "parent_gate_key.png");
    ASSERT_EQ(keys.size(), 9u);
    const float expected[9][2] = {{40, 55}, {50, 55}, {60, 55}, {40, 40}, {50, 40},
                                  {60, 40}, {40, 25}, {50, 25}, {60, 25}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(keys[i]->getPosition().x, 12.8f * expected[i][0], 0.01f) << i + 1;
        EXPECT_NEAR(keys[i]->getPosition().y, 7.2f * expected[i][1], 0.01f) << i + 1;
    }
    // Tapping where the digit 1 is drawn counts as 1.
    const std::string answer = app_test::gateAnswer(harness);
    harness.tap(40, 55);
    EXPECT_EQ(app_test::countEvents(harness, "gate"), answer[0] == '1' ? 1u : 2u);
}

TEST_F(ParentGateTest, TheSameInputMeetsTheSameNumeralsOnEveryRun)
{
    std::vector<std::string> runs;
    for (int run = 0; run < 2; ++run) {
        launchAnswered();
        harness.advance(0.5);
        harness.tap(95, 50);
        app_test::tapGateKey(harness, wrongDigit());
        runs.push_back(app_test::gateAnswer(harness));
        harness.stop();
    }
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
