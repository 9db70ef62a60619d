/*
 * Checks the two limits on a child's use: a rest of a minute after a stretch of use, and a
 * good-night screen once the day's minutes are spent. Settings and earlier use are written into
 * the data folder before the launch, then the harness moves time to just before and just after
 * each limit. Both screens lie over the app, and the parents' gate is the way past them. Use is
 * kept per date, so stopping, changing the date and launching again shows what carries over.
 */
#include "data/LearnedRecords.h"
#include "tests/app/AppTestSupport.h"

#include "engine/core/AudioMute.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/services/SqliteSettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using lark::testing::AppHarness;

class RestTest : public ::testing::Test {
protected:
    // A fixed date, so that the tests can store and read the day's use under a known key.
    RestTest() : harness(app_test::sampleAssetsDir()) { harness.setDate("2027-01-04"); }

    void launch() { ASSERT_TRUE(app_test::launchToMenu(harness, app)); }
    bool resting() { return harness.host().holdsScreen("RestSence"); }
    bool goodNight() { return harness.host().holdsScreen("GoodNightSence"); }
    // Taps every place a child might: the screen beneath must not answer.
    void tapAround()
    {
        // Seven steps each way, 5 to 95, make 49 taps.
        for (float x = 5; x < 100; x += 15)
            for (float y = 5; y < 100; y += 15) harness.tap(x, y);
    }
    std::size_t gatesAsked() { return harness.eventsOf("gate").size(); }

    AppDelegate app;
    AppHarness harness;
};

TEST_F(RestTest, TwentyMinutesOfUseBringARestForAMinuteOverTheScreenWhichStaysAsItWas)
{
    launch();
    lark::Scene* menu = harness.scene();
    // 1195 s of use is still short of the 1200 s that bring the rest; the next 6 s pass it.
    harness.advance(20 * 60 - 5);
    EXPECT_FALSE(resting());
    harness.advance(6);
    ASSERT_TRUE(resting());
    EXPECT_EQ(harness.eventValues("rest", "minutes"), std::vector<std::string>{"20"});
    EXPECT_TRUE(harness.engine().audioMute().isMuted()) << "no sound while the child rests";
    tapAround();
    harness.back();
    harness.frames(2);
    EXPECT_EQ(harness.scene(), menu) << "nothing beneath took a tap";
    EXPECT_TRUE(resting());
    EXPECT_EQ(gatesAsked(), 1u) << "the back key asks the gate, taps do not";
    harness.back();  // closes the gate; the rest goes on
    // The rest's minute runs on while the gate is open, so less than a full minute more is enough
    // to end it.
    harness.advance(58);
    EXPECT_FALSE(resting());
    EXPECT_FALSE(harness.engine().audioMute().isMuted());
    EXPECT_EQ(harness.scene(), menu);
    EXPECT_EQ(harness.eventsOf("rest").size(), 1u);
}

TEST_F(RestTest, OnlyThePassedGateEndsARestEarly)
{
    lark::SqliteSettingsStore(harness.dataDir()).setIntegerForKey("rest_minutes", 10);
    launch();
    harness.advance(10 * 60 + 1);
    ASSERT_TRUE(resting());
    EXPECT_EQ(harness.eventValues("rest", "minutes"), std::vector<std::string>{"10"});
    harness.tapNode(harness.findByName("rest.parent"));
    ASSERT_TRUE(app_test::passGate(harness));
    harness.advance(1.1);
    EXPECT_FALSE(resting());
    EXPECT_TRUE(harness.host().holdsScreen("MenuSence"));
}

// The day's use is kept per date in the records: a limit reached earlier the
// same day holds across a relaunch, a new date starts afresh, and the gate
// gives fifteen minutes more on that date.
TEST_F(RestTest, TheDailyLimitEndsTheDayAtItsMinuteAcrossRelaunchesAndTheGateAddsAQuarter)
{
    lark::SqliteSettingsStore(harness.dataDir()).setIntegerForKey("limit_minutes", 30);
    // 1770 s of the 1800 s allowed are already used: 25 s more make 1795, and a further 6 s make
    // 1801.
    LearnedRecords(harness.dataDir()).addUse("2027-01-04", 29 * 60 + 30);
    launch();
    harness.advance(25);
    EXPECT_FALSE(goodNight());
    harness.advance(6);
    ASSERT_TRUE(goodNight());
    EXPECT_EQ(harness.eventValues("limit", "minutes"), std::vector<std::string>{"30"});
    tapAround();
    harness.advance(120);
    EXPECT_TRUE(goodNight()) << "no minute ends the day by itself";

    harness.stop();
    launch();
    harness.advance(1.1);
    EXPECT_TRUE(goodNight()) << "the same date after a relaunch";
    harness.back();
    ASSERT_TRUE(app_test::passGate(harness));
    harness.advance(1.1);
    EXPECT_FALSE(goodNight());
    // The gate gives 900 s more: after 890 s the day goes on, and 12 s later it ends again.
    harness.advance(15 * 60 - 10);
    EXPECT_FALSE(goodNight());
    harness.advance(12);
    ASSERT_TRUE(goodNight());
    // Both are from the run after the relaunch: the old limit met at once, then 30 + 15.
    EXPECT_EQ(harness.eventValues("limit", "minutes"), (std::vector<std::string>{"30", "45"}));

    harness.stop();
    harness.setDate("2027-01-05");
    launch();
    harness.advance(5);
    EXPECT_FALSE(goodNight()) << "a new day";
}

// Use the records cannot take (their file is a folder) still counts
// towards the day's limit for the rest of the run.
TEST_F(RestTest, TheDailyLimitComesWhenTheRecordsCannotBeWritten)
{
    lark::SqliteSettingsStore(harness.dataDir()).setIntegerForKey("limit_minutes", 30);
    // With rests off, none comes up within the thirty minutes measured here.
    lark::SqliteSettingsStore(harness.dataDir()).setIntegerForKey("rest_minutes", 0);
    // A folder under the records' file name keeps the database from being opened or created.
    std::filesystem::create_directory(harness.dataDir() + "user_record.db3");
    launch();
    harness.advance(30 * 60 - 5);
    EXPECT_FALSE(goodNight());
    harness.advance(6);
    EXPECT_TRUE(goodNight());
    EXPECT_EQ(LearnedRecords(harness.dataDir()).useOn("2027-01-04"), 0) << "nothing was written";
}

TEST_F(RestTest, TheUseOfEachMinuteIsKeptForTheDateAndNoRestComesWhenTurnedOff)
{
    lark::SqliteSettingsStore(harness.dataDir()).setIntegerForKey("rest_minutes", 0);
    launch();
    harness.advance(25 * 60);
    EXPECT_FALSE(resting());
    EXPECT_TRUE(harness.eventsOf("rest").empty());
    const int used = LearnedRecords(harness.dataDir()).useOn("2027-01-04");
    // The last minute of use may not be stored yet, so 1440 to 1500 s are accepted for 25 minutes.
    EXPECT_GE(used, 24 * 60);
    EXPECT_LE(used, 25 * 60);
}

}  // namespace
