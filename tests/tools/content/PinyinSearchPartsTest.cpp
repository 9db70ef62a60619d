// The pinyin search lists set aside in the database while the poems come,
// whenever they pass the memory they may hold, and put together at the end:
// the same tables as when they are all held, and nothing of the parts left.
#include <gtest/gtest.h>

#include "tests/tools/content/ContentTestSupport.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/SyntheticCollection.h"

namespace versolark::content {
namespace {

using testing::TempDir;

std::filesystem::path written(const TempDir& dir, const PoemCollection& collection, std::size_t listBytes)
{
    const auto file = dir.path() / ("held_" + std::to_string(listBytes) + ".db");
    ContentDatabaseOptions options;
    options.jobs = 2;
    options.pinyinListBytes = listBytes;
    ContentDatabase db(file, options);
    for (const Poem& poem : collection.poems) db.add(poem);
    db.finish(collection.authors);
    return file;
}

TEST(PinyinSearchPartsTest, ListsSetAsideGiveTheSameTablesAsListsHeld)
{
    TempDir dir;
    const PoemCollection collection = makeSyntheticCollection(3000);
    const auto held = written(dir, collection, std::size_t{1} << 30);
    for (const std::size_t small : {std::size_t{1}, std::size_t{4096}}) {
        SCOPED_TRACE(small);
        const auto setAside = written(dir, collection, small);
        for (const char* table : {"t_pinyin_title_pairs", "t_pinyin_content_pairs"}) {
            const std::string sql = std::string("SELECT code, hex(poems) AS poems FROM ") + table + " ORDER BY code";
            const auto expected = testing::query(held, sql);
            EXPECT_GT(expected.size(), 100u);
            EXPECT_EQ(testing::query(setAside, sql), expected) << table;
        }
        EXPECT_TRUE(testing::query(setAside, "SELECT name FROM sqlite_master WHERE name LIKE '%parts%'").empty());
        EXPECT_EQ(testing::query(setAside, "PRAGMA integrity_check"), testing::query(held, "PRAGMA integrity_check"));
    }
}

}  // namespace
}  // namespace versolark::content
