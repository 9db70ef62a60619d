// The day's use as a parent reads it: every second of a run reaches the
// child's records however the run ends, on the date it was used, for the
// child who used it, once. Rows are read back from the records file.
#include "data/LearnedRecords.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/host/RunApplication.h"
#include "engine/services/SqliteSettingsStore.h"
#include "engine/testing/TempDir.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ChildChooserSteps.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using lark::testing::AppHarness;
using DayRows = std::vector<std::pair<std::string, int>>;

// The "minutes" rows of a folder's records, in date order: (date, seconds).
DayRows dayRows(const std::string& folder)
{
    DayRows rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_open_v2((folder + "user_record.db3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "select local_date,seconds from t_learned where kind='minutes' order by local_date,id",
                           -1, &query, nullptr) == SQLITE_OK)
        while (sqlite3_step(query) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)),
                              sqlite3_column_int(query, 1));
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

// Whole seconds of app time, as the records keep them, within one second.
void expectSeconds(const DayRows& rows, const std::string& date, double seconds)
{
    ASSERT_EQ(rows.size(), 1u) << "one row for the date";
    EXPECT_EQ(rows[0].first, date);
    EXPECT_NEAR(rows[0].second, std::floor(seconds), 1.0);
}

class DayUseTest : public ::testing::Test {
protected:
    DayUseTest() : harness(app_test::sampleAssetsDir())
    {
        harness.setDate("2027-01-04");  // a Monday: the parent's page shows it as its first day
        lark::SqliteSettingsStore(harness.dataDir()).setIntegerForKey("appUseTime_new", 1);
    }

    void launch() { ASSERT_TRUE(app_test::launchToMenu(harness, app)); }
    double now() { return harness.engine().director().getTime(); }
    void advanceTo(double seconds) { harness.advance(seconds - now()); }
    lark::Node* node(const std::string& name) { return harness.findByName(name); }
    void tapNode(const std::string& name) { app_test::tapNamedNode(harness, name); }
    void throughGate(const std::string& button)
    {
        tapNode(button);
        ASSERT_TRUE(app_test::passGate(harness));
        harness.frames(2);
    }
    // The chooser's child `id`, or a new child when `name` is given.
    void chooseChild(int id, const std::string& name = "")
    {
        throughGate("menu.child");
        if (name.empty()) {
            tapNode("profile." + std::to_string(id));
        } else {
            app_test::addChildInChooser(harness, name);
        }
        harness.settle();
        ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
        ASSERT_EQ(harness.eventValues("profile", "id").back(), std::to_string(id));
    }
    double lastSwitchTime() { return harness.eventsOf("profile").back().t; }
    // Monday's minutes on the current child's parent's page, then the menu again.
    std::string mondayMinutesShown()
    {
        throughGate("menu.parents");
        EXPECT_TRUE(app_test::waitForScreen(harness, "ParentSence"));
        auto* label = dynamic_cast<lark::Label*>(node("parent.day.1.minutes"));
        const std::string shown = label ? label->getString() : "none";
        harness.back();
        EXPECT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
        return shown;
    }
    std::string child2() { return harness.dataDir() + "profiles/2/"; }

    AppDelegate app;
    AppHarness harness;
};

TEST_F(DayUseTest, TenLaunchesOfFiftySecondsAreEightMinutesOnTheParentsPage)
{
    for (int run = 0; run < 10; ++run) {
        launch();
        advanceTo(50);
        harness.stop();
        const DayRows rows = dayRows(harness.dataDir());
        ASSERT_EQ(rows.size(), 1u) << "run " << run;
        EXPECT_NEAR(rows[0].second, 50 * (run + 1), run + 1) << "run " << run;
    }
    launch();
    EXPECT_EQ(mondayMinutesShown(), "8");
}

// However the run leaves off in the middle of a minute, what it used is
// in the file, and a run going on afterwards adds only its own seconds.
TEST_F(DayUseTest, UseUpToTheMiddleOfAMinuteIsKeptWhenTheAppLeavesTheForegroundOrQuits)
{
    launch();
    advanceTo(90.5);
    harness.background();
    expectSeconds(dayRows(harness.dataDir()), "2027-01-04", 90);
    harness.advance(30);
    harness.foreground();
    harness.advance(10);
    harness.stop();
    // Away is no use, and no second is counted twice.
    expectSeconds(dayRows(harness.dataDir()), "2027-01-04", 100);

    launch();
    advanceTo(20.5);
    harness.back();
    ASSERT_TRUE(app_test::passGate(harness));
    ASSERT_TRUE(app_test::advanceUntil(harness, [&] { return !harness.eventsOf("exit").empty(); }));
    const double exitAt = harness.eventsOf("exit").front().t;
    harness.stop();
    expectSeconds(dayRows(harness.dataDir()), "2027-01-04", 100 + exitAt);
}

// The seconds before a switch are the first child's, the rest the
// second's, each on their own parent's page; the daily limit and the rest
// count each child's own use.
TEST_F(DayUseTest, EachChildKeepsTheUseBeforeAndAfterTheSwitchAndTheirOwnLimitAndRest)
{
    launch();
    advanceTo(90);
    chooseChild(2, "小明");
    const double switchedAt = lastSwitchTime();
    harness.advance(50);
    const double endAt = now();
    harness.stop();
    expectSeconds(dayRows(harness.dataDir()), "2027-01-04", switchedAt);
    expectSeconds(dayRows(child2()), "2027-01-04", endAt - switchedAt);

    launch();  // as 小明, the child current when the app went
    EXPECT_EQ(mondayMinutesShown(), "1");
    chooseChild(1);
    EXPECT_EQ(mondayMinutesShown(), "2");
    harness.stop();

    // 小明 has a limit and nearly used it; 宝宝's long morning is not his.
    lark::SqliteSettingsStore(child2()).setIntegerForKey("limit_minutes", 30);
    const int child2Used = dayRows(child2())[0].second;
    LearnedRecords(child2()).addUse("2027-01-04", 29 * 60 - child2Used);
    LearnedRecords(harness.dataDir()).addUse("2027-01-04", 60 * 60);
    launch();
    advanceTo(15 * 60);
    EXPECT_TRUE(harness.eventsOf("limit").empty()) << "宝宝 has no limit";
    chooseChild(2);
    const double limitFrom = now();
    app_test::advanceUntil(
        harness, [&] { return !harness.eventsOf("limit").empty(); }, 120);
    ASSERT_EQ(harness.eventValues("limit", "minutes"), std::vector<std::string>{"30"});
    EXPECT_NEAR(harness.eventsOf("limit").front().t - limitFrom, 60, 2) << "小明's own last minute";
    EXPECT_TRUE(harness.host().holdsScreen("GoodNightSence"));
    harness.back();
    ASSERT_TRUE(app_test::passGate(harness));
    harness.advance(1.1);
    EXPECT_FALSE(harness.host().holdsScreen("GoodNightSence"));

    // 宝宝 had 15 minutes since the launch: her rest comes at her twentieth.
    EXPECT_TRUE(harness.eventsOf("rest").empty());
    harness.advance(6 * 60);
    EXPECT_TRUE(harness.eventsOf("rest").empty()) << "小明 used 7 minutes, not 20";
    chooseChild(1);
    const double backAt = lastSwitchTime();
    ASSERT_TRUE(app_test::advanceUntil(
        harness, [&] { return !harness.eventsOf("rest").empty(); }, 10 * 60));
    EXPECT_NEAR(harness.eventsOf("rest").front().t - backAt, 5 * 60, 10);
}

// A run through a script: the use before the date changes stays on the
// old date, the use after it goes on the new one, and the end of the
// script or the exit through the gate writes what was left.
TEST(DayUseScript, AUseAcrossMidnightGoesOnEachDateAndTheEndOfTheRunWritesTheRest)
{
    struct Case {
        const char* ending;
        const char* lines;
        int extraAtMost;
    };
    for (const Case& c : {Case{"the script ends", "", 0},
                          Case{"back to exit", "back\nwait 0.5\ntap keys gate answer gate.key.\nwait 1\n", 5}}) {
        SCOPED_TRACE(c.ending);
        const lark::testing::TempDir data, scripts;
        lark::SqliteSettingsStore(data.path()).setIntegerForKey("appUseTime_new", 1);
        const std::string script = scripts.path() + "day.script";
        std::ofstream(script) << "wait 20.5\ndate 2027-01-05\nwait 45.5\n" << c.lines;
        std::vector<std::string> args = {"versolark", "--headless", "--assets", app_test::sampleAssetsDir(),
                                         "--data",    data.path(),  "--date",   "2027-01-04",
                                         "--script",  script};
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        AppDelegate app;
        EXPECT_EQ(lark::runApplication(app, static_cast<int>(argv.size()), argv.data()), 0);
        const DayRows rows = dayRows(data.path());
        ASSERT_EQ(rows.size(), 2u) << "one row each date";
        EXPECT_EQ(rows[0].first, "2027-01-04");
        EXPECT_NEAR(rows[0].second, 20, 1);
        EXPECT_EQ(rows[1].first, "2027-01-05");
        EXPECT_GE(rows[1].second, 44);
        EXPECT_LE(rows[1].second, 46 + c.extraAtMost);
    }
}

}  // namespace
