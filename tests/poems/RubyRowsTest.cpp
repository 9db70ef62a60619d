#include "poems/RubyRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "c" a character cell of width 10, "p" a closing mark of width 10, "q" a
// narrow closing mark of width 5, "o" an opening quote or bracket of width
// 10; the rows as their cells, separated by "|".
std::string rowsOf(const std::string& cells, float maxWidth)
{
    std::vector<ruby_rows::Cell> parsed;
    for (char c : cells) parsed.push_back({c == 'q' ? 5.0f : 10.0f, c != 'c', c == 'o'});
    std::string out;
    for (const ruby_rows::Row& row : ruby_rows::wrap(parsed, maxWidth)) {
        if (!out.empty()) out += "|";
        out += cells.substr(row.first, row.count);
        float width = 0;
        for (std::size_t i = row.first; i < row.first + row.count; ++i) width += parsed[i].width;
        EXPECT_FLOAT_EQ(row.width, width);
        // Only a closing mark may hang past the width.
        const bool hangs = row.count > 1 && parsed[row.first + row.count - 1].punctuation &&
                           !parsed[row.first + row.count - 1].opening;
        if (row.count > 1 && !hangs) {
            EXPECT_LE(row.width, maxWidth) << out;
        }
    }
    return out;
}

struct Case {
    const char* cells;
    float maxWidth;
    const char* rows;
};

class RubyRowsTest : public testing::TestWithParam<Case> {};

TEST_P(RubyRowsTest, BreaksBetweenCells)
{
    EXPECT_EQ(rowsOf(GetParam().cells, GetParam().maxWidth), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, RubyRowsTest,
                         testing::Values(Case{"", 50, ""}, Case{"cccccpcccccp", 120, "cccccpcccccp"},
                                         // A full couplet breaks between its halves.
                                         Case{"cccccpcccccp", 100, "cccccp|cccccp"},
                                         // Punctuation past the width stays on its row.
                                         Case{"ccccp", 40, "ccccp"},
                                         // Without punctuation to break after, the row breaks where it is full.
                                         Case{"ccccccc", 30, "ccc|ccc|c"},
                                         // A cell wider than the width gets a row of its own.
                                         Case{"cc", 5, "c|c"},
                                         // A break after punctuation that would leave the next row too wide
                                         // is not taken.
                                         Case{"qcccc", 35, "qccc|c"}, Case{"cqcccc", 35, "cq|ccc|c"},
                                         // An opening mark goes to the next row with what it opens.
                                         Case{"ccocc", 30, "cc|occ"}, Case{"ccccocc", 40, "cccc|occ"},
                                         // A break before an opening mark is taken as one after a closing.
                                         Case{"cccccocc", 60, "ccccc|occ"}, Case{"ccpocc", 40, "ccp|occ"},
                                         // Nor do two opening marks part, nor two closing ones.
                                         Case{"cooc", 30, "c|ooc"}, Case{"ccppcc", 40, "ccpp|cc"},
                                         // Nor does an opening mark part from what it opens.
                                         Case{"occcocc", 40, "occc|occ"},
                                         // An opening mark that would not fit a row with the next cell stays.
                                         Case{"qoc", 15, "qo|c"}));

struct Mark {
    char32_t character;
    bool opening;
};

class OpeningMarkTest : public testing::TestWithParam<Mark> {};

TEST_P(OpeningMarkTest, OpensQuotesAndBrackets)
{
    EXPECT_EQ(ruby_rows::isOpeningMark(GetParam().character), GetParam().opening);
}

INSTANTIATE_TEST_SUITE_P(Marks, OpeningMarkTest,
                         testing::Values(Mark{U'“', true}, Mark{U'‘', true}, Mark{U'「', true}, Mark{U'『', true},
                                         Mark{U'（', true}, Mark{U'《', true}, Mark{U'〈', true}, Mark{U'【', true},
                                         Mark{U'(', true}, Mark{U'”', false}, Mark{U'’', false}, Mark{U'」', false},
                                         Mark{U'』', false}, Mark{U'）', false}, Mark{U'》', false}, Mark{U'，', false},
                                         Mark{U'。', false}, Mark{U'、', false}, Mark{U'！', false}, Mark{U'：', false},
                                         Mark{U'鹅', false}));

}  // namespace
