// How the public collection's titles name a series, its parts and a poem.
#include <gtest/gtest.h>

#include "tools/content/PoemTitle.h"

namespace versolark::content {
namespace {

// Checks titles through two steps in a row: splitPart cuts a title into series and part, and
// poemName then shortens that series, not the full title. The numerals are tested on their own
// through chineseNumber.
struct TitleCase {
    const char* title;
    const char* series;
    int part;
    const char* name;  // of the series
};

// Part 0 means that no part was found. 行路难三首 三 gives the series 行路难三首 and part 3, and the name
// then drops 三首. 一二 is not a numeral, so that title stays whole.
const TitleCase kTitles[] = {
    {"清平调 一", "清平调", 1, "清平调"},
    {"行路难三首 三", "行路难三首", 3, "行路难"},
    {"惠崇春江晚景二首  其一", "惠崇春江晚景二首", 1, "惠崇春江晚景"},
    {"悯农（之二）", "悯农", 2, "悯农"},
    {"采莲曲(其一)", "采莲曲", 1, "采莲曲"},
    {"杂诗三首·其二", "杂诗三首", 2, "杂诗"},
    {"春夜二首其一", "春夜二首", 1, "春夜"},
    {"玉台体十二首 十一", "玉台体十二首", 11, "玉台体"},
    {"古朗月行（节选）", "古朗月行（节选）", 0, "古朗月行"},
    {"静夜思", "静夜思", 0, "静夜思"},
    {"一", "一", 0, "一"},
    {"三绝句", "三绝句", 0, "三绝句"},
    {"十首", "十首", 0, "十首"},
    {"曲江对酒·其二十", "曲江对酒", 20, "曲江对酒"},
    {"雨 一二", "雨 一二", 0, "雨 一二"},
};

TEST(PoemTitleTest, TitlesSplitIntoSeriesPartAndName)
{
    for (const TitleCase& c : kTitles) {
        const TitlePart split = splitPart(c.title);
        EXPECT_EQ(split.series, c.series) << c.title;
        EXPECT_EQ(split.part, c.part) << c.title;
        EXPECT_EQ(poemName(split.series), c.name) << c.title;
    }
}

TEST(PoemTitleTest, ChineseNumeralsUpToNinetyNine)
{
    // 二十三 is 2 × 10 + 3, and 十 alone is 10. Text outside this pattern gives 0.
    const std::pair<const char*, int> numbers[] = {
        {"一", 1}, {"九", 9}, {"十", 10},  {"十一", 11}, {"二十", 20}, {"二十三", 23}, {"九十九", 99},
        {"", 0},   {"零", 0}, {"十十", 0}, {"一二", 0},  {"百", 0},    {"2", 0}};
    for (const auto& [text, value] : numbers) EXPECT_EQ(chineseNumber(text), value) << text;
}

}  // namespace
}  // namespace versolark::content
