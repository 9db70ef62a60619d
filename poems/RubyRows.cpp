#include "poems/RubyRows.h"

#include <algorithm>
#include <iterator>

namespace ruby_rows {

namespace {

bool closing(const Cell& cell)
{
    return cell.punctuation && !cell.opening;
}
bool opening(const Cell& cell)
{
    return cell.punctuation && cell.opening;
}

// A row may end before cell `at` only where `at` does not close what is
// before it and the cell before does not open what follows.
bool allowed(const std::vector<Cell>& cells, std::size_t at)
{
    return !closing(cells[at]) && !opening(cells[at - 1]);
}

// A place a reader expects a break: after a closing mark (a couplet breaks
// between its halves) or before an opening one.
bool natural(const std::vector<Cell>& cells, std::size_t at)
{
    return allowed(cells, at) && (closing(cells[at - 1]) || opening(cells[at]));
}

// Where a full row breaks before cell `next`: at its last natural break when
// it has one and the cells it moves fit a row with `next`, else before `next`
// (so an opening mark that cannot move with `next` stays: no row grows past
// the width).
std::size_t breakPoint(const std::vector<Cell>& cells, const Row& row, std::size_t next, float maxWidth)
{
    float moved = cells[next].width;
    for (std::size_t i = next; i-- > row.first + 1;) {
        moved += cells[i].width;
        if (moved > maxWidth) break;
        if (natural(cells, i)) return i;
    }
    return next;
}

}  // namespace

bool isOpeningMark(char32_t c)
{
    static constexpr char32_t kOpening[] = {
        U'(',      U'[',      U'{',      U'\u00AB', U'\u2018', U'\u201A', U'\u201C', U'\u201E',
        U'\u2039', U'\u3008', U'\u300A', U'\u300C', U'\u300E', U'\u3010', U'\u3014', U'\u3016',
        U'\u3018', U'\u301A', U'\u301D', U'\uFF08', U'\uFF3B', U'\uFF5B', U'\uFF5F',
    };
    return std::find(std::begin(kOpening), std::end(kOpening), c) != std::end(kOpening);
}

std::vector<Row> wrap(const std::vector<Cell>& cells, float maxWidth)
{
    std::vector<Row> rows(1);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Row& row = rows.back();
        const bool fits = row.count == 0 || row.width + cells[i].width <= maxWidth;
        if (!fits && !closing(cells[i])) {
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
