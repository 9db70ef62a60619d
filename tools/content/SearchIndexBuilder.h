// Builds the search indexes of a content database (data/ContentSearchIndex.h)
// over its finished t_shici and t_author rows: the author index, the
// character and pair FTS tables, the row counts, the stamp of what they were built from and the
// triggers that mark them stale on any later change. Depends on SQLite.
#pragma once

struct sqlite3;

namespace versolark::content {

// Runs inside the import's transaction; throws ContentError on failure.
void buildSearchIndexes(sqlite3* db);

}  // namespace versolark::content
