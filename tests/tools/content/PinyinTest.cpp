// The importer's pinyin: readings chosen by the word on the project's tables
// (polyphones among them), punctuation after its syllable, nothing for an
// unknown character, the pass over a collection and the public collection's
// own "spells".
#include <gtest/gtest.h>

#include "tests/tools/content/ContentTestSupport.h"
#include "tools/content/ContentError.h"
#include "tools/content/PinyinAnnotator.h"
#include "tools/content/PinyinPass.h"
#include "tools/content/PinyinTables.h"

namespace versolark::content {
namespace {

using testing::query;
using testing::TempDir;

// Follows pinyin from the tables to the database: PinyinTables::load reads the files,
// PinyinAnnotator turns lines and verses into syllables, pinyinAligns compares syllables with
// characters, and addPinyin applies this to a collection. The project's tables are loaded once, on
// first use, and shared by reference between tests. The small-table tests write their own files
// instead, so that one rule at a time decides the result. The last test runs the importer and
// reads back the database it wrote.
const PinyinTables& projectTables()
{
    static const PinyinTables tables = PinyinTables::load(VERSOLARK_PINYIN_TABLES);
    return tables;
}

TEST(PinyinTest, PoemsOfKnownPinyinReadByTheWord)
{
    // Several rows hold a character whose reading depends on its neighbours: 长 is cháng in 长安, 行
    // is háng in 一行, and 还 is huán in both of its verses. A reading taken from the character alone
    // could not be relied on for these.
    const struct {
        const char* text;
        const char* pinyin;
    } cases[] = {
        {"床前明月光，疑是地上霜。", "chuáng qián míng yuè guāng, yí shì dì shàng shuāng."},
        {"举头望明月，低头思故乡。", "jǔ tóu wàng míng yuè, dī tóu sī gù xiāng."},
        {"长安一片月，万户捣衣声。", "cháng ān yī piàn yuè, wàn hù dǎo yī shēng."},
        {"待到重阳日，还来就菊花。", "dài dào chóng yáng rì, huán lái jiù jú huā."},
        {"长安回望绣成堆，山顶千门次第开。", "cháng ān huí wàng xiù chéng duī, shān dǐng qiān mén cì dì kāi."},
        {"一骑红尘妃子笑，无人知是荔枝来。", "yī jì hóng chén fēi zǐ xiào, wú rén zhī shì lì zhī lái."},
        {"少小离家老大回，乡音无改鬓毛衰。", "shào xiǎo lí jiā lǎo dà huí, xiāng yīn wú gǎi bìn máo cuī."},
        {"朝辞白帝彩云间，千里江陵一日还。", "zhāo cí bái dì cǎi yún jiān, qiān lǐ jiāng líng yī rì huán."},
        {"两个黄鹂鸣翠柳，一行白鹭上青天。", "liǎng gè huáng lí míng cuì liǔ, yī háng bái lù shàng qīng tiān."},
        {"谁知盘中餐，粒粒皆辛苦。", "shuí zhī pán zhōng cān, lì lì jiē xīn kǔ."},
        {"静夜思", "jìng yè sī"},
        {"李白", "lǐ bái"},
        {"孟浩然", "mèng hào rán"},
        // Only Han characters get a syllable; the marks that end a phrase
        // follow it in ASCII, the others are left out.
        {"《春晓》·其一", "chūn xiǎo qí yī"},
        {"“春眠不觉晓”？处处3闻啼鸟……", "chūn mián bù jué xiǎo? chù chù wén tí niǎo"},
        {"", ""},
    };
    const PinyinAnnotator annotator(projectTables());
    for (const auto& c : cases) {
        const auto pinyin = annotator.line(c.text);
        // The result may hold nothing, so this must come before the dereference below. For the
        // empty text it has to hold an empty string, which is different from holding nothing.
        ASSERT_TRUE(pinyin) << c.text;
        EXPECT_EQ(*pinyin, c.pinyin) << c.text;
        // Marks and digits that were dropped must not upset the count: 处处3闻 has three Han
        // characters and gets three syllables.
        EXPECT_TRUE(pinyinAligns(c.text, *pinyin)) << c.text;
    }
}

TEST(PinyinTest, VersesKeepTheirSeparator)
{
    const PinyinAnnotator annotator(projectTables());
    EXPECT_EQ(annotator.verses("床前明月光，疑是地上霜。#举头望明月，低头思故乡。"),
              "chuáng qián míng yuè guāng, yí shì dì shàng shuāng.#jǔ tóu wàng míng yuè, dī tóu sī gù xiāng.");
    // Empty verses keep their place: two separators go in and two come out, so verse numbers still
    // match between text and pinyin.
    EXPECT_EQ(annotator.verses("春晓##"), "chūn xiǎo##");
}

class SmallTablesTest : public ::testing::Test {
protected:
    // Writes all three files on each call, so a table left at its default is present but empty and
    // a second call replaces what the first one wrote.
    PinyinTables tables(const std::string& hanzi, const std::string& phrases = "", const std::string& poems = "")
    {
        dir.write("hanzi.tsv", hanzi);
        dir.write("phrases.tsv", phrases);
        dir.write("poem-readings.tsv", poems);
        return PinyinTables::load(dir.path());
    }
    TempDir dir;
};

TEST_F(SmallTablesTest, ACharacterWithoutReadingLeavesTheTextWithoutPinyin)
{
    const PinyinTables t = tables("春\tchūn\n");
    const PinyinAnnotator annotator(t);
    // A character that is known keeps its reading each time it occurs, here around a comma.
    EXPECT_EQ(annotator.line("春，春"), "chūn, chūn");
    // One character without a reading drops the whole line; the result is not a shortened "chūn".
    // For verses, one such verse drops the whole text.
    EXPECT_FALSE(annotator.line("春眠"));
    EXPECT_FALSE(annotator.verses("春#眠"));
}

TEST_F(SmallTablesTest, OurPoemReadingsWinOverTheDictionaryAndTheLongestCoverCounts)
{
    // 长安 stands in both the phrases and the poem readings, with different syllables, so the result
    // shows which table was used. The poem readings also begin with a comment line, which must be
    // skipped.
    const PinyinTables t =
        tables("长\tzhǎng\n安\tān\n城\tchéng\n", "长安\tzhǎng ān\n安城\tān chéng\n长安城\tzhǎng ān chéng\n",
               "# comment\n长安\tcháng ān\n");
    const PinyinAnnotator annotator(t);
    EXPECT_EQ(annotator.line("长安"), "cháng ān");
    // The three-character phrase covers the whole text and beats the two-character poem reading
    // inside it, so the first syllable is zhǎng again.
    EXPECT_EQ(annotator.line("长安城"), "zhǎng ān chéng");
    // No phrase starts at 城 here, so it takes its single-character reading, and 长安 after it still
    // finds the poem reading.
    EXPECT_EQ(annotator.line("城长安"), "chéng cháng ān");
}

TEST_F(SmallTablesTest, MalformedTablesAreRefusedWithTheirLine)
{
    const struct {
        const char* hanzi;
        const char* error;
    } cases[] = {
        {"春chūn\n", "hanzi.tsv:1: expected a word"},
        {"春\tchūn\n春眠\tchūn\n", "hanzi.tsv:2: expected one syllable per character"},
        {"春\tchūn  \n", "hanzi.tsv:1: expected one syllable"},
        {"a\tā\n", "hanzi.tsv:1: the word holds a character that is not Han"},
    };
    for (const auto& c : cases) {
        try {
            tables(c.hanzi);
            // Reached only when loading did not throw. It records a failure without leaving the
            // loop, so the remaining rows are still tried.
            ADD_FAILURE() << c.hanzi;
        } catch (const ContentError& e) {
            // Only a part of the message is looked for, so other text may stand around the file
            // name, line and reason.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove(dir.path() / "phrases.tsv");
    EXPECT_THROW(PinyinTables::load(dir.path()), ContentError);
}

TEST(PinyinTest, AlignmentCountsHanCharactersAgainstSyllablesVerseByVerse)
{
    // Equal totals are not enough: 春#晓 and "chūn xiǎo" both count two, but the verses differ. A
    // trailing # adds a verse and fails as well, while a mark standing alone between spaces is not
    // counted as a syllable.
    const struct {
        const char* text;
        const char* pinyin;
        bool aligns;
    } cases[] = {
        {"悯农·其二", "mǐn nóng · qí èr", true}, {"春晓", "chūn xiǎo", true},  {"春晓", "chūn", false},
        {"春#晓", "chūn xiǎo", false},           {"春#晓", "chūn#xiǎo", true}, {"春#晓", "chūn#xiǎo#", false},
        {"春，晓。", "chūn , xiǎo .", true},
    };
    for (const auto& c : cases) EXPECT_EQ(pinyinAligns(c.text, c.pinyin), c.aligns) << c.text << " / " << c.pinyin;
}

TEST(PinyinTest, PassKeepsAligningPinyinAndReadsTheRest)
{
    PoemCollection collection;
    collection.authors = {{1, "李白", "", "", ""}, {2, "杜甫", "dù fǔ", "", ""}};
    const auto poem = [](int id, const char* title, const char* titlePinyin, const char* text, const char* pinyin) {
        Poem p;
        p.id = id;
        p.title = title;
        p.titlePinyin = titlePinyin;
        p.authorId = 1;
        p.content = text;
        p.contentPinyin = pinyin;
        return p;
    };
    // The first poem's pinyin aligns, the second has one title syllable for two characters and no
    // verse pinyin, and the third has a verse character without a reading.
    collection.poems = {poem(1, "静夜思", "jìng yè sī", "床前明月光。", "chuáng qián míng yuè guāng."),
                        poem(2, "春晓", "chūn", "春眠不觉晓。", ""), poem(3, "春", "", "\xf0\xa0\x80\x82", "")};
    const PinyinPassCounts counts = addPinyin(collection, projectTables(), 2);
    EXPECT_EQ(collection.poems[0].titlePinyin, "jìng yè sī");
    EXPECT_EQ(collection.poems[0].contentPinyin, "chuáng qián míng yuè guāng.");
    EXPECT_EQ(collection.poems[1].titlePinyin, "chūn xiǎo");
    EXPECT_EQ(collection.poems[1].contentPinyin, "chūn mián bù jué xiǎo.");
    EXPECT_EQ(collection.authors[0].namePinyin, "lǐ bái");
    EXPECT_EQ(collection.authors[1].namePinyin, "dù fǔ");
    EXPECT_EQ(collection.poems[2].titlePinyin, "chūn");
    EXPECT_EQ(collection.poems[2].contentPinyin, "");
    // Each of the eight fields falls under one count. Given: both fields of the first poem and the
    // name 杜甫. Replaced: the title 春晓. Read: the second poem's verses, the name 李白 and the title
    // 春. Unreadable: the third poem's verses.
    EXPECT_EQ(counts.given, 3u);
    EXPECT_EQ(counts.replaced, 1u);
    EXPECT_EQ(counts.read, 3u);
    EXPECT_EQ(counts.unreadable, 1u);
}

TEST(PinyinTest, PublicCollectionSpellsAreUsedAsGiven)
{
    TempDir dir;
    const auto file = dir.write("qianziwen.json", R"({"title": "千字文", "author": "周興嗣",
        "paragraphs": ["天地玄黃", "宇宙洪荒"], "spells": ["tiān dì xuán huáng", "yǔ zhòu hóng huāng"]})");
    // The first entry has one syllable for five characters, and the second has a number where a
    // list of strings belongs.
    const auto other = dir.write("tang.json", R"([{"title": "春曉", "author": "孟浩然", "paragraphs": ["春眠不覺曉，"],
        "spells": ["chūn"]}, {"title": "甲", "author": "乙", "paragraphs": ["丙"], "spells": 3}])");
    const auto db = dir.path() / "gushici.db";
    const auto run =
        testing::runImporter({"--db", db, "--chinese-poetry", file, other, "--no-canon"}, dir.path() / "errors.txt");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto rows = testing::queryPoems(db,
                                          "select s.id, s.d_content, a.d_name_py from t_shici s join "
                                          "t_author a on s.fk_author_id = a.id order by s.id");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("d_title_py"), "qiān zì wén");
    // The paragraphs are joined by # and stored in simplified characters, and the given spells are
    // joined in the same way, so the two still match verse by verse.
    EXPECT_EQ(rows[0].at("d_content"), "天地玄黄#宇宙洪荒");
    EXPECT_EQ(rows[0].at("d_content_py"), "tiān dì xuán huáng#yǔ zhòu hóng huāng");
    EXPECT_EQ(rows[0].at("d_name_py"), "zhōu xīng sì");
    // Spells that do not align, or are no text, give way to the reading.
    EXPECT_EQ(rows[1].at("d_content_py"), "chūn mián bù jué xiǎo,");
    EXPECT_EQ(rows[2].at("d_content_py"), "bǐng");
}

}  // namespace
}  // namespace versolark::content
