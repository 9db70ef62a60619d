// The importer stores the pinyin as codes where the renderer gives it back:
// every poem's pinyin read back is the text the importer wrote without
// codes, for the sample collections and for made-up poems full of
// characters of several readings, marks, verses and hand-made pinyin; and a
// database written the older way (pinyin in the columns, no codes) reads the
// same, its syllables walked unrendered as the search walks the text.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <random>

#include "data/PinyinSearchIndex.h"
#include "data/PoemPinyin.h"
#include "tests/tools/content/ContentTestSupport.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/SourceReader.h"

namespace versolark::content {
namespace {

using testing::TempDir;
using PinyinById = std::map<std::string, std::pair<std::string, std::string>>;

const PinyinTables& projectTables()
{
    static const PinyinTables tables = PinyinTables::load(VERSOLARK_PINYIN_TABLES);
    return tables;
}

std::filesystem::path written(const TempDir& dir, const PoemCollection& collection, bool codes)
{
    const auto file = dir.path() / (codes ? "coded.db" : "text.db");
    ContentDatabaseOptions options;
    options.jobs = 3;
    options.pinyin = &projectTables();
    options.codePinyin = codes;
    ContentDatabase db(file, options);
    for (const Poem& poem : collection.poems) db.add(poem);
    db.finish(collection.authors);
    return file;
}

// The pinyin as its readers get it.
PinyinById readBack(const std::filesystem::path& file)
{
    PinyinById pinyin;
    for (const auto& row : testing::queryPoems(file, "select id from t_shici"))
        pinyin[row.at("id")] = {row.at("d_title_py"), row.at("d_content_py")};
    return pinyin;
}

// The pinyin columns as stored.
PinyinById columns(const std::filesystem::path& file)
{
    PinyinById pinyin;
    for (const auto& row : testing::query(file, "select id, d_title_py, d_content_py from t_shici"))
        pinyin[row.at("id")] = {row.at("d_title_py"), row.at("d_content_py")};
    return pinyin;
}

// Each part's syllable codes and phrase ends (0 ends a phrase, a code is
// one above its syllable's) as the search walks them, unrendered.
std::map<std::string, std::vector<std::uint32_t>> walked(const std::filesystem::path& file)
{
    std::map<std::string, std::vector<std::uint32_t>> codes;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    poem_pinyin::Reader reader(poem_pinyin::scanOn(db));
    reader.eachUnrendered(
        "1",
        [&](const poem_pinyin::PoemPinyin& poem) {
            for (const auto part : {poem_pinyin::Part::title, poem_pinyin::Part::content}) {
                auto& into = codes[std::to_string(poem.id) + (part == poem_pinyin::Part::title ? "t" : "c")];
                EXPECT_TRUE(reader.walkCodes(
                    poem, part, [&](std::uint32_t code) { into.push_back(code + 1); }, [&] { into.push_back(0); }));
            }
        },
        poem_pinyin::kBothParts);
    sqlite3_close(db);
    return codes;
}

std::map<std::string, std::vector<std::uint32_t>> walkedText(const PinyinById& pinyin)
{
    std::map<std::string, std::vector<std::uint32_t>> codes;
    for (const auto& [id, texts] : pinyin)
        for (const bool title : {true, false}) {
            auto& into = codes[id + (title ? "t" : "c")];
            pinyin_search_index::walkCodes(
                title ? texts.first : texts.second, [&](std::uint32_t code) { into.push_back(code + 1); },
                [&] { into.push_back(0); });
        }
    return codes;
}

std::size_t pinyinBytes(const PinyinById& pinyin)
{
    std::size_t bytes = 0;
    for (const auto& [id, texts] : pinyin) bytes += texts.first.size() + texts.second.size();
    return bytes;
}

void expectSameReadBack(const TempDir& dir, const PoemCollection& collection)
{
    const auto text = written(dir, collection, false);
    const auto coded = written(dir, collection, true);
    const PinyinById wrote = columns(text);
    ASSERT_EQ(wrote.size(), collection.poems.size());
    EXPECT_EQ(readBack(coded), wrote);
    EXPECT_EQ(readBack(text), wrote);
    EXPECT_EQ(walked(coded), walkedText(wrote));
    EXPECT_EQ(walked(text), walkedText(wrote));
    // The coded database keeps little of it as text, and the older layout none of the codes.
    EXPECT_LT(pinyinBytes(columns(coded)) * 10, pinyinBytes(wrote));
    EXPECT_TRUE(testing::query(text, "select name from sqlite_master where name = 't_pinyin_readings'").empty());
    EXPECT_TRUE(
        testing::query(text, "select name from pragma_table_info('t_shici') where name = 'd_pinyin_codes'").empty());
}

TEST(PinyinCodesTest, SampleCollectionsReadBackAsTheImporterWroteThem)
{
    const std::filesystem::path sources = VERSOLARK_POEM_SOURCES;
    for (const char* name : {"gushici.json", "gushigequ.json"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        expectSameReadBack(dir, readCollection(readAuthors(sources / "authors.json"), sources / name));
    }
}

// Characters read otherwise in words (行 in 银行, 长 in 长大, 乐 in 音乐 ...),
// marks, Latin letters and digits, 〇 and a character of no reading, in
// verses; some titles with pinyin of their own, one the renderer cannot give
// back ("chūn  xiǎo"), one it can ("Chūn Xiǎo").
PoemCollection polyphonicCollection(unsigned seed)
{
    const std::vector<std::string> pieces{
        "银行", "行人", "长大", "长安", "音乐", "快乐", "重复", "重要", "还有",
        "还乡", "朝阳", "朝代", "睡觉", "觉得", "便宜", "方便", "春",   "花",
        "秋",   "月",   "山",   "水",   "风",   "雨",   "人",   "家",   "天",
        "地",   "日",   "不",   "一",   "，",   "。",   "？",   "！",   "、",
        "：",   "“",    "”",    "ab",   "7",    "〇",   " ",    "·",    "\xf0\xb1\x8d\x90"};
    std::mt19937 random(seed);
    const auto text = [&](std::size_t count) {
        std::string out;
        for (std::size_t i = 0; i < count; ++i) out += pieces[random() % pieces.size()];
        return out;
    };
    PoemCollection collection;
    collection.authors.push_back({1, "李白", "", "唐", "诗人。"});
    for (int id = 1; id <= 400; ++id) {
        Poem poem;
        poem.id = id;
        poem.authorId = 1;
        poem.title = text(random() % 5);
        for (int verse = 0, verses = 1 + static_cast<int>(random() % 4); verse < verses; ++verse)
            poem.content += (verse ? "#" : "") + text(random() % 12);
        if (id % 50 == 0) {
            poem.title = "春晓";
            poem.titlePinyin = id % 100 == 0 ? "chūn  xiǎo" : "Chūn Xiǎo";
        }
        collection.poems.push_back(std::move(poem));
    }
    return collection;
}

TEST(PinyinCodesTest, PoemsOfCharactersWithSeveralReadingsReadBackExactly)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        TempDir dir;
        expectSameReadBack(dir, polyphonicCollection(seed));
        const auto others = testing::query(dir.path() / "coded.db",
                                           "select count(*) as n from t_shici where length(d_pinyin_codes) > 2");
        EXPECT_GT(std::stoi(others.at(0).at("n")), 50) << "characters should take readings other than their first";
    }
}

}  // namespace
}  // namespace versolark::content
