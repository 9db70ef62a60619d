#include "pinyin/Page.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {
// The sums below are taken in 64 bits and pinned to the int range, so that
// extreme inputs give extreme pages instead of overflowing.
int pinned(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// Records over records a page, rounded up; no pages without records a page.
int pagesFor(int recordCount, int pageRecordCount)
{
    if (pageRecordCount <= 0) return 0;
    return static_cast<int>(std::ceil(static_cast<double>(recordCount) / pageRecordCount));
}
}  // namespace

Page::Page(int curentPageNo, int recordCount, int pageRecordCount, int scopeSize)
    : curentPageNo(curentPageNo), pageRecordCount(pageRecordCount), recordCount(recordCount), scopeSize(scopeSize)
{
    calcuate();
}

Page::Page(int curentPageNo, int recordCount) : Page(curentPageNo, recordCount, 4, 10) {}

void Page::calcuate()
{
    const std::int64_t page = curentPageNo;
    pageCount = pagesFor(recordCount, pageRecordCount);
    first = 1;
    last = pageCount;
    pageRecordNo = pinned(std::int64_t{pageRecordCount} * (page - 1));
    next = page + 1 < pageCount ? pinned(page + 1) : pageCount;
    prev = page - 1 > 1 ? pinned(page - 1) : 1;
    scopeStart = pinned(std::max<std::int64_t>(page - scopeSize / 2, 1));
    const std::int64_t windowEnd = std::int64_t{scopeStart} + scopeSize;
    scopeLast = windowEnd < pageCount ? pinned(windowEnd) : pageCount;
    if (std::int64_t{scopeLast} - scopeStart < scopeSize)
        scopeStart = pinned(std::max<std::int64_t>(std::int64_t{scopeLast} - scopeSize, 1));
}
