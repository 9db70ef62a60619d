// Today's path as a child meets it: the card first on the module selection,
// five stops made from the child's own records, the same all day and new
// the next, each stop opening its screen and coming back with its star,
// and the celebration once a day.
#include "data/LearnedRecords.h"
#include "engine/core/Label.h"
#include "engine/core/ScreenInfo.h"
#include "engine/services/SqliteSettingsStore.h"
#include "tests/app/AppTestSupport.h"

#include <gtest/gtest.h>

namespace {

using lark::testing::AppHarness;

constexpr const char* kDay = "2027-01-04";
constexpr const char* kNextDay = "2027-01-05";
const std::string kQuietNight = "静夜思\t李白\t床前明月光，疑是地上霜。";

class TodayPathTest : public ::testing::Test {
protected:
    TodayPathTest() : harness(app_test::sampleAssetsDir())
    {
        lark::SqliteSettingsStore(harness.dataDir()).setIntegerForKey("appUseTime_new", 1);
    }

    // A launch on `date` up to the path, through the menu and the card.
    void openPath(const std::string& date)
    {
        if (harness.running()) harness.stop();
        harness.setDate(date);
        ASSERT_TRUE(app_test::launchToMenu(harness, app));
        ASSERT_TRUE(harness.tapName("menu.start"));
        ASSERT_TRUE(app_test::waitForScreen(harness, "GateSence"));
        ASSERT_TRUE(harness.tapName("selection.card.today"));
        ASSERT_TRUE(app_test::waitForScreen(harness, "TodaySence"));
    }
    std::string label(int stop)
    {
        auto* shown = dynamic_cast<lark::Label*>(harness.findShown("today.label." + std::to_string(stop)));
        return shown ? shown->getString() : "(none)";
    }
    bool starred(int stop) { return harness.findShown("today.star." + std::to_string(stop)) != nullptr; }
    void keep(LearnedRecords::Happening happening) { ASSERT_TRUE(LearnedRecords(harness.dataDir()).record(happening)); }

    AppHarness harness;
    AppDelegate app;
};

TEST_F(TodayPathTest, AFreshChildStartsWithTheFirstCanonPoemAndTheFirstTwoCharacters)
{
    openPath(kDay);
    EXPECT_EQ(label(1), "听 静夜思");
    EXPECT_EQ(label(2), "背 静夜思") << "nothing heard yet: the poem of the first stop";
    EXPECT_EQ(label(3), "写 一");
    EXPECT_EQ(label(4), "写 二");
    EXPECT_EQ(label(5), "拼音卡");
    ASSERT_EQ(harness.eventsOf("today").size(), 1u);
    EXPECT_EQ(harness.eventsOf("today").front().get("stops"), "5");
    EXPECT_EQ(harness.eventsOf("today").front().get("done"), "0");
    for (int stop = 1; stop <= 5; ++stop) EXPECT_FALSE(starred(stop)) << stop;
}

// The path stays as made all day, its stops starred by the day's records,
// and the next day's is made anew from everything done.
TEST_F(TodayPathTest, ThePathStaysAllDayAndTheNextDayIsMadeFromWhatWasDone)
{
    openPath(kDay);
    keep({.kind = "written", .module = "game301", .item = "1", .date = kDay, .stars = 1, .helped = 2});
    keep({.kind = "heard", .module = "game638", .item = kQuietNight, .date = kDay, .seconds = 20});
    openPath(kDay);
    EXPECT_EQ(label(1), "听 静夜思");
    EXPECT_EQ(label(3), "写 一");
    EXPECT_EQ(label(4), "写 二");
    EXPECT_TRUE(starred(1));
    EXPECT_TRUE(starred(3)) << "one star is enough";
    EXPECT_FALSE(starred(4));
    EXPECT_EQ(harness.eventsOf("today").back().get("done"), "2");

    openPath(kNextDay);
    EXPECT_EQ(label(1), "听 春晓") << "the next canon poem not heard";
    EXPECT_EQ(label(2), "背 静夜思") << "heard, not yet recited";
    EXPECT_EQ(label(3), "写 二") << "the next new character";
    EXPECT_EQ(label(4), "写 一") << "one star and help: the one to practise";
    for (int stop = 1; stop <= 5; ++stop) EXPECT_FALSE(starred(stop)) << "yesterday's records star nothing";
}

TEST_F(TodayPathTest, CharactersWrittenWellLeaveTheNextTwoNewOnes)
{
    keep({.kind = "written", .module = "game301", .item = "1", .date = "2027-01-01", .stars = 3});
    keep({.kind = "written", .module = "game301", .item = "2", .date = "2027-01-01", .stars = 3});
    openPath(kDay);
    EXPECT_EQ(label(3), "写 三");
    EXPECT_EQ(label(4), "写 四");
}

// Each stop opens the screen that does it; leaving that screen, by back or
// as its own way on, comes back to the path.
TEST_F(TodayPathTest, AStopOpensItsScreenAndComesBackToThePathWithItsStar)
{
    const struct {
        int stop;
        const char* screen;
        bool starredAfterALook;
    } cases[] = {
        {5, "GameSence404", true},        // the card seen is the pinyin stop's record
        {3, "GameSence301Write", false},  // a character needs writing
        {1, "Game638GameSence", false},   // a poem needs hearing to its end
    };
    openPath(kDay);
    for (const auto& c : cases) {
        ASSERT_TRUE(harness.tapName("today.stop." + std::to_string(c.stop))) << c.stop;
        ASSERT_TRUE(app_test::waitForScreen(harness, c.screen)) << c.stop;
        harness.back();
        ASSERT_TRUE(app_test::waitForScreen(harness, "TodaySence")) << c.stop;
        EXPECT_EQ(starred(c.stop), c.starredAfterALook) << c.stop;
    }
}

// A visit belongs to the run of the app it was opened in: a second app in
// the same process, launched while the first is on a stop, goes its own way
// (its menu, its songs), and the first still comes back to its path.
TEST_F(TodayPathTest, AVisitBelongsToTheAppThatOpenedIt)
{
    openPath(kDay);
    ASSERT_TRUE(harness.tapName("today.stop.5"));
    ASSERT_TRUE(app_test::waitForScreen(harness, "GameSence404"));
    {
        AppHarness other(app_test::sampleAssetsDir());
        lark::SqliteSettingsStore(other.dataDir()).setIntegerForKey("appUseTime_new", 1);
        AppDelegate otherApp;
        ASSERT_TRUE(app_test::launchToMenu(other, otherApp));
        ASSERT_TRUE(other.tapName("menu.start"));
        ASSERT_TRUE(app_test::waitForScreen(other, "GateSence"));
        ASSERT_TRUE(other.tapName("selection.card.songs"));
        EXPECT_TRUE(app_test::waitForScreen(other, "Game637GateSence"));
    }
    harness.back();
    EXPECT_TRUE(app_test::waitForScreen(harness, "TodaySence"));
    EXPECT_TRUE(starred(5));
}

// Back pressed at any moment of opening a stop ends on the path, or on the
// module selection when the path still took it; either way no visit is left
// on that would send another module's screens to the path.
TEST_F(TodayPathTest, BackAtAnyMomentOfOpeningAStopLeavesNoVisitBehind)
{
    openPath(kDay);
    for (int frames = 0; frames <= 48; frames += 4) {
        if (lark::screenClassOf(harness.scene()) == "GateSence") {
            ASSERT_TRUE(harness.tapName("selection.card.today"));
        }
        ASSERT_TRUE(app_test::waitForScreen(harness, "TodaySence")) << frames;
        ASSERT_TRUE(harness.tapName("today.stop.5"));
        harness.frames(frames);
        harness.back();
        harness.advance(2.5);
        if (lark::screenClassOf(harness.scene()) == "GameSence404") {
            harness.back();
            harness.advance(2.5);
        }
        const std::string screen = lark::screenClassOf(harness.scene());
        EXPECT_TRUE(screen == "TodaySence" || screen == "GateSence") << frames << ": " << screen;
    }
    if (lark::screenClassOf(harness.scene()) == "TodaySence") {
        harness.back();
        ASSERT_TRUE(app_test::waitForScreen(harness, "GateSence"));
    }
    ASSERT_TRUE(harness.tapName("selection.card.songs"));
    EXPECT_TRUE(app_test::waitForScreen(harness, "Game637GateSence")) << "the songs open as ever";
}

TEST_F(TodayPathTest, APoemHeardToItsEndComesBackStarred)
{
    openPath(kDay);
    ASSERT_TRUE(harness.tapName("today.stop.1"));
    ASSERT_TRUE(app_test::waitForScreen(harness, "Game638GameSence"));
    ASSERT_TRUE(app_test::advanceUntil(
        harness, [&] { return app_test::countEvents(harness, "learned", "kind", "heard") > 0; }, 120));
    harness.back();
    ASSERT_TRUE(app_test::waitForScreen(harness, "TodaySence"));
    EXPECT_TRUE(starred(1));
}

TEST_F(TodayPathTest, AllFiveDoneCelebrateOnceADay)
{
    openPath(kDay);
    keep({.kind = "heard", .module = "game638", .item = kQuietNight, .date = kDay});
    keep({.kind = "recited", .module = "game638", .item = kQuietNight, .date = kDay});
    keep({.kind = "written", .module = "game301", .item = "1", .date = kDay, .stars = 2});
    keep({.kind = "written", .module = "game301", .item = "2", .date = kDay, .stars = 1});
    keep({.kind = "pinyin", .module = "game404", .item = "1-1", .date = kDay});
    openPath(kDay);
    EXPECT_NE(harness.findShown("today.celebration"), nullptr);
    EXPECT_EQ(harness.eventsOf("today").back().get("done"), "5");
    EXPECT_EQ(app_test::countEvents(harness, "today_celebrated"), 1u);
    openPath(kDay);
    EXPECT_EQ(app_test::countEvents(harness, "today_celebrated"), 0u) << "recorded once for the date";
    openPath(kNextDay);
    EXPECT_EQ(harness.findShown("today.celebration"), nullptr) << "a new day, a new path";
}

}  // namespace
