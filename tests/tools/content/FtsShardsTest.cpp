// Search tables filled in shards and copied into one database pass FTS5's
// own check, and a copy that went wrong stops the import at that check.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/tools/content/ContentTestSupport.h"
#include "tools/content/ContentError.h"
#include "tools/content/FtsShards.h"

namespace versolark::content {
namespace {

using testing::TempDir;

void exec(sqlite3* db, const char* sql)
{
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
}

// Two shards of one contentless table, copied into `target` and the
// connection opened again, as the importer does.
sqlite3* copiedShards(const TempDir& dir, const std::filesystem::path& target)
{
    FtsShards shards(dir.path(), {{"t_words", "d_text", "CREATE VIRTUAL TABLE t_words USING fts5(d_text, content='')"}},
                     2);
    const char* texts[] = {"spring dawn", "quiet night thought", "spring river", "mountain dawn"};
    for (long long id = 1; id <= 4; ++id) shards.insert(static_cast<std::size_t>(id % 2), 0, id, texts[id - 1]);
    shards.close(0);
    shards.close(1);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(target.c_str(), &db), SQLITE_OK);
    shards.copyInto(db);
    sqlite3_close(db);
    EXPECT_EQ(sqlite3_open(target.c_str(), &db), SQLITE_OK);
    return db;
}

TEST(FtsShardsTest, ACopyOfShardsPassesTheCheckAndFindsEveryShardsRows)
{
    TempDir dir;
    sqlite3* db = copiedShards(dir, dir.path() / "copy.db");
    EXPECT_NO_THROW(FtsShards::check(db, "t_words"));
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rowid FROM t_words WHERE t_words MATCH 'dawn' ORDER BY rowid", -1, &stmt,
                                 nullptr),
              SQLITE_OK);
    std::vector<long long> found;
    while (sqlite3_step(stmt) == SQLITE_ROW) found.push_back(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    EXPECT_EQ(found, (std::vector<long long>{1, 4}));
    sqlite3_close(db);
}

TEST(FtsShardsTest, ACopyMissingPartOfASegmentFailsTheCheck)
{
    TempDir dir;
    const std::filesystem::path target = dir.path() / "copy.db";
    sqlite3* db = copiedShards(dir, target);
    // Segment pages are every row of the data table but the averages (1)
    // and the structure (10).
    exec(db, "DELETE FROM t_words_data WHERE id = (SELECT max(id) FROM t_words_data)");
    sqlite3_close(db);
    ASSERT_EQ(sqlite3_open(target.c_str(), &db), SQLITE_OK);
    EXPECT_THROW(FtsShards::check(db, "t_words"), ContentError);
    sqlite3_close(db);
}

}  // namespace
}  // namespace versolark::content
