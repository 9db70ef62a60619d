#include "poems/RubyRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "c" a character cell of width 10, "p" a punctuation cell of width 10, "q"
// a narrow punctuation cell of width 5; the rows as their cells, separated
// by "|".
std::string rowsOf(const std::string& cells, float maxWidth)
{
    std::vector<ruby_rows::Cell> parsed;
    for (char c : cells) parsed.push_back({c == 'q' ? 5.0f : 10.0f, c != 'c'});
    std::string out;
    for (const ruby_rows::Row& row : ruby_rows::wrap(parsed, maxWidth)) {
        if (!out.empty()) out += "|";
        out += cells.substr(row.first, row.count);
        float width = 0;
        for (std::size_t i = row.first; i < row.first + row.count; ++i) width += parsed[i].width;
        EXPECT_FLOAT_EQ(row.width, width);
        if (row.count > 1 && !parsed[row.first + row.count - 1].punctuation) {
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
                                         Case{"qcccc", 35, "qccc|c"}, Case{"cqcccc", 35, "cq|ccc|c"}));

}  // namespace
