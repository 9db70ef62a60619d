/*
 * Exercises the store of saved drawings on a real user_record.db3 in a temporary folder: making
 * tables, adding, listing and deleting records. Many tests use a fixture helper that opens the
 * database, runs one action and closes it again, so a later step sees only what reached the file.
 * Others keep one manager open to look at missing tables, a missing folder, or a database whose
 * layout does not fit and is moved away. Star ratings are stored through a second class on the
 * same folder, and they must disappear together with their record.
 */
#include "data/SqliteManager.h"

#include "data/DrawingStars.h"
#include "engine/testing/TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>

using lark::testing::TempDir;

namespace {

// The drawing tables of the app's modules, as those modules describe them.
const DrawingTable kCharacterDrawings{"t_font_game301", false, true};
// With the first flag set the table has a font_type column, as the column list in the first test
// shows; t_font_game301 has the flag off and its rows carry no such column.
const DrawingTable kPinyinDrawings{"t_font_game404", true, false};
const DrawingTable kDrawingTables[] = {kCharacterDrawings, kPinyinDrawings};

// The folder lives as long as one test, so successive calls of once() in a test work on the same
// file, while the next test starts without one.
class SqliteManagerTest : public ::testing::Test {
protected:
    // Each use opens, runs one statement and closes, as the screens do.
    template <typename F>
    auto once(F&& statement)
    {
        SqliteManager manager(kDrawingTables, temp.path());
        // An ASSERT cannot stand here: it returns without a value, which does not compile in a
        // function that returns one.
        EXPECT_TRUE(manager.openOrCreateSqliteDatebase());
        // The result is held by value because it has to outlive both the close and the manager. A
        // statement that returns void would not compile here.
        auto result = statement(manager);
        manager.closeDataBase();
        return result;
    }
    // Ids grow with each insert, so descending id puts the newest record first.
    Rows all301()
    {
        return once([](SqliteManager& m) { return m.searchData("select * from t_font_game301 order by id desc"); });
    }

    TempDir temp;
};

TEST_F(SqliteManagerTest, FirstOpenCreatesTheFileAndTablesOnce)
{
    EXPECT_FALSE(std::filesystem::exists(temp.file("user_record.db3")));
    EXPECT_TRUE(once([](SqliteManager& m) { return m.createTable(kCharacterDrawings); }));
    EXPECT_TRUE(std::filesystem::exists(temp.file("user_record.db3")));
    // True means that the table was made by this very call. The second call finds it in the file
    // left by the first and gives false.
    EXPECT_FALSE(once([](SqliteManager& m) { return m.createTable(kCharacterDrawings); }));
    EXPECT_TRUE(once([](SqliteManager& m) { return m.createTable(kPinyinDrawings); }));

    const Rows columns = once([](SqliteManager& m) {
        return m.searchData("select name, type from pragma_table_info('t_font_game404') order by cid");
    });
    const Row expected[] = {{{"name", "id"}, {"type", "INTEGER"}},
                            {{"name", "font_type"}, {"type", "INTEGER"}},
                            {{"name", "font_index"}, {"type", "INTEGER"}},
                            {{"name", "font_title"}, {"type", "TEXT"}},
                            {{"name", "file_path"}, {"type", "TEXT"}}};
    // Stops the test on a different count, since the loop below would otherwise index past the end
    // of expected.
    ASSERT_EQ(columns.size(), std::size(expected));
    for (std::size_t i = 0; i < columns.size(); ++i) EXPECT_EQ(columns[i], expected[i]);
}

TEST_F(SqliteManagerTest, RecordsComeBackNewestFirstWithTheirValues)
{
    once([](SqliteManager& m) { return m.createTable(kCharacterDrawings); });
    // The 0 is the font type, which this table has no column for; the exact row comparison below
    // shows that it is dropped.
    EXPECT_TRUE(once([](SqliteManager& m) {
        return m.insertDrawing(kCharacterDrawings, 0, 12, "record-> 2024-3-5 9:5", "/w/a.png");
    }));
    EXPECT_TRUE(once([](SqliteManager& m) {
        return m.insertDrawing(kCharacterDrawings, 0, -3, "record-> 2024-3-5 9:6", "/w/b.png");
    }));

    const Rows rows = all301();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(
        rows[0],
        (Row{{"id", "2"}, {"font_index", "-3"}, {"font_title", "record-> 2024-3-5 9:6"}, {"file_path", "/w/b.png"}}));
    EXPECT_EQ(rows[1].at("id"), "1");
    EXPECT_EQ(rows[1].at("font_index"), "12");
    // Rows hold only text, so a number stored as text would look the same in them. Asking SQLite
    // for typeof shows how the values are really stored.
    const Rows types = once([](SqliteManager& m) {
        return m.searchData("select typeof(font_index) as t, typeof(font_title) as u from t_font_game301 limit 1");
    });
    EXPECT_EQ(types.at(0), (Row{{"t", "integer"}, {"u", "text"}}));
}

TEST_F(SqliteManagerTest, QuotesInTitlesAndPathsAreStoredAsTheyAre)
{
    // Pasted into a statement, the quote would end the literal and the dashes would comment out
    // the rest. Title and path must come back unchanged.
    const std::string title = "it's ' or 1=1 --";
    const std::string path = "/w/o'neil.png";
    once([](SqliteManager& m) { return m.createTable(kPinyinDrawings); });
    EXPECT_TRUE(once([&](SqliteManager& m) { return m.insertDrawing(kPinyinDrawings, 2, 7, title, path); }));

    const Rows rows = once([](SqliteManager& m) { return m.searchData("select * from t_font_game404"); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0],
              (Row{{"id", "1"}, {"font_type", "2"}, {"font_index", "7"}, {"font_title", title}, {"file_path", path}}));
}

TEST_F(SqliteManagerTest, DeletedIdsAreNeverReused)
{
    once([](SqliteManager& m) { return m.createTable(kCharacterDrawings); });
    for (int i = 1; i <= 3; ++i)
        once([&](SqliteManager& m) { return m.insertDrawing(kCharacterDrawings, 0, i, "t", "p"); });
    // Deleting 3 and then 2 leaves 1 as the largest id. A plain integer primary key would hand out
    // 2 next; the expected 4 requires the table to remember the highest id it ever gave.
    EXPECT_TRUE(once([](SqliteManager& m) { return m.deleteDrawing(kCharacterDrawings, 3); }));
    EXPECT_TRUE(once([](SqliteManager& m) { return m.deleteDrawing(kCharacterDrawings, 2); }));
    once([](SqliteManager& m) { return m.insertDrawing(kCharacterDrawings, 0, 9, "t", "p"); });

    const Rows rows = all301();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("id"), "4");
    EXPECT_EQ(rows[1].at("id"), "1");
}

TEST_F(SqliteManagerTest, StatementsOnMissingTablesFailAndWriteNothing)
{
    SqliteManager manager(kDrawingTables, temp.path());
    // Opening makes the file but none of the drawing tables, so the statements below find nothing
    // to work on.
    ASSERT_TRUE(manager.openOrCreateSqliteDatebase());
    EXPECT_FALSE(manager.insertDrawing(kCharacterDrawings, 0, 1, "t", "p"));
    EXPECT_NE(manager.lastResultCode(), 0);
    EXPECT_FALSE(manager.insertDrawing(kPinyinDrawings, 1, 1, "t", "p"));
    EXPECT_FALSE(manager.deleteDrawing(kPinyinDrawings, 1));
    EXPECT_TRUE(manager.searchData("select * from t_font_game301").empty());
    manager.closeDataBase();
    // After the close there is no database to work on, and the call must fail rather than open one
    // itself.
    EXPECT_FALSE(manager.createTable(kCharacterDrawings));
}

// A database of another layout is set aside whole, its rows readable
// there, and the open gives a new, empty one.
TEST_F(SqliteManagerTest, ADatabaseOfAnotherLayoutIsSetAsideWithItsRows)
{
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(temp.file("user_record.db3").c_str(), &db), SQLITE_OK);
        // The table bears a known name but lacks font_index and file_path, which is enough for the
        // open to reject the layout.
        sqlite3_exec(db,
                     "create table t_font_game404(id integer primary key, font_type, font_title); "
                     "insert into t_font_game404 values(7, 1, 'kept');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    SqliteManager manager(kDrawingTables, temp.path());
    ASSERT_TRUE(manager.openOrCreateSqliteDatebase());
    EXPECT_EQ(manager.setAsidePath(), temp.file("user_record.db3.damaged-1"));
    // An empty sqlite_master means that the new database has no tables at all: the old ones are
    // not carried over, and opening creates none.
    EXPECT_TRUE(manager.searchData("select * from sqlite_master").empty());
    EXPECT_TRUE(manager.createTable(kPinyinDrawings));
    manager.closeDataBase();
    sqlite3* db = nullptr;
    // The path of the file set aside is still known after the manager has closed.
    ASSERT_EQ(sqlite3_open(manager.setAsidePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "select font_title from t_font_game404", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement and is gone once that is finalized, so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "kept");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(SqliteManagerTest, DeleteSucceedsOnlyWhenItsRowWent)
{
    once([](SqliteManager& m) { return m.createTable(kCharacterDrawings); });
    once([](SqliteManager& m) { return m.insertDrawing(kCharacterDrawings, 0, 1, "t", "p"); });
    // The shift binds before the or, giving 4294967297. Cut to 32 bits that would be 1, the id of
    // the existing row, so an id narrowed on the way would delete the wrong record.
    EXPECT_FALSE(once([](SqliteManager& m) { return m.deleteDrawing(kCharacterDrawings, std::int64_t{1} << 32 | 1); }));
    EXPECT_TRUE(once([](SqliteManager& m) { return m.deleteDrawing(kCharacterDrawings, 1); }));
    EXPECT_FALSE(once([](SqliteManager& m) { return m.deleteDrawing(kCharacterDrawings, 1); }));
}

// A drawing is listed with its row, file and stars, or gone: its stars
// go with its row, and a delete that fails keeps them.
TEST_F(SqliteManagerTest, ADeletedDrawingTakesItsStarsAlong)
{
    once([](SqliteManager& m) { return m.createTable(kCharacterDrawings); });
    for (const char* path : {"/w/a.png", "/w/b.png"})
        once([&](SqliteManager& m) { return m.insertDrawing(kCharacterDrawings, 0, 1, "t", path); });
    // Stars are stored by file path but read by record id: /w/a.png was inserted first and has id
    // 1, /w/b.png has id 2.
    DrawingStars stars(temp.path());
    ASSERT_TRUE(stars.store("/w/a.png", 3));
    ASSERT_TRUE(stars.store("/w/b.png", 2));
    EXPECT_FALSE(once([](SqliteManager& m) { return m.deleteDrawing(kCharacterDrawings, 7); }));
    EXPECT_EQ(stars.starsOf({1, 2}), (std::map<std::int64_t, int>{{1, 3}, {2, 2}}));
    EXPECT_TRUE(once([](SqliteManager& m) { return m.deleteDrawing(kCharacterDrawings, 1); }));
    // A record without stars is absent from the map rather than listed with 0.
    EXPECT_EQ(stars.starsOf({1, 2}), (std::map<std::int64_t, int>{{2, 2}}));
    // Reads the star table itself, so a leftover row would show even if starsOf skipped it.
    const Rows left = once([](SqliteManager& m) { return m.searchData("select record_id from t_stars_game301"); });
    EXPECT_EQ(left, (Rows{{{"record_id", "2"}}}));
}

// A table's name stands in the SQL text: one that is no plain identifier
// runs no statement at all.
TEST_F(SqliteManagerTest, ATableNameThatIsNoPlainIdentifierIsRefused)
{
    once([](SqliteManager& m) { return m.createTable(kCharacterDrawings); });
    once([](SqliteManager& m) { return m.insertDrawing(kCharacterDrawings, 0, 1, "t", "p"); });
    // Pasted after "delete from", this name would empty the table and then drop it. The single row
    // counted at the end shows that no part of it ran.
    const DrawingTable hostile{"t_font_game301 where 1; drop table t_font_game301; --", false, true};
    EXPECT_FALSE(once([&](SqliteManager& m) { return m.createTable(hostile); }));
    EXPECT_FALSE(once([&](SqliteManager& m) { return m.insertDrawing(hostile, 0, 1, "t", "p"); }));
    EXPECT_FALSE(once([&](SqliteManager& m) { return m.deleteDrawing(hostile, 1); }));
    EXPECT_TRUE(once([&](SqliteManager& m) { return m.recordIds(hostile); }).empty());
    EXPECT_EQ(all301().size(), 1u);
}

TEST_F(SqliteManagerTest, OpenFailsWhereTheDirectoryIsMissing)
{
    // The open does not create the missing folder, and a manager whose open failed refuses further
    // work.
    SqliteManager manager(kDrawingTables, temp.path() + "missing/");
    EXPECT_FALSE(manager.openOrCreateSqliteDatebase());
    EXPECT_FALSE(manager.createTable(kCharacterDrawings));
}

}  // namespace
