// Importing the public chinese-poetry collection: every layout it has, the
// conversion to simplified characters, repeated poems and refused records.
#include <gtest/gtest.h>

#include "data/ResourcesDbSqliteManager.h"
#include "poems/PoemModuleDescriptor.h"
#include "poems/PoemQueries.h"
#include "tests/tools/content/ContentTestSupport.h"
#include "tools/content/ChinesePoetryReader.h"
#include "tools/content/ContentDatabase.h"

namespace versolark::content {
namespace {

using testing::query;
using testing::TempDir;

// Poems without an author stay in the result through the left join; their author columns are NULL,
// which query() returns as empty text.
constexpr const char* kJoin =
    "select s.id, s.d_title, s.d_content, s.d_filename, s.fk_author_id, a.d_name, a.d_dynasty, a.d_jianjie "
    "from t_shici s left join t_author a on s.fk_author_id = a.id order by s.id";

// Imports the files written into `dir` and returns the rows of the join.
std::vector<testing::Row> importRows(const TempDir& dir, const ChinesePoetrySources& sources,
                                     ChinesePoetryImport* result = nullptr)
{
    ChinesePoetryImport imported = readChinesePoetry(sources, {false, 2, {}});
    const auto db = dir.path() / "gushici.db";
    // The database is written before the import is moved into `result`, because the move may leave
    // the collection empty.
    writeContentDatabase(imported.collection, db);
    if (result) *result = std::move(imported);
    return query(db, kJoin);
}

// One record of a layout and the columns it must produce. Columns left out of `expected` are not
// checked, so a case lists just what its layout is about.
struct Layout {
    const char* name;
    const char* poems;
    const char* authors;  // empty: no author file
    testing::Row expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the struct's bytes, so it must stay in the namespace of Layout.
void PrintTo(const Layout& l, std::ostream* os)
{
    *os << l.name;
}

// Each case must yield exactly one poem, as the test asserts a single row. Verses are joined with
// "#" and no mark at the end: 天地玄黃 and 宇宙洪荒 become 天地玄黄#宇宙洪荒. A dynasty is filled in where the
// record names one, "yuan" becoming 元, and an empty title becomes 无题.
const Layout kLayouts[] = {
    {"TangShi",
     R"([{"author": "李白", "paragraphs": ["床前明月光，疑是地上霜。", "舉頭望明月，低頭思故鄉。"],
          "title": "靜夜思", "id": "3a5a8e4b-0001"}])",
     R"([{"name": "李白", "desc": "字太白，號青蓮居士。", "id": "b1"}])",
     {{"d_title", "静夜思"},
      {"d_content", "床前明月光，疑是地上霜。#举头望明月，低头思故乡。"},
      {"d_name", "李白"},
      {"d_jianjie", "字太白，号青莲居士。"},
      {"d_dynasty", ""}}},
    {"SongCi",
     R"([{"author": "蘇軾", "paragraphs": ["明月幾時有？把酒問青天。", "不知天上宮闕，今夕是何年。"],
          "rhythmic": "水調歌頭"}])",
     R"([{"name": "蘇軾", "description": "蘇軾，字子瞻，眉州眉山人。", "short_description": "北宋文學家。"}])",
     {{"d_title", "水调歌头"},
      {"d_content", "明月几时有？把酒问青天。#不知天上宫阙，今夕是何年。"},
      {"d_name", "苏轼"},
      {"d_jianjie", "苏轼，字子瞻，眉州眉山人。"},
      {"d_dynasty", ""}}},
    {"BookOfSongsWithoutAuthor",
     R"([{"title": "關雎", "chapter": "國風", "section": "周南",
          "content": ["關關雎鳩，在河之洲。", "窈窕淑女，君子好逑。"]}])",
     "",
     {{"d_title", "关雎"},
      {"d_content", "关关雎鸠，在河之洲。#窈窕淑女，君子好逑。"},
      {"fk_author_id", "0"},
      {"d_name", ""},
      {"d_jianjie", ""}}},
    {"ChuCi",
     R"([{"title": "橘頌", "section": "九章", "author": "屈原", "content": ["后皇嘉樹，橘徠服兮。"]}])",
     "",
     {{"d_title", "橘颂"}, {"d_content", "后皇嘉树，橘徕服兮。"}, {"d_name", "屈原"}, {"d_jianjie", ""}}},
    {"YuanQu",
     R"([{"dynasty": "yuan", "author": "馬致遠", "title": "天淨沙·秋思",
          "paragraphs": ["枯藤老樹昏鴉，小橋流水人家，古道西風瘦馬。"]}])",
     R"([{"name": "馬致遠", "desc": "號東籬。"}])",
     {{"d_title", "天净沙·秋思"},
      {"d_content", "枯藤老树昏鸦，小桥流水人家，古道西风瘦马。"},
      {"d_name", "马致远"},
      {"d_jianjie", "号东篱。"},
      {"d_dynasty", "元"}}},
    {"NalanXingde",
     R"([{"title": "長相思·山一程", "para": ["山一程，水一程", "風一更，雪一更"], "author": "納蘭性德"}])",
     "",
     {{"d_title", "长相思·山一程"}, {"d_content", "山一程，水一程#风一更，雪一更"}, {"d_name", "纳兰性德"}}},
    {"YuanQuVersesInTheTitle",
     R"([{"dynasty": "yuan", "author": "關漢卿", "paragraphs": [], "title": "尾・對着盞半明不滅的孤燈雙眉皺"}])",
     "",
     {{"d_title", "尾"}, {"d_content", "对着盏半明不灭的孤灯双眉皱"}, {"d_dynasty", "元"}}},
    {"YuanQuVersesInTheTitleWithoutTune",
     R"([{"dynasty": "yuan", "author": "張可久", "paragraphs": [], "title": "・東坡舊日題詩處"}])",
     "",
     {{"d_title", "无题"}, {"d_content", "东坡旧日题诗处"}}},
    {"TangShiWithoutTitle",
     R"([{"author": "佚名", "paragraphs": ["長聞鄉人語，此家勝良賈。"], "title": "", "id": "0ceb"}])",
     "",
     {{"d_title", "无题"}, {"d_content", "长闻乡人语，此家胜良贾。"}, {"d_name", "佚名"}}},
    {"ChildrensClassicAsOneWork",
     R"({"title": "千字文", "author": "周興嗣", "tags": "南北朝", "paragraphs": ["天地玄黃", "宇宙洪荒"],
         "spells": ["tiān dì xuán huáng", "yǔ zhòu hóng huāng"]})",
     "",
     {{"d_title", "千字文"}, {"d_content", "天地玄黄#宇宙洪荒"}, {"d_name", "周兴嗣"}}},
};

// Empty on purpose: TEST_P needs a fixture class to carry the parameter.
class ChinesePoetryLayoutTest : public ::testing::TestWithParam<Layout> {};

TEST_P(ChinesePoetryLayoutTest, ImportsInSimplifiedCharacters)
{
    TempDir dir;
    ChinesePoetrySources sources{{dir.write("poems.json", GetParam().poems)}, {}};
    // An empty string's first character is the terminating zero, so cases without authors pass no
    // author file at all.
    if (*GetParam().authors) sources.authorFiles.push_back(dir.write("authors.json", GetParam().authors));
    ChinesePoetryImport result;
    const auto rows = importRows(dir, sources, &result);

    // Refusals are checked first, so that a failing case prints the reason before the row count
    // stops the test.
    EXPECT_TRUE(result.refused.empty()) << describeImport(result);
    ASSERT_EQ(rows.size(), 1u);
    // at() throws for a column that kJoin does not select, so a misspelt name in a case fails
    // instead of passing unnoticed.
    for (const auto& [column, value] : GetParam().expected) EXPECT_EQ(rows[0].at(column), value) << column;
    EXPECT_EQ(rows[0].at("d_filename"), "");
}

// The names become part of the test names, so they must be unique and made of letters and digits,
// without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Layouts, ChinesePoetryLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChinesePoetryTest, TraditionalTitleIsFoundByTheListQueryInSimplified)
{
    TempDir dir;
    // A second poem by another poet is imported, so finding a single row shows that the search
    // does filter.
    importRows(dir, {{dir.write("poet.tang.0.json", std::string("[") + R"({"author": "李白", "title": "靜夜思",
        "paragraphs": ["床前明月光，疑是地上霜。", "舉頭望明月，低頭思故鄉。"]},
        {"author": "孟浩然", "title": "春曉", "paragraphs": ["春眠不覺曉，處處聞啼鳥。"]}])")},
                     {}});

    ResourcesDbSqliteManager db(dir.path().string() + "/");
    const Rows found = poem_queries::searchList(db, kRecitedPoemModule, {"李白", "静夜思", "举头望明月"});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].at("d_title"), "静夜思");
    EXPECT_EQ(found[0].at("d_name"), "李白");
    // The stored title was converted on import and the search text is not, so the traditional
    // spelling finds nothing.
    EXPECT_TRUE(poem_queries::searchList(db, kRecitedPoemModule, {"", "靜夜思", ""}).empty());
}

TEST(ChinesePoetryTest, OnePoetWrittenTwoWaysIsOneAuthor)
{
    TempDir dir;
    // The poems spell the poet in different scripts, and so do the two author records. The first
    // record has an empty life, which must not hide the text of the second.
    const auto rows = importRows(
        dir,
        {{dir.write("a.json", R"([{"author": "蘇軾", "title": "題西林壁", "paragraphs": ["橫看成嶺側成峰。"]}])"),
          dir.write("b.json", R"([{"author": "苏轼", "title": "惠崇春江晚景", "paragraphs": ["竹外桃花三两枝。"]}])")},
         {dir.write("authors.json", R"([{"name": "苏轼", "desc": ""}, {"name": "蘇軾", "desc": "字子瞻。"}])")}});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("fk_author_id"), rows[1].at("fk_author_id"));
    EXPECT_EQ(rows[1].at("d_name"), "苏轼");
    EXPECT_EQ(rows[1].at("d_jianjie"), "字子瞻。");
    // Counting the table itself also catches a second author row that no poem refers to, which the
    // join would not show.
    EXPECT_EQ(query(dir.path() / "gushici.db", "select count(*) as n from t_author").at(0).at("n"), "1");
}

TEST(ChinesePoetryTest, PoemRepeatedInAnotherFileIsImportedOnce)
{
    TempDir dir;
    const char* repeated = R"({"author": "王維", "title": "鹿柴", "paragraphs": ["空山不見人，但聞人語響。"]})";
    ChinesePoetryImport result;
    // The second file holds the repeated poem, then one that differs only in its verses, then one
    // that differs only in its poet. Just the first counts as a duplicate, so author, title and
    // verses must all agree.
    const auto rows = importRows(
        dir,
        {{dir.write("poet.tang.0.json", std::string("[") + repeated + "]"),
          dir.write("poet.tang.1000.json",
                    std::string("[") + repeated + R"(, {"author": "王維", "title": "鹿柴", "paragraphs": ["另一首。"]},
                       {"author": "裴迪", "title": "鹿柴", "paragraphs": ["空山不見人，但聞人語響。"]}])")},
         {}},
        &result);
    EXPECT_EQ(result.duplicates, 1u);
    ASSERT_EQ(rows.size(), 3u) << "the same title with other verses or by another poet is another poem";
    EXPECT_EQ(rows[0].at("d_content"), "空山不见人，但闻人语响。");
    EXPECT_EQ(rows[1].at("d_content"), "另一首。");
    EXPECT_EQ(rows[2].at("d_name"), "裴迪");
    // The skipped duplicate uses up no id: the three poems kept are numbered 1 to 3 without a gap.
    EXPECT_EQ(rows[2].at("id"), "3");
}

TEST(ChinesePoetryTest, BadRecordsAndFilesAreRefusedByNameWhileTheRestIsImported)
{
    TempDir dir;
    // Records are numbered from 1 and refused ones count, so 春望 is poem 2. Where a title can be
    // read the message quotes it; the string in fourth place and the record without a title are
    // named by number alone.
    const auto tang = dir.write("tang.json", R"([{"author": "李白", "paragraphs": ["一。"], "title": "甲"},
        {"author": "杜甫", "title": "春望", "paragraphs": 5},
        {"author": ["杜甫"], "title": "乙", "paragraphs": ["二。"]},
        "not a poem",
        {"author": "杜甫", "paragraphs": ["三。"]},
        {"author": "杜甫", "title": "丙", "paragraphs": ["三。"]}])");
    const auto broken = dir.write("broken.json", R"([{"title": "丁", )");
    const auto huge = dir.write("huge.json", "[");
    // 33 << 20 is 34,603,008 bytes, just over the limit of 32 MB (33,554,432). Growing the file
    // this way avoids writing out that much text.
    std::filesystem::resize_file(huge, 33u << 20);
    const auto authors =
        dir.write("authors.json", R"([{"name": 7, "desc": ""}, {"name": "杜甫", "desc": "字子美。"}])");
    const auto db = dir.path() / "gushici.db";

    const auto run =
        testing::runImporter({"--db", db, "--chinese-poetry", tang, broken, huge, "--chinese-poetry-authors", authors},
                             dir.path() / "errors.txt");

    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The 7 refused are four records of tang.json, the two unreadable files and one author record.
    // All 4 files count as read, the broken and the oversized one included, and the 2 poems left
    // are 甲 and 丙.
    for (const std::string expected : {
             "tang.json: poem 2 (\"春望\"): field \"paragraphs\" must be a string or an array of strings",
             "tang.json: poem 3 (\"乙\"): field \"author\" must be a string",
             "tang.json: poem 4: is not a JSON object",
             "tang.json: poem 5: missing field \"title\"",
             "broken.json: malformed JSON",
             "huge.json: larger than 32 MB",
             "authors.json: author 1: field \"name\" must be a string",
             "4/4 files read, 2 poems",
             "2 poems, 2 authors, 0 duplicates skipped, 7 refused",
         })
        EXPECT_NE(run.errors.find(expected), std::string::npos) << "missing \"" << expected << "\" in:\n" << run.errors;
    const auto rows = query(db, kJoin);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].at("d_title"), "丙");
    // The good author record is still used although the one before it in the same file was
    // refused.
    EXPECT_EQ(rows[1].at("d_jianjie"), "字子美。");
}

TEST(ChinesePoetryTest, KeepScriptImportsTheTextsAsWritten)
{
    TempDir dir;
    const auto file =
        dir.write("tang.json", R"([{"author": "李白", "title": "靜夜思", "paragraphs": ["舉頭望明月。"]}])");
    const auto db = dir.path() / "gushici.db";
    // The same kind of input as in the layout cases, but with the option set both title and verses
    // must keep their traditional characters.
    const auto run =
        testing::runImporter({"--db", db, "--chinese-poetry", file, "--keep-script"}, dir.path() / "errors.txt");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto rows = query(db, kJoin);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("d_title"), "靜夜思");
    EXPECT_EQ(rows[0].at("d_content"), "舉頭望明月。");
}

TEST(ChinesePoetryTest, NothingImportableWritesNoDatabase)
{
    TempDir dir;
    // Valid JSON, but a bare string instead of a list or an object, so the whole file is refused
    // and no poem remains.
    const auto file = dir.write("tang.json", R"("甲")");
    const auto db = dir.path() / "x.db";
    const auto run = testing::runImporter({"--db", db, "--chinese-poetry", file}, dir.path() / "e");
    // Refusals alone leave the exit code at 0, as the test of bad records shows; here it is 1
    // because nothing at all was imported.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("tang.json: expected a JSON array"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("no poem could be imported"), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(db));
}

}  // namespace
}  // namespace versolark::content
