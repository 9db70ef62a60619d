#include "poems/RubyRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "c" a character cell of width 10, "p" a punctuation cell of width 10; the
// rows as their cells, separated by "|".
std::string rowsOf(const std::string& cells, float maxWidth)
{
    std::vector<ruby_rows::Cell> parsed;
    for (char c : cells) parsed.push_back({10, c == 'p'});
    std::string out;
    for (const ruby_rows::Row& row : ruby_rows::wrap(parsed, maxWidth)) {
        if (!out.empty()) out += "|";
        out += cells.substr(row.first, row.count);
        EXPECT_FLOAT_EQ(row.width, 10.0f * row.count);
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
                                         Case{"cc", 5, "c|c"}));

}  // namespace
