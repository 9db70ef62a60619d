// Pagination arithmetic: from the current page, the records per page, the
// record count and the width of the window of page numbers, the page count,
// the first record of the page, the next and previous pages and the window.
// A plain value: setters store and compute nothing; calcuate() recomputes.
#pragma once

class Page {
public:
    Page(int curentPageNo, int recordCount, int pageRecordCount, int scopeSize);
    // Four records a page, a window of ten pages.
    Page(int curentPageNo, int recordCount);

    // Recomputes every derived field from the four inputs.
    void calcuate();

    int getCurentPageNo() const { return curentPageNo; }
    void setCurentPageNo(int value) { curentPageNo = value; }
    int getPageRecordCount() const { return pageRecordCount; }
    void setPageRecordCount(int value) { pageRecordCount = value; }
    int getRecordCount() const { return recordCount; }
    void setRecordCount(int value) { recordCount = value; }
    int getScopeSize() const { return scopeSize; }
    void setScopeSize(int value) { scopeSize = value; }
    int getPageCount() const { return pageCount; }
    void setPageCount(int value) { pageCount = value; }
    int getPageRecordNo() const { return pageRecordNo; }
    void setPageRecordNo(int value) { pageRecordNo = value; }
    int getFirst() const { return first; }
    void setFirst(int value) { first = value; }
    int getLast() const { return last; }
    void setLast(int value) { last = value; }
    int getNext() const { return next; }
    void setNext(int value) { next = value; }
    int getPrev() const { return prev; }
    void setPrev(int value) { prev = value; }
    int getScopeStart() const { return scopeStart; }
    void setScopeStart(int value) { scopeStart = value; }
    int getScopeLast() const { return scopeLast; }
    void setScopeLast(int value) { scopeLast = value; }

private:
    int curentPageNo;
    int pageRecordCount;
    int recordCount;
    int scopeSize;
    int pageCount;
    int pageRecordNo;
    int first;
    int last;
    int next;
    int prev;
    int scopeStart;
    int scopeLast;
};
