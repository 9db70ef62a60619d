/*
 * Checks the store of what a child heard, wrote and how long the app was used, from both sides of
 * its file, user_record.db3. The tests write with record() and addUse() and read through the
 * store's own queries, while column() and exec() go to the same file with plain SQLite, to see the
 * real rows or to plant bad ones. Each helper opens and closes its own connection, so the store
 * must cope with a file that changes between its calls. foldBefore() is tested on top of this, as
 * it rewrites rows that the other calls made.
 */
#include "data/LearnedRecords.h"
#include "engine/testing/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using Happening = LearnedRecords::Happening;

class LearnedRecordsTest : public ::testing::Test {
protected:
    // Gives the first column of each result row as text, with NULL as an empty string. The file is
    // opened read-only, so looking never creates it; a failed open or a bad query gives an empty
    // list.
    std::vector<std::string> column(const std::string& sql)
    {
        std::vector<std::string> values;
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_open_v2((dir.path() + "user_record.db3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
                SQLITE_OK &&
            sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                values.emplace_back(text ? text : "");
            }
        }
        // Reached on failure too: SQLite accepts a null statement here, and a connection that
        // failed to open still has to be closed.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return values;
    }
    // Creates the database if it is missing. Errors are not reported, so a mistake in the SQL
    // shows only in the checks that follow.
    void exec(const std::string& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open((dir.path() + "user_record.db3").c_str(), &db);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // Must stand before records, which takes its path: members are built in this order and
    // destroyed in reverse, so the folder outlives the store.
    lark::testing::TempDir dir;
    LearnedRecords records{dir.path()};
};

TEST_F(LearnedRecordsTest, OneRowPerHappeningInTheColumnsTheParentsPageReads)
{
    ASSERT_TRUE(records.record({"heard", "game637", "静夜思\t李白\t床前明月光", "2027-01-04", 42, 0, 0}));
    // Two tries at the same item: the better stars, 3 of 2 and 3, are kept, and helped stays 1
    // although the later try had no help. The item "10" becomes the key 10.
    ASSERT_TRUE(records.record({"written", "game301", "10", "2027-01-04", 0, 2, 1}));
    ASSERT_TRUE(records.record({"written", "game301", "10", "2027-01-05", 0, 3, 0}));
    EXPECT_EQ(column("select name from pragma_table_info('t_learned') order by cid"),
              (std::vector<std::string>{"id", "kind", "module", "item", "local_date", "seconds", "stars", "helped"}));
    const auto heard = records.latest("heard", 10);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].happening.item, "静夜思\t李白\t床前明月光");
    EXPECT_EQ(heard[0].happening.seconds, 42);
    const auto written = records.latest("written", 10);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].happening.date, "2027-01-05") << "newest first";
    const auto practice = records.practiceOf("game301");
    ASSERT_EQ(practice.size(), 1u);
    EXPECT_EQ(practice.at(10).bestStars, 3);
    EXPECT_EQ(practice.at(10).helped, 1);
}

TEST_F(LearnedRecordsTest, UseAddsUpPerDate)
{
    for (int minute = 0; minute < 3; ++minute) ASSERT_TRUE(records.addUse("2027-01-04", 60));
    ASSERT_TRUE(records.addUse("2027-01-05", 30));
    EXPECT_EQ(records.useOn("2027-01-04"), 180);
    // A date without use reads as 0 here, while usePerDay() below leaves such dates out of its
    // map.
    EXPECT_EQ(records.useOn("2027-01-06"), 0);
    EXPECT_EQ(records.usePerDay("2027-01-01", "2027-01-07"),
              (std::map<std::string, int>{{"2027-01-04", 180}, {"2027-01-05", 30}}));
    // Four calls leave two rows, one for each date, since a later call adds to the row already
    // there.
    EXPECT_EQ(column("select count(*) from t_learned").front(), "2");
}

// What a damaged or foreign file holds for a date is read as a day's use
// at most and never below nothing, and a write adds its seconds once.
TEST_F(LearnedRecordsTest, UseAddsOnceAndReadsWithinADayWhateverTheFileHolds)
{
    struct Case {
        const char* held;  // the date's "minutes" rows before the write
        int read;          // its use after adding 30 seconds
    };
    // The first text closes its row and opens a second: 10 + 20 + 30 = 60, where adding to both
    // rows would give 90. Then -500 + 30 is still below 0 and reads as 0, a word counts as 0 and
    // leaves 30, and 86390 + 30 = 86420 is cut to the 86400 seconds of a day.
    for (const Case& c : {Case{"10), ('minutes','','','2027-01-04',20", 60}, Case{"1000000000000", 86400},
                          Case{"-500", 0}, Case{"'lots'", 30}, Case{"86390", 86400}}) {
        SCOPED_TRACE(c.held);
        exec("drop table if exists t_learned");
        // Makes the dropped table again in the store's own layout, so that the raw insert has
        // somewhere to go, and gives the other date its row.
        ASSERT_TRUE(records.addUse("2027-01-05", 5));
        exec(std::string(
                 "insert into t_learned(kind,module,item,local_date,seconds) values('minutes','','','2027-01-04',") +
             c.held + ")");
        ASSERT_TRUE(records.addUse("2027-01-04", 30));
        EXPECT_EQ(records.useOn("2027-01-04"), c.read);
        EXPECT_EQ(records.useOn("2027-01-05"), 5) << "another date untouched";
    }
}

// Two years are kept row by row; an older date keeps one row with its use
// and how many happenings it had, and folding twice changes nothing more.
TEST_F(LearnedRecordsTest, RowsOlderThanTwoYearsFoldIntoOneRowADay)
{
    const std::string today = "2027-01-04";
    struct Case {
        const char* date;
        int happenings, use;
        std::vector<std::string> after;  // kind, seconds, stars of the date's rows
    };
    // In a folded row, seconds holds the use and stars the number of happenings. Three happenings
    // of 10 seconds with 120 of use give "day 120 3", not 150: the happenings' own seconds are not
    // use.
    const Case cases[] = {
        {"2025-01-04", 3, 120, {"heard", "minutes", "heard", "heard"}},  // exactly two years: kept
        {"2025-01-03", 3, 120, {"day 120 3"}},
        {"2020-06-01", 1, 0, {"day 0 1"}},
        {"2019-01-01", 0, 600, {"day 600 0"}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.happenings; ++i) records.record({"heard", "game637", "p", c.date, 10, 0, 0});
        if (c.use) records.addUse(c.date, c.use);
    }
    // The second round meets the "day" rows of the first and must neither count them as happenings
    // nor add their use again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(records.foldBefore(today));
        for (const Case& c : cases) {
            const std::string where = " from t_learned where local_date='" + std::string(c.date) + "' order by kind";
            const bool folded = c.after.front().starts_with("day");
            std::vector<std::string> expected = c.after;
            // Sorted as the query sorts, by kind, since the expected kinds are not listed in that
            // order.
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(column(folded ? "select kind||' '||seconds||' '||stars" + where : "select kind" + where),
                      expected)
                << c.date << " round " << round;
        }
    }
    EXPECT_EQ(records.useOn("2019-01-01"), 600) << "a folded day still tells its use";
}

// Sums too big for the database's integers are no reason to keep old rows.
TEST_F(LearnedRecordsTest, OldRowsOfHostileSizesFoldIntoADayAtMost)
{
    // Also creates the table that the raw insert below needs.
    ASSERT_TRUE(records.addUse("2019-01-01", 5));
    // The two star counts add up to 18 * 10^18, beyond the 9.2 * 10^18 a signed 64-bit integer
    // holds, and SQLite's sum() fails on such an overflow.
    exec(
        "insert into t_learned(kind,module,item,local_date,seconds,stars) values"
        "('minutes','','','2019-01-01',9000000000000000000,0),('day','','','2019-01-01',-5,9000000000000000000),"
        "('day','','','2019-01-01',1,9000000000000000000)");
    ASSERT_TRUE(records.foldBefore("2027-01-04"));
    // The query has no date filter, so this also shows that the four rows became one. Both numbers
    // are cut to their limits: a day's seconds and the largest 32-bit int.
    EXPECT_EQ(column("select kind||' '||seconds||' '||stars from t_learned"),
              std::vector<std::string>{"day 86400 2147483647"});
}

TEST_F(LearnedRecordsTest, ATableOfAnotherLayoutIsPutAsideAndANewOneMade)
{
    // Has the store's table name but other columns, so a plain insert by the store would fail.
    exec("create table t_learned(id integer primary key, what text); insert into t_learned values(1, 'old')");
    ASSERT_TRUE(records.record({"heard", "game637", "p", "2027-01-04", 1, 0, 0}));
    // The old rows are kept under a new name, not dropped.
    EXPECT_EQ(column("select what from t_learned_aside_1"), std::vector<std::string>{"old"});
    EXPECT_EQ(records.latest("heard", 5).size(), 1u);
}

TEST_F(LearnedRecordsTest, ADamagedOrMissingDatabaseAnswersEmpty)
{
    // No database file has been written yet, so these two lines cover the missing one.
    EXPECT_TRUE(records.latest("heard", 5).empty());
    EXPECT_EQ(records.useOn("2027-01-04"), 0);
    exec("");
    // Opening with "wb" empties the file first, so that nothing of a real database header is left.
    std::FILE* file = std::fopen((dir.path() + "user_record.db3").c_str(), "wb");
    std::fputs("not a database at all, just words words words words words words words words", file);
    std::fclose(file);
    // A write reports the failure, while the read below just answers empty.
    EXPECT_FALSE(records.record({"heard", "game637", "p", "2027-01-04", 1, 0, 0}));
    EXPECT_TRUE(records.practiceOf("game301").empty());
}

}  // namespace
