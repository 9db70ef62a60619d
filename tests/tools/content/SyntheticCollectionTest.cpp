// The synthetic benchmark collection.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/tools/content/ContentTestSupport.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/SyntheticCollection.h"

namespace versolark::content {
namespace {

using testing::query;
using testing::TempDir;

TEST(SyntheticCollectionTest, FillsEveryColumnAndJoinsEveryPoem)
{
    TempDir dir;
    const auto db = dir.path() / "large.db";
    writeContentDatabase(makeSyntheticCollection(3000), db);

    const auto counts =
        query(db,
              "select count(*) as poems, sum(s.d_filename = '') as silent, sum(a.id is null) as orphans, "
              "sum(s.d_content_py = '' or s.d_title_py = '' or s.d_yiwen = '' or a.d_jianjie = '') "
              "as gaps from t_shici s left join t_author a on s.fk_author_id = a.id");
    EXPECT_EQ(counts.at(0).at("poems"), "3000");
    EXPECT_EQ(counts.at(0).at("silent"), "1000");
    EXPECT_EQ(counts.at(0).at("orphans"), "0");
    EXPECT_EQ(counts.at(0).at("gaps"), "0");
    EXPECT_EQ(query(db, "select count(*) as n from t_author").at(0).at("n"), "61");

    const auto first = query(db, "select id from t_shici where d_filename != '' order by d_filename limit 1");
    EXPECT_EQ(first.at(0).at("id"), "2999") << "file-name order should run against id order";
}

TEST(SyntheticCollectionTest, VersesAndPinyinLineUp)
{
    for (const auto& poem : makeSyntheticCollection(50).poems) {
        EXPECT_EQ(std::count(poem.content.begin(), poem.content.end(), '#'), 3);
        EXPECT_EQ(std::count(poem.contentPinyin.begin(), poem.contentPinyin.end(), '#'), 3);
    }
}

TEST(SyntheticCollectionTest, SameCountGivesSameDatabase)
{
    TempDir dir;
    writeContentDatabase(makeSyntheticCollection(500), dir.path() / "a.db");
    writeContentDatabase(makeSyntheticCollection(500), dir.path() / "b.db");
    EXPECT_EQ(testing::readFile(dir.path() / "a.db"), testing::readFile(dir.path() / "b.db"));
}

}  // namespace
}  // namespace versolark::content
