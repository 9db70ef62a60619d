// The importer on this project's source format: rows, columns, the join with
// authors, verse joining and the atomic write.
#include <gtest/gtest.h>

#include "tests/tools/content/ContentTestSupport.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/ContentError.h"
#include "tools/content/SourceReader.h"

namespace versolark::content {
namespace {

using testing::query;
using testing::readFile;
using testing::TempDir;

// Only 李白 has a dynasty here, so the other two entries show that the field may be left out. 杜甫 has
// no poem in kPoems, so his row must not reach the database.
constexpr const char* kAuthors = R"({"authors": [
  {"id": 7, "name": "李白", "name_py": "lǐ bái", "dynasty": "唐", "biography": "唐代诗人。"},
  {"id": 2, "name": "孟浩然", "name_py": "mèng hào rán", "biography": "唐代山水诗人。"},
  {"id": 9, "name": "杜甫", "name_py": "dù fǔ", "biography": "没有诗在这里。"}
]})";

// The ids run 3, 1, 2, so a result in the order 1, 2, 3 can't come from file order. Poem 2 gives
// its text as one string where the others give an array, and poem 1 has an empty recording, which
// ends up as an empty d_filename.
constexpr const char* kPoems = R"({"poems": [
  {"id": 3, "title": "静夜思", "title_py": "jìng yè sī", "author": "李白",
   "text": ["床前明月光，疑是地上霜。", "举头望明月，低头思故乡。"],
   "text_py": ["chuáng qián míng yuè guāng, yí shì dì shàng shuāng.", "jǔ tóu wàng míng yuè, dī tóu sī gù xiāng."],
   "translation": "月光照在床前。", "notes": "疑：好像。", "appreciation": "写思乡。", "recording": "jingyesi"},
  {"id": 1, "title": "春晓", "title_py": "chūn xiǎo", "author": "孟浩然",
   "text": ["春眠不觉晓，处处闻啼鸟。"], "text_py": ["chūn mián bù jué xiǎo, chù chù wén tí niǎo."],
   "translation": "春天睡得香。", "notes": "晓：天亮。", "appreciation": "写春天。", "recording": ""},
  {"id": 2, "title": "赠汪伦", "title_py": "zèng wāng lún", "author": "李白",
   "text": "李白乘舟将欲行，忽闻岸上踏歌声。", "text_py": "lǐ bái chéng zhōu jiāng yù xíng, hū wén àn shàng tà gē shēng.",
   "translation": "我要走了。", "notes": "踏歌：边走边唱。", "appreciation": "写友情。", "recording": "zengwanglun"}
]})";

class ImporterTest : public ::testing::Test {
protected:
    // Takes the two JSON texts through the readers into a database and returns its path. A second
    // call in the same test writes the same two sources again, so the databases differ by dbName
    // alone.
    std::filesystem::path importFixture(const std::string& dbName = "poems.db")
    {
        // C++ leaves the order of the two arguments open, so either source may be written first;
        // neither depends on the other.
        const auto collection =
            readCollection(readAuthors(dir.write("authors.json", kAuthors)), dir.write("poems.json", kPoems));
        const auto db = dir.path() / dbName;
        writeContentDatabase(collection, db);
        return db;
    }

    // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
    TempDir dir;
};

TEST_F(ImporterTest, WritesEveryColumnOfPoemAndAuthor)
{
    // queryPoems returns the pinyin as its readers get it, while query returns the columns as
    // stored.
    const auto rows = testing::queryPoems(
        importFixture(), "select * from t_shici s left join t_author a on s.fk_author_id = a.id where s.id = 3");
    ASSERT_EQ(rows.size(), 1u);
    const auto& r = rows[0];
    // Both joined tables have an id column. The 3 expected here is the poem's; the author's 7 is
    // checked through fk_author_id.
    EXPECT_EQ(r.at("id"), "3");
    EXPECT_EQ(r.at("d_title"), "静夜思");
    EXPECT_EQ(r.at("d_title_py"), "jìng yè sī");
    EXPECT_EQ(r.at("d_filename"), "jingyesi");
    // The two entries of the text array become one string with # between them.
    EXPECT_EQ(r.at("d_content"), "床前明月光，疑是地上霜。#举头望明月，低头思故乡。");
    EXPECT_EQ(r.at("d_content_py"),
              "chuáng qián míng yuè guāng, yí shì dì shàng shuāng.#jǔ tóu wàng míng yuè, dī tóu sī gù xiāng.");
    EXPECT_EQ(r.at("d_yiwen"), "月光照在床前。");
    EXPECT_EQ(r.at("d_zhushi"), "疑：好像。");
    EXPECT_EQ(r.at("d_shangxi"), "写思乡。");
    EXPECT_EQ(r.at("fk_author_id"), "7");
    EXPECT_EQ(r.at("d_name"), "李白");
    EXPECT_EQ(r.at("d_name_py"), "lǐ bái");
    EXPECT_EQ(r.at("d_jianjie"), "唐代诗人。");
}

TEST_F(ImporterTest, ListQueriesSeeIdAndFileNameOrders)
{
    const auto db = importFixture();
    const char* join = "select s.id, s.d_title, a.d_name from t_shici s left join t_author a on s.fk_author_id = a.id";
    std::vector<std::string> byFile, byId;
    // 春晓 has no recording and drops out here; jingyesi then sorts before zengwanglun.
    for (const auto& r : query(db, std::string(join) + " where s.d_filename != '' order by s.d_filename"))
        byFile.push_back(r.at("d_title") + "/" + r.at("d_name"));
    for (const auto& r : query(db, std::string(join) + " order by s.id")) byId.push_back(r.at("id"));
    EXPECT_EQ(byFile, (std::vector<std::string>{"静夜思/李白", "赠汪伦/李白"}));
    EXPECT_EQ(byId, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(ImporterTest, KeepsOnlyTheAuthorsThePoemsName)
{
    const auto rows = query(importFixture(), "select id, d_name from t_author order by id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("d_name"), "孟浩然");
    EXPECT_EQ(rows[1].at("d_name"), "李白");
}

TEST_F(ImporterTest, SameSourcesGiveSameBytes)
{
    // Both databases come from the same sources under different names, so the file name must not
    // show in the bytes.
    EXPECT_EQ(readFile(importFixture("a.db")), readFile(importFixture("b.db")));
}

TEST_F(ImporterTest, FailedWriteKeepsThePreviousDatabaseAndLeavesNoTemporaryFile)
{
    const auto db = importFixture();
    const std::string before = readFile(db);
    PoemCollection broken;
    // Author 1 exists for both poems below, which leaves the repeated poem id as the one cause of
    // failure.
    broken.authors.push_back({1, "李白", "lǐ bái", "唐", "诗人。"});
    broken.poems.push_back({5, "甲", "", 1, "一。", "", "", "", "", "a"});
    broken.poems.push_back({5, "乙", "", 1, "二。", "", "", "", "", "b"});  // same id: the insert fails midway

    try {
        writeContentDatabase(broken, db);
        // FAIL records the failure and returns from the test without throwing, so the catch below
        // does not hide it.
        FAIL() << "a duplicate poem id was written";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("poem 5"), std::string::npos) << e.what();
    }
    EXPECT_EQ(readFile(db), before);
    // This is the whole folder, so a temporary file left beside the database would show up as an
    // extra name.
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"authors.json", "poems.db", "poems.json"}));
}

}  // namespace
}  // namespace versolark::content
