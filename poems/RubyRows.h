// Breaks a line of ruby cells (a character with its syllable over it) into
// rows no wider than the text's width. Breaks fall between cells; a mark of
// punctuation never starts a row but stays at the end of the row before it.
#pragma once

#include <cstddef>
#include <vector>

namespace ruby_rows {

struct Cell {
    float width = 0;
    bool punctuation = false;
};

struct Row {
    std::size_t first = 0, count = 0;
    float width = 0;
};

// A line without cells gives one empty row, so an empty line keeps its place.
std::vector<Row> wrap(const std::vector<Cell>& cells, float maxWidth);

}  // namespace ruby_rows
