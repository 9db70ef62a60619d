/*
 * Checks the paging arithmetic of Page without any screen: from a page number, a record total, a
 * page size and a window size it derives the page count, the first record's offset, the
 * neighbouring pages and the range of page links. The constructor computes these at once; after
 * setters, calcuate has to be called to bring them up to date.
 */
#include "pinyin/Page.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Expected {
    int pageCount, pageRecordNo, next, prev, scopeStart, scopeLast;
};

// First is 1 and last equals the page count in all cases, even with no pages, so Expected has no
// fields for them.
void expectPage(const Page& page, const Expected& e, const char* what)
{
    EXPECT_EQ(page.getPageCount(), e.pageCount) << what;
    EXPECT_EQ(page.getFirst(), 1) << what;
    EXPECT_EQ(page.getLast(), e.pageCount) << what;
    EXPECT_EQ(page.getPageRecordNo(), e.pageRecordNo) << what;
    EXPECT_EQ(page.getNext(), e.next) << what;
    EXPECT_EQ(page.getPrev(), e.prev) << what;
    EXPECT_EQ(page.getScopeStart(), e.scopeStart) << what;
    EXPECT_EQ(page.getScopeLast(), e.scopeLast) << what;
}

// Page 7 of 100 records by 4: 100 / 4 gives 25 pages, the offset is (7 - 1) * 4 = 24, and the
// window runs from 7 - 5 = 2 to 2 + 10 = 12. Its last page is the start plus the window size, so
// it spans one page more than that size. Page 24 would reach past 25, so the window ends at 25 and
// starts at 15. For the odd size 5, half is rounded down: 5 - 2 = 3, up to 8.
TEST(PageTest, DerivesPagesNeighboursAndWindow)
{
    const struct {
        const char* what;
        int page, recordCount, pageRecordCount, scopeSize;
        Expected expected;
    } cases[] = {
        {"inside a long list", 7, 100, 4, 10, {25, 24, 8, 6, 2, 12}},
        {"near the end the window moves back", 24, 100, 4, 10, {25, 92, 25, 23, 15, 25}},
        {"the last page", 25, 100, 4, 10, {25, 96, 25, 24, 15, 25}},
        {"the three pinyin types", 1, 3, 3, 10, {1, 0, 1, 1, 1, 1}},
        {"no records", 1, 0, 4, 10, {0, 0, 0, 1, 1, 0}},
        {"a part-filled last page", 2, 9, 4, 10, {3, 4, 3, 1, 1, 3}},
        {"an odd window", 5, 100, 4, 5, {25, 16, 6, 4, 3, 8}},
    };
    for (const auto& c : cases)
        expectPage(Page(c.page, c.recordCount, c.pageRecordCount, c.scopeSize), c.expected, c.what);
}

TEST(PageTest, TwoArgumentFormShowsFourRecordsAPageInAWindowOfTen)
{
    const Page page(7, 100);
    EXPECT_EQ(page.getPageRecordCount(), 4);
    EXPECT_EQ(page.getScopeSize(), 10);
    EXPECT_EQ(page.getCurentPageNo(), 7);
    EXPECT_EQ(page.getRecordCount(), 100);
    expectPage(page, {25, 24, 8, 6, 2, 12}, "page 7 of 100");
}

TEST(PageTest, SettersStoreAndCalcuateRecomputes)
{
    Page page(1, 3, 3, 10);
    page.setCurentPageNo(2);
    page.setRecordCount(9);
    page.setPageRecordCount(4);
    page.setNext(42);
    EXPECT_EQ(page.getCurentPageNo(), 2);
    // The stored 42 stays until calcuate replaces it with 3, the page after 2.
    EXPECT_EQ(page.getNext(), 42);
    EXPECT_EQ(page.getPageCount(), 1) << "a setter computes nothing";
    page.calcuate();
    expectPage(page, {3, 4, 3, 1, 1, 3}, "after calcuate");

    const struct {
        void (Page::*set)(int);
        int (Page::*get)() const;
    } fields[] = {
        {&Page::setCurentPageNo, &Page::getCurentPageNo},
        {&Page::setPageRecordCount, &Page::getPageRecordCount},
        {&Page::setRecordCount, &Page::getRecordCount},
        {&Page::setScopeSize, &Page::getScopeSize},
        {&Page::setPageCount, &Page::getPageCount},
        {&Page::setPageRecordNo, &Page::getPageRecordNo},
        {&Page::setFirst, &Page::getFirst},
        {&Page::setLast, &Page::getLast},
        {&Page::setNext, &Page::getNext},
        {&Page::setPrev, &Page::getPrev},
        {&Page::setScopeStart, &Page::getScopeStart},
        {&Page::setScopeLast, &Page::getScopeLast},
    };
    int value = 100;
    // All twelve setters run before any getter, with the distinct values 101 to 112, so a setter
    // that touched another field would be caught.
    for (const auto& field : fields) (page.*field.set)(++value);
    value = 100;
    for (const auto& field : fields) EXPECT_EQ((page.*field.get)(), ++value);
}

TEST(PageTest, NoRecordsAPageGiveNoPagesAndExtremePagesDoNotOverflow)
{
    // A page size of zero must not reach the division; the result is the same as for an empty
    // list.
    expectPage(Page(1, 9, 0, 10), {0, 0, 0, 1, 1, 0}, "zero records a page");
    // One record a page gives INT_MAX pages. The next page would be INT_MAX + 1, which an int
    // cannot hold, so it stays at the last page.
    const Page last(INT_MAX, INT_MAX, 1, 10);
    EXPECT_EQ(last.getPageCount(), INT_MAX);
    EXPECT_EQ(last.getNext(), INT_MAX);
    EXPECT_EQ(last.getPrev(), INT_MAX - 1);
    EXPECT_EQ(last.getPageRecordNo(), INT_MAX - 1);
    EXPECT_EQ(Page(INT_MAX, 100, 4, 10).getPageRecordNo(), INT_MAX) << "pinned, not wrapped";
}

}  // namespace
