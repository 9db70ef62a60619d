// Breaks a line of ruby cells (a character with its syllable over it) into
// rows no wider than the text's width. Breaks fall between cells; a closing
// mark (a comma, a full stop, a closing quote or bracket) never starts a row
// but stays at the end of the row before it, and an opening quote or bracket
// never ends a row but goes to the next with what it opens.
#pragma once

#include <cstddef>
#include <vector>

namespace ruby_rows {

struct Cell {
    float width = 0;
    bool punctuation = false;
    // Of punctuation: an opening quote or bracket (“ 「 『 （ 《 ‘ …).
    bool opening = false;
};

struct Row {
    std::size_t first = 0, count = 0;
    float width = 0;
};

// Whether a code point opens a quote or a bracket, so a row breaks before it.
bool isOpeningMark(char32_t c);

// A line without cells gives one empty row, so an empty line keeps its place.
std::vector<Row> wrap(const std::vector<Cell>& cells, float maxWidth);

}  // namespace ruby_rows
