#include "poems/RubyRows.h"

namespace ruby_rows {

namespace {

// Where a full row breaks before cell `next`: after its last punctuation
// when it has some (a couplet breaks between its halves) and the cells it
// moves fit a row with `next`, else before `next`.
std::size_t breakPoint(const std::vector<Cell>& cells, const Row& row, std::size_t next, float maxWidth)
{
    float moved = cells[next].width;
    for (std::size_t i = next; i-- > row.first + 1;) {
        moved += cells[i].width;
        if (moved > maxWidth) break;
        if (cells[i - 1].punctuation) return i;
    }
    return next;
}

}  // namespace

std::vector<Row> wrap(const std::vector<Cell>& cells, float maxWidth)
{
    std::vector<Row> rows(1);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Row& row = rows.back();
        const bool fits = row.count == 0 || row.width + cells[i].width <= maxWidth;
        if (!fits && !cells[i].punctuation) {
            const std::size_t split = breakPoint(cells, row, i, maxWidth);
            Row next{split, 0, 0};
            for (std::size_t k = split; k < i; ++k) {
                row.width -= cells[k].width;
                next.width += cells[k].width;
            }
            row.count = split - row.first;
            next.count = i - split;
            rows.push_back(next);
        }
        rows.back().count += 1;
        rows.back().width += cells[i].width;
    }
    return rows;
}

}  // namespace ruby_rows
