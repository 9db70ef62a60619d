/*
 * Runs queries through the content database manager on a real SQLite file that the fixture writes
 * into a temporary folder before each test. A test opens the file by name, passes SQL with
 * optional parameters and compares the rows, which map column names to text. Queries give rows
 * only between a successful open and the close; outside that span the result is empty. Further
 * tests cover queries that fail or run too long, a missing file, and which of two folders is read.
 */
#include "data/ResourcesDbSqliteManager.h"

#include "engine/testing/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

using lark::testing::TempDir;

namespace {

// A content database with two poems, one of whose authors is missing, and
// an author whose id equals the other poem's id to tell the ids apart.
void writeContentDb(const std::filesystem::path& path)
{
    // The ASSERT macros return from this void function at the first failure. Called from SetUp,
    // such a failure also keeps the test body from running on a half-written database.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Poem 3 belongs to author 7, while poem 5 names author 99, who has no row, so a left join
    // gives it NULL author columns. The doubled quote stores the name as Li'Bai.
    const char* sql =
        "create table t_shici(id integer primary key, d_title text, d_filename text, d_content text,"
        " d_yiwen text, fk_author_id integer);"
        "create table t_author(id integer primary key, d_name text, d_jianjie text);"
        "insert into t_author values(7, 'Li''Bai', 'poet');"
        "insert into t_shici values(3, 'Quiet Night', 'jys', 'line one#line two', NULL, 7);"
        "insert into t_shici values(5, 'Lost Author', '', 'x#y', 'tr', 99);";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The manager takes its folder from temp, so temp must be declared first; it is then also
// destroyed last, once the manager is gone. SetUp writes the file after both are built, which
// works because the tests open it later.
class ResourcesDbTest : public ::testing::Test {
protected:
    void SetUp() override { writeContentDb(temp.file("gushigequ.db")); }
    TempDir temp;
    ResourcesDbSqliteManager manager{temp.path()};
};

TEST_F(ResourcesDbTest, LeftJoinKeepsPoemWithoutAuthorWithEmptyAuthorColumns)
{
    ASSERT_TRUE(manager.openSqliteDatebase("gushigequ.db"));
    const Rows rows = manager.searchData(
        "select s.id, s.d_title, a.d_name from t_shici s left join t_author a on s.fk_author_id = a.id order by "
        "s.id");
    manager.closeDataBase();

    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (Row{{"id", "3"}, {"d_title", "Quiet Night"}, {"d_name", "Li'Bai"}}));
    EXPECT_EQ(rows[1], (Row{{"id", "5"}, {"d_title", "Lost Author"}, {"d_name", ""}}));
}

TEST_F(ResourcesDbTest, SelectStarOverJoinKeepsThePoemIdAndNullsAsEmptyText)
{
    ASSERT_TRUE(manager.openSqliteDatebase("gushigequ.db"));
    const Rows rows =
        manager.searchData("select * from t_shici s left join t_author a on s.fk_author_id = a.id where s.id = 3");

    ASSERT_EQ(rows.size(), 1u);
    // Both tables have an id column, so the joined row offers 3 and then 7 under one name. The
    // poem's 3 has to stay.
    EXPECT_EQ(rows[0].at("id"), "3");
    EXPECT_EQ(rows[0].at("d_yiwen"), "");
    EXPECT_EQ(rows[0].at("d_jianjie"), "poet");
    EXPECT_EQ(rows[0].at("d_content"), "line one#line two");
}

TEST_F(ResourcesDbTest, ParametersAreMatchedLiterally)
{
    const std::string query =
        "select s.id from t_shici s left join t_author a on s.fk_author_id = a.id where a.d_name like ?";
    // The third text would drop the table if it were pasted into the SQL; bound, it is just a
    // pattern that matches no name. The lone % finds one poem and not two, because poem 5 has a
    // NULL author name and LIKE is not true for NULL.
    const struct {
        std::string text;
        std::size_t found;
    } cases[] = {
        {"%Li'Bai%", 1},
        {"%' or '1'='1", 0},
        {"%'; drop table t_shici; --", 0},
        {"%", 1},
    };
    ASSERT_TRUE(manager.openSqliteDatebase("gushigequ.db"));
    for (const auto& c : cases) EXPECT_EQ(manager.searchData(query, {c.text}).size(), c.found) << c.text;
    EXPECT_EQ(manager.searchData("select id from t_shici").size(), 2u);
}

TEST_F(ResourcesDbTest, FailingQueriesGiveTheRowsBeforeTheFailure)
{
    ASSERT_TRUE(manager.openSqliteDatebase("gushigequ.db"));
    EXPECT_TRUE(manager.searchData("select * from t_missing").empty());
    EXPECT_TRUE(manager.searchData("selec broken").empty());
    // SQLite treats a marker without a value as NULL, and no id equals NULL, so no row can match.
    EXPECT_TRUE(manager.searchData("select * from t_shici where id = ?", {}).empty());
    EXPECT_EQ(manager.searchData("select id from t_shici; select * from t_missing").size(), 2u);
}

// A view that counts far beyond what the budget allows: the query is
// stopped, gives what a failed query gives, and the next query runs anew.
TEST_F(ResourcesDbTest, QueryRunningPastTheBudgetEndsAsAFailedOne)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(temp.file("gushigequ.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "create view t_endless as with recursive n(x) as (select 1 union all select x + 1 from n "
                           "limit 100000000000) select x from n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ASSERT_TRUE(manager.openSqliteDatebase("gushigequ.db"));
    // The count has to step through the whole view before it gives its single row, so stopping it
    // leaves no row at all.
    EXPECT_TRUE(manager.searchData("select count(*) as n from t_endless").empty());
    EXPECT_EQ(manager.searchData("select count(*) as n from t_shici where id > ?", {"0"}), (Rows{{{"n", "2"}}}));
    EXPECT_TRUE(manager.searchData("select count(*) as n from t_endless where x > ?", {"5"}).empty());
    EXPECT_EQ(manager.searchData("select count(*) as n from t_shici"), (Rows{{{"n", "2"}}}));
    manager.closeDataBase();
}

TEST_F(ResourcesDbTest, MissingDatabaseFailsAndLeavesNoFileBehind)
{
    // A plain sqlite3_open may create a file that is not there; this open has to fail instead, and
    // the query and close after it must do no harm.
    EXPECT_FALSE(manager.openSqliteDatebase("gushici.db"));
    EXPECT_NE(manager.lastResultCode(), 0);
    EXPECT_TRUE(manager.searchData("select * from t_shici").empty());
    manager.closeDataBase();
    EXPECT_FALSE(std::filesystem::exists(temp.file("gushici.db")));
}

// A data folder without the database (one that took no link, or no file at
// all) reads the packaged one in place; one with its own entry reads that.
TEST_F(ResourcesDbTest, WithoutItsOwnEntryADataFolderReadsThePackageInPlace)
{
    TempDir data;
    ResourcesDbSqliteManager reader(data.path(), temp.path());
    ASSERT_TRUE(reader.openSqliteDatebase("gushigequ.db"));
    EXPECT_EQ(reader.searchData("select count(*) as n from t_shici"), (Rows{{{"n", "2"}}}));
    reader.closeDataBase();
    EXPECT_FALSE(std::filesystem::exists(data.file("gushigequ.db"))) << "nothing is written to the data folder";
    EXPECT_EQ(ResourcesDbSqliteManager::pathToRead(data.path(), temp.path(), "gushigequ.db"),
              temp.path() + "gushigequ.db");

    // A symbolic link counts as the data folder's own entry, and the answer is the link's path,
    // not that of its target.
    std::filesystem::create_symlink(temp.file("gushigequ.db"), data.file("gushigequ.db"));
    EXPECT_EQ(ResourcesDbSqliteManager::pathToRead(data.path(), temp.path(), "gushigequ.db"),
              data.path() + "gushigequ.db");
    EXPECT_FALSE(reader.openSqliteDatebase("gushici.db")) << "in neither folder";
}

TEST_F(ResourcesDbTest, ContentDatabaseIsNeverWritten)
{
    ASSERT_TRUE(manager.openSqliteDatebase("gushigequ.db"));
    manager.searchData("delete from t_shici");
    EXPECT_EQ(manager.searchData("select id from t_shici").size(), 2u);
}

TEST_F(ResourcesDbTest, QueriesWithoutAnOpenDatabaseGiveNothing)
{
    EXPECT_TRUE(manager.searchData("select id from t_shici").empty());
    ASSERT_TRUE(manager.openSqliteDatebase("gushigequ.db"));
    manager.closeDataBase();
    EXPECT_TRUE(manager.searchData("select id from t_shici").empty());
}

}  // namespace
