// Builds the search indexes of a content database (data/ContentSearchIndex.h)
// over its finished t_shici and t_author rows: the author index, the
// character and pair FTS tables, the marks along their dense tokens'
// matches, the row counts, the stamp of what they were built from and the
// triggers that mark them stale on any later change. Depends on SQLite.
#pragma once

#include <string>
#include <string_view>

#include "data/ContentSearchIndex.h"

struct sqlite3;

namespace versolark::content {

// What the FTS table `table` holds of one poem's text in its column. Pure,
// so the importer runs it on its worker threads.
std::string searchTokens(const content_search_index::FtsTable& table, std::string_view text);

// Runs inside the import's transaction; throws ContentError on failure. With
// `poemTablesFilled` the FTS tables whose rowids are poem ids (no order
// table) are there already, holding searchTokens of every poem: the
// importer fills them while it writes the poems.
void buildSearchIndexes(sqlite3* db, bool poemTablesFilled = false);

}  // namespace versolark::content
