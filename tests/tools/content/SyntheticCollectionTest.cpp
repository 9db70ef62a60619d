// The synthetic benchmark collection.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "tests/tools/content/ContentTestSupport.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/SyntheticCollection.h"

namespace versolark::content {
namespace {

using testing::query;
using testing::TempDir;

// Builds collections with makeSyntheticCollection and makePublicLikeCollection and checks them at
// two levels: the poems in memory, and the database that writeContentDatabase makes of them. Shape
// is checked by counting, and repeatability by comparing whole files.
TEST(SyntheticCollectionTest, FillsEveryColumnAndJoinsEveryPoem)
{
    TempDir dir;
    const auto db = dir.path() / "large.db";
    writeContentDatabase(makeSyntheticCollection(3000), db);

    const auto counts =
        query(db,
              "select count(*) as poems, sum(s.d_filename = '') as silent, sum(a.id is null) as orphans, "
              "sum(s.d_yiwen = '' or a.d_jianjie = '') as gaps from t_shici s left join t_author a on "
              "s.fk_author_id = a.id");
    EXPECT_EQ(counts.at(0).at("poems"), "3000");
    // A third of the 3000 poems has no file name, so both kinds of poem are present.
    EXPECT_EQ(counts.at(0).at("silent"), "1000");
    EXPECT_EQ(counts.at(0).at("orphans"), "0");
    EXPECT_EQ(counts.at(0).at("gaps"), "0");
    EXPECT_EQ(query(db, "select count(*) as n from t_author").at(0).at("n"), "61");
    for (const auto& poem : testing::queryPoems(db, "select id from t_shici"))
        EXPECT_TRUE(!poem.at("d_title_py").empty() && !poem.at("d_content_py").empty()) << poem.at("id");

    // Empty names would sort first and have to be left out. The smallest remaining name belongs to
    // a poem near the end of the ids.
    const auto first = query(db, "select id from t_shici where d_filename != '' order by d_filename limit 1");
    EXPECT_EQ(first.at(0).at("id"), "2999") << "file-name order should run against id order";
}

TEST(SyntheticCollectionTest, VersesAndPinyinLineUp)
{
    for (const auto& poem : makeSyntheticCollection(50).poems) {
        // Three separators make four verses, in the text and in the pinyin alike.
        EXPECT_EQ(std::count(poem.content.begin(), poem.content.end(), '#'), 3);
        EXPECT_EQ(std::count(poem.contentPinyin.begin(), poem.contentPinyin.end(), '#'), 3);
    }
}

// Shaped like the public collection: no recordings, thousands of distinct
// characters in lines of five or seven, and authors of hundreds of poems.
TEST(SyntheticCollectionTest, PublicLikeCollectionHasThePublicOnesShape)
{
    const PoemCollection collection = makePublicLikeCollection(20000);
    std::set<std::string> distinct;
    std::map<int, int> poemsBy;
    for (const Poem& poem : collection.poems) {
        EXPECT_EQ(poem.fileName, "");
        ++poemsBy[poem.authorId];
        std::size_t start = 0;
        while (start < poem.content.size()) {
            std::size_t end = poem.content.find('#', start);
            // The last couplet has no # after it and ends with the text.
            if (end == std::string::npos) end = poem.content.size();
            // A couplet: two lines of n characters, a comma and a full stop, 3 bytes each.
            const std::size_t bytes = end - start;
            // Five characters a line give (10 + 2) × 3 = 36 bytes, and seven give 48.
            EXPECT_TRUE(bytes == (2 * 5 + 2) * 3 || bytes == (2 * 7 + 2) * 3) << poem.content;
            // Stepping by three bytes relies on each character taking three in UTF-8. The comma
            // and full stop enter the set too, which hardly matters against a limit of 3000.
            for (std::size_t i = start; i + 3 <= end; i += 3) distinct.insert(poem.content.substr(i, 3));
            start = end + 1;
        }
    }
    EXPECT_GT(distinct.size(), 3000u);
    // An even spread of 20000 poems over 201 authors would give about 100 each, so more than 300
    // for author 1 shows that the shares are uneven.
    EXPECT_GT(poemsBy.at(1), 300);
    EXPECT_EQ(collection.authors.size(), 201u);
}

TEST(SyntheticCollectionTest, SameCountGivesSameDatabase)
{
    TempDir dir;
    writeContentDatabase(makeSyntheticCollection(500), dir.path() / "a.db");
    writeContentDatabase(makeSyntheticCollection(500), dir.path() / "b.db");
    // Compares the database files byte for byte, so a time stamp or a varying insertion order in
    // them would fail here.
    EXPECT_EQ(testing::readFile(dir.path() / "a.db"), testing::readFile(dir.path() / "b.db"));
}

}  // namespace
}  // namespace versolark::content
