// Importing the public chinese-poetry JSON layout.
#include <gtest/gtest.h>

#include "tests/tools/content/ContentTestSupport.h"
#include "tools/content/ChinesePoetryReader.h"
#include "tools/content/ContentDatabase.h"

namespace versolark::content {
namespace {

using testing::query;
using testing::TempDir;

constexpr const char* kTang = R"([
  {"author": "李白", "paragraphs": ["床前明月光，疑是地上霜。", "舉頭望明月，低頭思故鄉。"], "title": "靜夜思",
   "id": "3a5a8e4b-0001"},
  {"author": "孟浩然", "paragraphs": ["春眠不覺曉，處處聞啼鳥。", "夜來風雨聲，花落知多少。"], "title": "春曉"}
])";
constexpr const char* kSong = R"([
  {"author": "李白", "paragraphs": ["朝辭白帝彩雲間，千里江陵一日還。"], "title": "早發白帝城"}
])";
constexpr const char* kAuthors = R"([{"name": "李白", "desc": "字太白。"}, {"name": "杜甫", "desc": "字子美。"}])";

TEST(ChinesePoetryTest, NumbersPoemsAcrossFilesAndSharesAuthors)
{
    TempDir dir;
    const auto collection = readChinesePoetry({dir.write("tang.json", kTang), dir.write("song.json", kSong)},
                                              {dir.write("authors.tang.json", kAuthors)});
    const auto db = dir.path() / "big.db";
    writeContentDatabase(collection, db);

    const auto rows = query(db,
                            "select s.id, s.d_title, s.d_content, s.d_filename, a.d_name, a.d_jianjie from t_shici s "
                            "left join t_author a on s.fk_author_id = a.id order by s.id");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("d_content"), "床前明月光，疑是地上霜。#舉頭望明月，低頭思故鄉。");
    EXPECT_EQ(rows[2].at("d_title"), "早發白帝城");
    EXPECT_EQ(rows[2].at("id"), "3");
    EXPECT_EQ(rows[2].at("d_name"), "李白");
    EXPECT_EQ(rows[2].at("d_jianjie"), "字太白。");
    EXPECT_EQ(rows[1].at("d_name"), "孟浩然");
    EXPECT_EQ(rows[1].at("d_jianjie"), "");
    for (const auto& r : rows) EXPECT_EQ(r.at("d_filename"), "");
    EXPECT_EQ(query(db, "select count(*) as n from t_author").at(0).at("n"), "2");
}

TEST(ChinesePoetryTest, BadRecordFailsNamingFileAndPoemWithoutWriting)
{
    TempDir dir;
    const auto tang = dir.write("tang.json", R"([{"author": "李白", "paragraphs": ["一。"], "title": "甲"},
                                               {"author": "杜甫", "title": "春望"}])");
    const auto db = dir.path() / "big.db";
    const auto run = testing::runImporter({"--db", db, "--chinese-poetry", tang}, dir.path() / "errors.txt");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("tang.json: poem 2 (\"春望\"): missing field \"paragraphs\""), std::string::npos)
        << run.errors;
    EXPECT_FALSE(std::filesystem::exists(db));
}

TEST(ChinesePoetryTest, ObjectInsteadOfArrayIsRejected)
{
    TempDir dir;
    const auto file = dir.write("tang.json", R"({"title": "甲"})");
    const auto run = testing::runImporter({"--db", dir.path() / "x.db", "--chinese-poetry", file}, dir.path() / "e");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("tang.json: expected a JSON array"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace versolark::content
