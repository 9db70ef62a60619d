#include "data/PinyinAlignment.h"

#include <gtest/gtest.h>

namespace {

using pinyin_alignment::alignLine;
using pinyin_alignment::alignLines;
using pinyin_alignment::RubyCell;

// "字:音" per cell, blank between cells; "-" for no pinyin.
std::string render(const std::optional<std::vector<RubyCell>>& cells)
{
    if (!cells) return "-";
    std::string out;
    for (const RubyCell& cell : *cells) out += (out.empty() ? "" : " ") + cell.character + ":" + cell.syllable;
    return out;
}

struct LineCase {
    const char* text;
    const char* pinyin;
    const char* expected;
};

class AlignLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(AlignLineTest, GivesEachHanCharacterItsSyllable)
{
    EXPECT_EQ(render(alignLine(GetParam().text, GetParam().pinyin)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AlignLineTest,
                         testing::Values(
                             // Punctuation in the text has no syllable; in the pinyin it is skipped.
                             LineCase{"床前，霜。", "chuáng qián, shuāng.", "床:chuáng 前:qián ，: 霜:shuāng 。:"},
                             // Punctuation standing alone or Chinese punctuation in the pinyin.
                             LineCase{"重阳", "chóng ，yáng 。", "重:chóng 阳:yáng"},
                             LineCase{"一骑", "yí jì!", "一:yí 骑:jì"},
                             // A Latin letter or digit in the text is no Han character.
                             LineCase{"A字3", "zì", "A: 字:zì 3:"},
                             // One syllable too few or too many: no pinyin rather than a shifted one.
                             LineCase{"床前明", "chuáng qián", "-"}, LineCase{"床前", "chuáng qián míng", "-"},
                             // Empty texts align; a text of Han characters without pinyin does not.
                             LineCase{"", "", ""}, LineCase{"床", "", "-"}, LineCase{"床", ", .", "-"},
                             // Broken UTF-8 is kept as non-Han bytes.
                             LineCase{"\xE5\xBA", "", "\xE5: \xBA:"}));

TEST(AlignLinesTest, AlignsLineByLineAndDropsOnlyTheLineThatDoesNotAlign)
{
    const auto lines = alignLines("床前明月光，疑是地上霜。#举头望明月，低头思故乡。",
                                  "chuáng qián míng yuè guāng, yí shì dì shàng shuāng.#jǔ tóu wàng míng yuè, dī tóu");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 12u);
    EXPECT_EQ(lines[0][4].syllable, "guāng");
    EXPECT_EQ(lines[0][5].syllable, "");
    EXPECT_EQ(lines[0][6].syllable, "yí");
    ASSERT_EQ(lines[1].size(), 12u);
    for (const RubyCell& cell : lines[1]) EXPECT_EQ(cell.syllable, "");
    EXPECT_EQ(lines[1][0].character, "举");
}

TEST(AlignLinesTest, AnotherNumberOfLinesGivesNoPinyin)
{
    const auto lines = alignLines("床前#明月", "chuáng qián míng yuè");
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        for (const RubyCell& cell : line) EXPECT_EQ(cell.syllable, "");
}

}  // namespace
