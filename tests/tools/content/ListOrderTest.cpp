// The order of the recited-poem list made from the public collection: the
// children's canon first, the school text of each poem before its variants,
// copies differing in punctuation alone dropped, the parts of a series
// together and in order, and the anthologies each in its own order.
#include <gtest/gtest.h>

#include "tests/tools/content/ContentTestSupport.h"
#include "tools/content/ChildrensCanon.h"
#include "tools/content/ChinesePoetryReader.h"

namespace versolark::content {
namespace {

using testing::TempDir;

// Builds one poem object as the collection writes it. The strings go into the JSON unescaped, so
// an author, title or verse with a quote or backslash would make the file unreadable.
std::string poem(const std::string& author, const std::string& title, const std::vector<std::string>& verses)
{
    std::string json = R"({"author": ")" + author + R"(", "title": ")" + title + R"(", "paragraphs": [)";
    for (std::size_t k = 0; k < verses.size(); ++k) json += (k ? ", \"" : "\"") + verses[k] + "\"";
    return json + "]}";
}

// Wraps ready-made JSON objects in an array. The rank files have the same outer shape, so it takes
// the results of rank() as well as those of poem().
std::string file(const std::vector<std::string>& poems)
{
    std::string json = "[";
    for (std::size_t k = 0; k < poems.size(); ++k) json += (k ? ", " : "") + poems[k];
    return json + "]";
}

// One of the children's anthologies as the primers hold them (千家诗, 唐诗三百首).
struct AnthologyPoem {
    std::string author, title;
    std::vector<std::string> verses;
};
// Unlike a poem file, this layout nests the poems two levels deep, under a group with a type, and
// calls the title "chapter". All poems go into one group, and strings are again unescaped.
std::string anthology(const std::vector<AnthologyPoem>& poems)
{
    std::string json = R"({"title": "選", "content": [{"type": "五言絕句", "content": [)";
    for (std::size_t k = 0; k < poems.size(); ++k) {
        json += std::string(k ? ", " : "") + R"({"chapter": ")" + poems[k].title + R"(", "author": ")" +
                poems[k].author + R"(", "paragraphs": [)";
        for (std::size_t v = 0; v < poems[k].verses.size(); ++v)
            json += (v ? ", \"" : "\"") + poems[k].verses[v] + "\"";
        json += "]}";
    }
    return json + "]}]}";
}

// The hit count is written as a JSON number, without quotes. An entry refers to its poem by author
// and title, with no id.
std::string rank(const std::string& author, const std::string& title, int hits)
{
    return R"({"author": ")" + author + R"(", "title": ")" + title + R"(", "baidu": )" + std::to_string(hits) + "}";
}

// titles and contents run parallel: the same index means the same poem, in list order. result
// keeps the whole import for the counts and reports.
struct Listed {
    std::vector<std::string> titles, contents;
    ChinesePoetryImport result;
};

// Runs the reader and copies out titles and contents in the order of the collection, which is the
// order under test. A null canon means the list is made without one.
Listed list(const ChinesePoetrySources& sources, const ChildrensCanon* canon)
{
    Listed listed;
    ChinesePoetryOptions options{false, 2, {}};
    options.canon = canon;
    listed.result = readChinesePoetry(sources, options);
    for (const Poem& p : listed.result.collection.poems) {
        listed.titles.push_back(p.title);
        listed.contents.push_back(p.content);
    }
    return listed;
}

// Seven columns split by tabs, with - for a column left empty and # before the heading. Of the 13
// rows, nine have a poem in the test below and four fail, each for a different reason.
constexpr const char* kCanon =
    "# grade\tterm\tplace\ttitle\tauthor\tcollection name\tfirst line\n"
    "1\t上\t1\t悯农（其二）\t李绅\t-\t-\n"
    "1\t上\t2\t绝句（两个黄鹂鸣翠柳）\t杜甫\t-\t-\n"
    "1\t上\t3\t古朗月行（节选）\t李白\t-\t-\n"
    "1\t上\t4\t江南\t汉乐府\t-\t-\n"
    "1\t下\t1\t梅花\t王安石\t-\t墙角数枝梅\n"
    "1\t下\t2\t画\t王安石\t-\t-\n"
    "1\t下\t3\t望庐山瀑布\t李白\t望庐山瀑布水\t-\n"
    "1\t下\t4\t塞下曲\t卢纶\t-\t-\n"
    "1\t下\t5\t四时田园杂兴（其二十五）\t范成大\t四时田园杂兴六十首 夏日田园杂兴十二绝\t梅子金黄杏子肥\n"
    "2\t上\t1\t悯农（其一）\t李绅\t-\t-\n"
    "2\t上\t2\t悯农（其三）\t李绅\t-\t-\n"
    "2\t上\t3\t绝句（迟日江山丽）\t杜甫\t-\t-\n"
    "2\t上\t4\t赋得古原草送别（节选）\t白居易\t-\t-\n";

TEST(ListOrderTest, CanonPoemsComeFirstInTheTablesOrderMatchedByAuthorAndTitle)
{
    TempDir dir;
    const ChildrensCanon canon = ChildrensCanon::parse(kCanon);
    // The sources are three lists: poem files, author files and rank files. With no ranks given
    // here, the poems outside the canon are expected in the order they were read.
    const auto rows = list(
        {{dir.write(
              "poet.tang.0.json",
              file({poem("李白", "將進酒", {"君不見黃河之水天上來，奔流到海不復回。"}),
                    poem("杜甫", "絕句", {"江邊踏青罷，回首見旌旗。"}),
                    poem("杜甫", "絕句四首 三", {"兩個黃鸝鳴翠柳，一行白鷺上青天。"}),
                    poem("李紳", "憫農二首 一", {"鋤禾日當午，汗滴禾下土。"}),
                    poem("李紳", "憫農二首 二", {"春種一粒粟，秋收萬顆子。"}),
                    poem("李白", "古朗月行", {"小時不識月，呼作白玉盤。", "又疑瑤臺鏡，飛在白雲端。"}),
                    poem("王安石", "梅花", {"白玉堂前一樹梅，爲誰零落爲誰開。"}),
                    poem("王安石", "梅花", {"牆角數枝梅，凌寒獨自開。"}),
                    poem("李白", "望廬山瀑布水二首 二", {"日照香爐生紫煙，遙看瀑布挂前川。"}),
                    poem("盧綸", "塞下曲·月黑雁飛高", {"月黑雁飛高，單于夜遁逃。"}),
                    poem("范成大", "四時田園雜興六十首 夏日田園雜興十二絕 其一", {"梅子金黃杏子肥，麥花雪白菜花稀。"}),
                    poem("白居易", "賦得古原草送別",
                         {"離離原上草，一歲一枯榮。", "野火燒不盡，春風吹又生。", "遠芳侵古道，晴翠接荒城。",
                          "又送王孫去，萋萋滿別情。"}),
                    poem("白居易", "賦得古原草送別", {"離離原上草，一歲一枯榮。", "野火燒不盡，春風吹又生。"})})),
          dir.write("shuimotangshi.json", file({poem("李白", "古朗月行（節選）",
                                                     {"小時不識月，呼作白玉盤。", "又疑瑤臺鏡，飛在青雲端。"})}))},
         {}},
        &canon);

    // Nine canon poems in table order, then the five left over. The input is traditional and the
    // list simplified. 悯农（其二） finds part 二 of 憫農二首, and 绝句（两个黄鹂鸣翠柳） finds 絕句四首 三 by its opening
    // words. 四时田园杂兴（其二十五） is numbered 其一 in the collection, so its collection name and first line
    // have to find it.
    const std::vector<std::string> expected = {"悯农二首 二",
                                               "绝句四首 三",
                                               "古朗月行（节选）",
                                               "梅花",
                                               "望庐山瀑布水二首 二",
                                               "塞下曲·月黑雁飞高",
                                               "四时田园杂兴六十首 夏日田园杂兴十二绝 其一",
                                               "悯农二首 一",
                                               "赋得古原草送别",
                                               "将进酒",
                                               "绝句",
                                               "古朗月行",
                                               "梅花",
                                               "赋得古原草送别"};
    EXPECT_EQ(rows.titles, expected);
    ASSERT_EQ(rows.contents.size(), expected.size());
    EXPECT_EQ(rows.contents[3], "墙角数枝梅，凌寒独自开。") << "the first line picks among same-titled poems";
    // The two excerpts are found in different ways. 古朗月行 has a copy whose title says 節選, while
    // 赋得古原草送别 has two copies of one title, and the one with two verses is taken over the one with
    // four. The longer copy stays, at the end of the list.
    EXPECT_EQ(rows.contents[8], "离离原上草，一岁一枯荣。#野火烧不尽，春风吹又生。") << "an excerpt is the short text";
    // Found and missing together account for the 13 canon rows.
    EXPECT_EQ(rows.result.canonFound, 9u);
    // The reports follow the order of the canon table. Each names the first thing that failed: the
    // author, the title, the part number or the opening words.
    const std::vector<std::string> missing = {
        "江南 (汉乐府, 1上): no poem by 汉乐府 in the collection",
        "画 (王安石, 1下): no poem of 王安石 is titled 画",
        "悯农（其三） (李绅, 2上): 悯农 of 李绅 has no part 3",
        "绝句（迟日江山丽） (杜甫, 2上): no 绝句 of 杜甫 begins 迟日江山丽",
    };
    EXPECT_EQ(rows.result.canonMissing, missing);
}

TEST(ListOrderTest, TheSchoolTextComesFirstAndCopiesDifferingInPunctuationAloneAreDropped)
{
    TempDir dir;
    // Seven texts go in and six come out. The two anthology texts of 靜夜思 differ in the mark that
    // ends the first verse, and the one with the full stop is kept. The two rank entries of 江雪 go
    // to its poems in turn, 10 to 萬逕 and 50 to 萬徑, so the second one read is listed first. The 900
    // of the 牀前看月光 text decides where the anthology's text stands.
    const auto rows =
        list({{dir.write("poet.tang.0.json",
                         file({poem("李白", "靜夜思", {"牀前看月光，疑是地上霜。", "舉頭望山月，低頭思故鄉。"}),
                               poem("王維", "雜詩", {"君自故鄉來，應知故鄉事。"}),
                               poem("王維", "雜詩", {"家住孟津河，門對孟津口。"}),
                               poem("柳宗元", "江雪", {"千山鳥飛絕，萬逕人蹤滅。", "孤舟蓑笠翁，獨釣寒江雪。"}),
                               poem("柳宗元", "江雪", {"千山鳥飛絕，萬徑人蹤滅。", "孤舟蓑笠翁，獨釣寒江雪。"})})),
               dir.write("mengxue/tangshisanbaishou.json",
                         anthology({{"李白", "靜夜思", {"床前明月光，疑是地上霜，", "舉頭望明月，低頭思故鄉。"}}})),
               dir.write("mengxue/qianjiashi.json",
                         anthology({{"李白", "靜夜思", {"床前明月光，疑是地上霜。", "舉頭望明月，低頭思故鄉。"}}}))},
              {},
              {dir.write("rank/poet.tang.rank.0.json",
                         file({rank("李白", "靜夜思", 900), rank("王維", "雜詩", 0), rank("王維", "雜詩", 0),
                               rank("柳宗元", "江雪", 10), rank("柳宗元", "江雪", 50)}))}},
             nullptr);

    // The anthology's text where the best ranked of its variants would
    // stand, the others after it; without an anthology, the best ranked.
    const std::vector<std::string> expected = {"床前明月光，疑是地上霜。#举头望明月，低头思故乡。",
                                               "床前看月光，疑是地上霜。#举头望山月，低头思故乡。",
                                               "千山鸟飞绝，万径人踪灭。#孤舟蓑笠翁，独钓寒江雪。",
                                               "千山鸟飞绝，万迳人踪灭。#孤舟蓑笠翁，独钓寒江雪。",
                                               "君自故乡来，应知故乡事。",
                                               "家住孟津河，门对孟津口。"};
    EXPECT_EQ(rows.contents, expected);
    // The flags line up with expected. The two 雜詩 share title and author but hardly a character,
    // so they count as two poems and neither is marked.
    const std::vector<bool> variant = {false, true, false, true, false, false};
    // The loop below indexes both lists, so a difference in size has to end the test here.
    ASSERT_EQ(rows.result.collection.poems.size(), variant.size());
    for (std::size_t k = 0; k < variant.size(); ++k)
        EXPECT_EQ(rows.result.collection.poems[k].variant, variant[k]) << rows.contents[k];
    EXPECT_EQ(rows.result.variants, 2u);
    EXPECT_EQ(rows.result.punctuationCopies, 1u);
}

// first and second are the verses of two poems given the same author and title; variants and
// copies are the counts expected from the import.
struct VariantCase {
    const char* name;
    std::vector<std::string> first, second;
    std::size_t variants, copies;
};

// GoogleTest finds this overload through the namespace of the type and uses it to show the
// parameter, which would otherwise be printed as raw bytes.
void PrintTo(const VariantCase& c, std::ostream* os)
{
    *os << c.name;
}

// Twenty Han characters: three places differ in 15 %, four in 20 %.
const VariantCase kVariantCases[] = {
    {"ThreeOfTwentyDiffer",
     {"千山鳥飛絕，萬徑人蹤滅。", "孤舟蓑笠翁，獨釣寒江雪。"},
     {"千峰鳥飛絕，萬徑人跡滅。", "孤舟蓑笠叟，獨釣寒江雪。"},
     1,
     0},
    {"FourOfTwentyDiffer",
     {"千山鳥飛絕，萬徑人蹤滅。", "孤舟蓑笠翁，獨釣寒江雪。"},
     {"千峰鳥飛絕，萬徑人跡滅。", "孤舟蓑笠叟，獨釣寒山雪。"},
     0,
     0},
    {"PunctuationAlone",
     {"千山鳥飛絕，萬徑人蹤滅。", "孤舟蓑笠翁，獨釣寒江雪。"},
     {"千山鳥飛絕萬徑人蹤滅，", "孤舟蓑笠翁獨釣寒江雪！"},
     0,
     1},
    {"OtherVerseCount",
     {"千山鳥飛絕，萬徑人蹤滅。", "孤舟蓑笠翁，獨釣寒江雪。"},
     {"千山鳥飛絕，萬徑人蹤滅。孤舟蓑笠翁，獨釣寒江雪。"},
     0,
     0},
};

class VariantTest : public ::testing::TestWithParam<VariantCase> {};

// Without ranks, canon or anthology, the texts themselves decide the outcome. Equal characters are
// not enough: in OtherVerseCount they all agree, but one verse against two makes the pair neither
// variant nor copy.
TEST_P(VariantTest, PoemsOfOneTitleAndAuthorAreVariantsWhenFewPlacesDiffer)
{
    TempDir dir;
    const VariantCase& c = GetParam();
    const auto rows = list(
        {{dir.write("poet.tang.0.json", file({poem("柳宗元", "江雪", c.first), poem("柳宗元", "江雪", c.second)}))},
         {}},
        nullptr);
    EXPECT_EQ(rows.result.variants, c.variants);
    EXPECT_EQ(rows.result.punctuationCopies, c.copies);
    // A copy is dropped, while a variant stays in the list: PunctuationAlone leaves one poem and
    // the other cases two.
    EXPECT_EQ(rows.titles.size(), 2 - c.copies);
    EXPECT_EQ(rows.contents.front(), "千山鸟飞绝，万径人踪灭。#孤舟蓑笠翁，独钓寒江雪。")
        << "the first read when none is ranked";
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, VariantTest, ::testing::ValuesIn(kVariantCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListOrderTest, PartsOfASeriesStandTogetherInOrderWhereTheFirstWould)
{
    TempDir dir;
    // The canon title has no part number, so the first line has to choose between the two parts of
    // 惠崇春江晚景二首.
    const ChildrensCanon canon = ChildrensCanon::parse("1\t上\t1\t惠崇春江晚景\t苏轼\t-\t竹外桃花三两枝\n");
    // One part of each ranked series has a rank, and it places the whole series: 行路難 at 900, then
    // 春望 at 500, then 清平調 at 10. The parts are shuffled in the file, so their order in the list
    // must come from the numbers in their titles.
    const auto rows = list(
        {{dir.write(
             "poet.tang.0.json",
             file({poem("李白", "清平調 三", {"名花傾國兩相歡。"}), poem("李白", "行路難三首 二", {"大道如青天。"}),
                   poem("李白", "清平調 一", {"雲想衣裳花想容。"}), poem("杜甫", "春望", {"國破山河在。"}),
                   poem("李白", "清平調 二", {"一枝紅豔露凝香。"}), poem("李白", "行路難三首 一", {"金樽清酒斗十千。"}),
                   poem("蘇軾", "惠崇春江晚景二首  其二", {"兩兩歸鴻欲破群。"}),
                   poem("蘇軾", "惠崇春江晚景二首  其一", {"竹外桃花三兩枝。"}),
                   poem("李白", "行路難三首 三", {"有耳莫洗潁川水。"})}))},
         {},
         {dir.write(
             "rank/poet.tang.rank.0.json",
             file({rank("李白", "清平調 三", 10), rank("李白", "行路難三首 二", 900), rank("杜甫", "春望", 500)}))}},
        &canon);
    // The canon's part keeps its place; the series stand where their best
    // ranked part would, in the order of their parts.
    const std::vector<std::string> expected = {"惠崇春江晚景二首  其一",
                                               "行路难三首 一",
                                               "行路难三首 二",
                                               "行路难三首 三",
                                               "春望",
                                               "清平调 一",
                                               "清平调 二",
                                               "清平调 三",
                                               "惠崇春江晚景二首  其二"};
    // 惠崇春江晚景 其二 comes last, apart from 其一: the canon moves the part it names and not the series,
    // and 其二 has no rank.
    EXPECT_EQ(rows.titles, expected);
}

TEST(ListOrderTest, CanonPoemsCarryOurTextsWhereTheCollectionsTextIsTheOneTranslated)
{
    TempDir dir;
    ChildrensCanon canon = ChildrensCanon::parse("1\t上\t1\t春晓\t孟浩然\t-\t-\n1\t上\t2\t静夜思\t李白\t-\t-\n");
    // Each text gives title, author, verses, translation and notes; the second list holds the
    // lives of the poets. The verses say which wording the translation was made for, and the
    // import compares them with the collection's text.
    canon.addTexts({{"春晓", "孟浩然", {"春眠不觉晓，处处闻啼鸟。"}, {"春天睡得香。"}, {"晓：天亮。", "闻：听见。"}},
                    {"静夜思", "李白", {"床前明月光，疑是地上霜。"}, {"月光照在床前。"}, {"疑：好像。"}}},
                   {{"孟浩然", "孟浩然是唐朝诗人。"}, {"李白", "李白是唐朝诗人。"}});
    // 春曉 matches the verses given above once it is simplified. 靜夜思 reads 看月光 where the translated
    // text has 明月光, so it must not receive that translation. The author file has a life for 李白
    // alone.
    const auto rows =
        list({{dir.write("poet.tang.0.json", file({poem("孟浩然", "春曉", {"春眠不覺曉，處處聞啼鳥。"}),
                                                   poem("李白", "靜夜思", {"牀前看月光，疑是地上霜。"})}))},
              {dir.write("authors.tang.json", R"([{"name": "李白", "desc": "字太白。"}])")}},
             &canon);
    const auto& poems = rows.result.collection.poems;
    ASSERT_EQ(poems.size(), 2u);
    EXPECT_EQ(poems[0].translation, "春天睡得香。");
    // The separate notes are joined with nothing between them.
    EXPECT_EQ(poems[0].notes, "晓：天亮。闻：听见。");
    EXPECT_EQ(poems[1].translation, "") << "written for another text of the poem";
    // The poem still keeps its place in the canon; only the texts are held back, and the report
    // gives grade and term so that the row can be found.
    const std::vector<std::string> left = {"静夜思 (李白, 1上): the collection's text is not the one translated"};
    EXPECT_EQ(rows.result.canonTextsLeft, left);
    // Looked up by name, so the order of the authors doesn't matter. An author missing from the
    // collection gives an empty string here and fails the comparison.
    std::map<std::string, std::string> lives;
    for (const Author& a : rows.result.collection.authors) lives[a.name] = a.biography;
    EXPECT_EQ(lives["孟浩然"], "孟浩然是唐朝诗人。") << "a poet the collection has no life of";
    EXPECT_EQ(lives["李白"], "字太白。") << "the collection's own life stays";
}

// The repository's layouts, read file by file: json/ (or 全唐诗/) for the
// Tang poems and their 唐诗三百首, mengxue/ (or 蒙学/) for the primers.
struct RepositoryLayout {
    const char* name;
    const char* tang;
    const char* primers;
};

void PrintTo(const RepositoryLayout& l, std::ostream* os)
{
    *os << l.name;
}

const RepositoryLayout kRepositoryLayouts[] = {{"Older", "json", "mengxue"}, {"Newer", "全唐诗", "蒙学"}};

class RepositoryLayoutTest : public ::testing::TestWithParam<RepositoryLayout> {};

// Runs the importer as a program, so this also covers the command line, the canon file, the stored
// ids and the messages.
TEST_P(RepositoryLayoutTest, ListsTheCanonThenEachAnthologyAndReportsWhatIsMissing)
{
    TempDir dir;
    const std::string tang = GetParam().tang, primers = GetParam().primers;
    const auto poems =
        dir.write(tang + "/poet.tang.0.json",
                  file({poem("杜甫", "春望", {"國破山河在，城春草木深。"}),
                        poem("李白", "靜夜思", {"牀前看月光，疑是地上霜。", "舉頭望山月，低頭思故鄉。"}),
                        poem("孟浩然", "春曉", {"春眠不覺曉，處處聞啼鳥。", "夜來風雨聲，花落知多少。"})}));
    // The same 春望 as in the poem file, so it must be listed once, at the anthology's place.
    const auto tang300 =
        dir.write(tang + "/唐诗三百首.json", file({poem("杜甫", "春望", {"國破山河在，城春草木深。"})}));
    // The authors here carry their dynasty in front. （唐）李白 has to be recognised as 李白, or the
    // canon and the older 靜夜思 would not meet this text.
    const auto qianjia =
        dir.write(primers + "/qianjiashi.json",
                  anthology({{"（唐）李白", "靜夜思", {"床前明月光，疑是地上霜。", "舉頭望明月，低頭思故鄉。"}},
                             {"（唐）王維", "相思", {"紅豆生南國，春來發幾枝。"}}}));
    // 唐寅 has no poem in the sources, so the third row must end up as a message and not as a failed
    // run.
    const auto canon = dir.write("canon.tsv",
                                 "1\t下\t1\t春晓\t孟浩然\t-\t-\n1\t下\t2\t静夜思\t李白\t-\t-\n"
                                 "1\t下\t3\t画鸡\t唐寅\t-\t-\n");
    const auto db = dir.path() / "gushici.db";
    const auto run = testing::runImporter({"--db", db, "--chinese-poetry", poems, tang300, qianjia, "--canon", canon},
                                          dir.path() / "errors.txt");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    // The ids are given in list order, so sorting by id returns the list.
    const auto rows = testing::query(db, "select d_title, d_content from t_shici order by id");
    std::vector<std::string> titles;
    for (const auto& row : rows) titles.push_back(row.at("d_title"));
    // The two canon poems, then 相思 from 千家诗, then 春望 from 唐诗三百首, then the older 静夜思. 千家诗 comes
    // first although its file is named last on the command line.
    const std::vector<std::string> expected = {"春晓", "静夜思", "相思", "春望", "静夜思"};
    EXPECT_EQ(titles, expected);
    ASSERT_EQ(rows.size(), expected.size());
    EXPECT_EQ(rows[1].at("d_content"), "床前明月光，疑是地上霜。#举头望明月，低头思故乡。");
    // Ids count from 1, so 5 is the last poem of the list above.
    EXPECT_EQ(testing::query(db, "select fk_shici_id from t_variant"),
              (std::vector<testing::Row>{{{"fk_shici_id", "5"}}}))
        << "the older text of 静夜思 is marked a variant";
    // These reports are written to the error stream even though the run succeeds.
    for (const char* line :
         {"canon: 2 of 3 found first", "canon not found: 画鸡 (唐寅, 1下): no poem by 唐寅 in the collection",
          "1 variants listed after the school text"})
        EXPECT_NE(run.errors.find(line), std::string::npos) << line << "\n" << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Layouts, RepositoryLayoutTest, ::testing::ValuesIn(kRepositoryLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace versolark::content
