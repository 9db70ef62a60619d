// Builds the search indexes of a content database (data/ContentSearchIndex.h)
// over its finished t_shici and t_author rows: the author index, the
// character and pair FTS tables, the marks along their dense tokens'
// matches, the row counts, the stamp of what they were built from and the
// triggers that mark them stale on any later change. Depends on SQLite.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/ContentSearchIndex.h"

struct sqlite3;

namespace versolark::content {

// What the FTS tables hold of one poem, its title and its text, the rare
// pairs in their buckets' tokens (none: every pair its own). Pure, so the
// importer runs it on its worker threads.
std::string searchTokens(std::string_view title, std::string_view content,
                         const content_search_index::PairBucketing* bucketing = nullptr);

// One row of the marks table (content_search_index::kMarksTable).
struct SearchMark {
    std::string table, token;
    long long position = 0, rowid = 0;
};

// The dense tokens of `table` (those marked), in term order, and the marks
// of some of them. Both only read `db`: on connections of their own to the
// finished table, several threads walk the long lists at once. Throw
// ContentError.
std::vector<std::string> denseTokens(sqlite3* db, const content_search_index::FtsTable& table);
std::vector<SearchMark> searchMarks(sqlite3* db, const content_search_index::FtsTable& table,
                                    const std::vector<std::string>& tokens);

// Runs inside the import's transaction; throws ContentError on failure. The
// FTS tables whose rowids are poem ids (no order table) are there already,
// holding searchTokens of every poem, and `poemTableMarks` are their
// searchMarks: the importer fills and walks them on its worker threads,
// with the same rare pairs in buckets as `bucketing` puts the others.
void buildSearchIndexes(sqlite3* db, const std::vector<SearchMark>& poemTableMarks,
                        const content_search_index::PairBucketing& bucketing);

}  // namespace versolark::content
