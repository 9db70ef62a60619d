// Importing the public collection's npm package layout: every verse
// collection under dist/ read, the prose left out, the children's classics
// in their nested shapes, and the ranked poems numbered first.
#include <gtest/gtest.h>

#include "data/ResourcesDbSqliteManager.h"
#include "poems/PoemModuleDescriptor.h"
#include "poems/PoemQueries.h"
#include "tests/tools/content/ContentTestSupport.h"

namespace versolark::content {
namespace {

using testing::query;
using testing::TempDir;

// The left join keeps poems that have no author row, and ordering by id makes a row's index its
// place in the import order.
constexpr const char* kRows =
    "select s.id, s.d_title, s.d_content, a.d_name, a.d_dynasty, a.d_jianjie from t_shici s "
    "left join t_author a on s.fk_author_id = a.id order by s.id";

// The arguments are pasted into the JSON without escaping, so they must hold no quotes or
// backslashes.
std::string tang(const char* author, const char* title, const char* verse)
{
    return std::string(R"({"author": ")") + author + R"(", "title": ")" + title + R"(", "paragraphs": [")" + verse +
           R"("]})";
}

// The third count is fixed at 0, so the summed hits are baidu plus google: 900 and 800 give 1700.
std::string rank(const char* author, const char* title, int baidu, int google)
{
    return std::string(R"({"author": ")") + author + R"(", "title": ")" + title + R"(", "baidu": )" +
           std::to_string(baidu) + R"(, "google": )" + std::to_string(google) + R"(, "bing": 0})";
}

// A package with one small file of each kind the real one has.
void writePackage(const TempDir& dir)
{
    dir.write("package/package.json", R"({"name": "chinese-poetry", "version": "2.0.1"})");
    // Two of these poems appear in the rank files below and 無名 does not, so one file supplies both
    // ranked and unranked poems. They are written with the lower ranked one first, which shows
    // that rank and not file order decides.
    dir.write("package/dist/quantangshi/poet.tang.0.json", "[" + tang("李白", "將進酒", "君不見黃河之水天上來。") +
                                                               "," + tang("李白", "靜夜思", "床前明月光。") + "," +
                                                               tang("李白", "無名", "一。") + "]");
    dir.write("package/dist/quantangshi/poet.tang.2000.json", "[" + tang("杜甫", "春望", "國破山河在。") + "]");
    dir.write("package/dist/quantangshi/poet.tang.10000.json", "[" + tang("王維", "鹿柴", "空山不見人。") + "]");
    // The same poem as in poet.tang.2000.json. It must come out once, at the anthology's place
    // near the front.
    dir.write("package/dist/quantangshi/唐诗三百首.json", "[" + tang("杜甫", "春望", "國破山河在。") + "]");
    dir.write("package/dist/quantangshi/authors.tang.json", R"([{"name": "李白", "desc": "字太白。"}])");
    // Neither this object without poems nor the error folder's poem may show up among the expected
    // titles.
    dir.write("package/dist/quantangshi/表面结构字.json", R"({"{上休下鳥}": []})");
    dir.write("package/dist/quantangshi/error/poet.tang.0.json", "[" + tang("錯", "錯", "錯。") + "]");
    dir.write("package/dist/songci/ci.song.0.json",
              R"([{"author": "蘇軾", "rhythmic": "水調歌頭", "paragraphs": ["明月幾時有？"]}])");
    // Both records have empty paragraphs. The first carries its verse in the title after "・" and
    // is split there into 尾 and the verse; the second has no such mark, so nothing is left to
    // import and it is refused.
    dir.write("package/dist/yuanqu/yuanqu.json",
              R"([{"dynasty": "yuan", "author": "關漢卿", "paragraphs": [], "title": "尾・對着盞半明不滅的孤燈"},
                  {"dynasty": "yuan", "author": "關漢卿", "paragraphs": [], "title": "寄生草"}])");
    dir.write("package/dist/mengxue/dizigui.json", R"({"title": "弟子規", "author": "李毓秀", "content": [
        {"chapter": "總敘", "paragraphs": ["弟子規 聖人訓"]}, {"chapter": "入則孝", "paragraphs": ["父母呼 應勿緩"]}]})");
    // The author field holds the dynasty in brackets, which ends up in its own column: "（唐）孟浩然"
    // becomes 唐 and 孟浩然. The subchapters have no author of their own and take the chapter's, and
    // their titles are joined as 曲江对酒·其一.
    dir.write("package/dist/mengxue/qianjiashi.json", R"({"title": "千家詩", "author": "謝枋得", "content": [
        {"type": "五言絕句", "content": [
          {"chapter": "春眠", "author": "（唐）孟浩然", "paragraphs": ["春眠不覺曉，處處聞啼鳥。"]},
          {"chapter": "曲江對酒", "author": "（唐）杜甫", "paragraphs": [
            {"subchapter": "其一", "paragraphs": ["一片花飛減卻春。"]},
            {"subchapter": "其二", "paragraphs": ["朝回日日典春衣。"]}]}]}]})");
    // This work and the next are prose, so no title of theirs is in the expected list.
    dir.write("package/dist/mengxue/guwenguanzhi.json",
              R"({"title": "古文觀止", "content": [{"title": "鄭伯克段于鄢", "paragraphs": ["初，鄭武公娶于申。"]}]})");
    dir.write("package/dist/lunyu/lunyu.json", R"([{"chapter": "學而篇", "paragraphs": ["子曰：學而時習之。"]}])");
    dir.write("package/dist/rank/poet/poet.tang.rank.0.json",
              "[" + rank("李白", "將進酒", 500, 100) + "," + rank("李白", "靜夜思", 900, 800) + "]");
    dir.write("package/dist/rank/poet/poet.tang.rank.10000.json", "[" + rank("王維", "鹿柴", 700, 0) + "]");
    // This rank file's name does not end in a plain number, so it is reported and not used. Its
    // 99999 hits would otherwise put 水调歌头 ahead of the other ranked poems, but the expected list
    // has it after the unranked 无名.
    dir.write("package/dist/rank/ci/ci.song.rank.2019y.json", "[" + rank("蘇軾", "水調歌頭", 99999, 0) + "]");
}

TEST(ChinesePoetryPackageTest, ImportsEveryVerseCollectionWithTheRankedPoemsFirst)
{
    TempDir dir;
    writePackage(dir);
    const auto db = dir.path() / "gushici.db";
    // With three jobs the files may finish reading in any order, so the exact list below also
    // checks that the result does not depend on it.
    const auto run = testing::runImporter(
        {"--db", db, "--chinese-poetry-package", dir.path() / "package", "--jobs", "3", "--no-canon"},
        dir.path() / "errors.txt");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const auto rows = query(db, kRows);
    std::vector<std::string> titles;
    for (const auto& row : rows) titles.push_back(row.at("d_title"));
    // The anthologies' poems, each anthology in its order (千家诗, then
    // 唐诗三百首's 春望, read before its repeat there), then the ranked by
    // summed hits (1700, 700, 600), then the files in the order of their
    // numbers and collections, the nested works flattened.
    const std::vector<std::string> expected = {"春眠",        "曲江对酒·其一", "曲江对酒·其二", "春望",     "静夜思",
                                               "鹿柴",        "将进酒",        "无名",          "水调歌头", "尾",
                                               "弟子规·总叙", "弟子规·入则孝"};
    // The whole list is compared before single rows are read, and the size assertion that follows
    // guards the fixed indexes, up to rows[9].
    EXPECT_EQ(titles, expected) << run.errors;
    ASSERT_EQ(rows.size(), expected.size());
    // Row 4 is 静夜思, whose poet's life comes from authors.tang.json.
    EXPECT_EQ(rows[4].at("d_jianjie"), "字太白。");
    EXPECT_EQ(rows[9].at("d_content"), "对着盏半明不灭的孤灯");
    EXPECT_EQ(rows[0].at("d_name"), "孟浩然");
    EXPECT_EQ(rows[0].at("d_dynasty"), "唐");
    EXPECT_EQ(rows[1].at("d_name"), "杜甫");
    EXPECT_EQ(rows[1].at("d_content"), "一片花飞减却春。");
    // A refused record or rank file is only reported: the run has already been seen to exit with
    // 0.
    for (const std::string reason :
         {"yuanqu.json: poem 2 (\"寄生草\"): \"paragraphs\" is empty", "ci.song.rank.2019y.json: not named"})
        EXPECT_NE(run.errors.find(reason), std::string::npos) << run.errors;

    // The list in id order, and a search for the poet, open on the best known.
    ResourcesDbSqliteManager manager(dir.path().string() + "/");
    // The manager is given the folder with a trailing slash, not the database file. Three poems
    // are expected because the unranked 无名 is by the same poet.
    const Rows li = poem_queries::searchList(manager, kRecitedPoemModule, {"李白", "", ""});
    ASSERT_EQ(li.size(), 3u);
    EXPECT_EQ(li[0].at("d_title"), "静夜思");
    EXPECT_EQ(li[1].at("d_title"), "将进酒");
}

TEST(ChinesePoetryPackageTest, AFolderThatIsNotThePackageIsRefused)
{
    TempDir dir;
    // The folder has a verse file in the right place under dist but no package.json.
    dir.write("elsewhere/dist/songci/ci.song.0.json", "[]");
    const auto run = testing::runImporter(
        {"--db", dir.path() / "x.db", "--chinese-poetry-package", dir.path() / "elsewhere"}, dir.path() / "e");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("not the chinese-poetry package"), std::string::npos) << run.errors;
    // The refusal has to come before the database file is created.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.db"));
}

}  // namespace
}  // namespace versolark::content
