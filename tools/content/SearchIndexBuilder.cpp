#include "tools/content/SearchIndexBuilder.h"

#include <sqlite3.h>

#include <string>

#include "data/ContentSearchIndex.h"
#include "tools/content/ContentError.h"

namespace versolark::content {
namespace {

namespace index = content_search_index;

void exec(sqlite3* db, const std::string& sql)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw ContentError(std::string("search index: ") + sqlite3_errmsg(db));
}

// search_char_tokens(text): the character tokens of a text, for filling the
// character table from SQL.
void charTokensFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const std::string tokens = index::charTokens(
        text ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(values[0]))) : std::string_view());
    sqlite3_result_text(context, tokens.data(), static_cast<int>(tokens.size()), SQLITE_TRANSIENT);
}

// Each FTS table holds one row per poem of its order: the count is read
// from the source the rows came from, never from the table's internals.
void recordRowCounts(sqlite3* db)
{
    exec(db, index::kRowsTableSql);
    for (const index::FtsTable& table : index::kFtsTables)
        exec(db, std::string("INSERT INTO ") + index::kRowsTable + " VALUES ('" + table.name +
                     "', (SELECT count(*) FROM " + (table.order ? table.order : "t_shici") + "))");
}

void fillTables(sqlite3* db)
{
    if (sqlite3_create_function(db, "search_char_tokens", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                charTokensFunction, nullptr, nullptr) != SQLITE_OK)
        throw ContentError(std::string("search index: ") + sqlite3_errmsg(db));
    exec(db, "CREATE INDEX IF NOT EXISTS i_shici_author ON t_shici (fk_author_id);");
    exec(db, index::kIdIndexSql);
    // Positions count from 1 in the order of insertion.
    for (const index::OrderTable& table : index::kOrderTables) {
        exec(db, index::orderTableSql(table));
        exec(db, std::string("INSERT INTO ") + table.name + " (id) SELECT id FROM t_shici" +
                     (table.byFileName ? " WHERE d_filename <> '' ORDER BY d_filename, id" : " ORDER BY id"));
    }
    for (const index::FtsTable& table : index::kFtsTables) {
        exec(db, index::ftsTableSql(table));
        const std::string column = std::string("search_char_tokens(s.") + table.column + ")";
        const std::string rows = table.order ? std::string("o.pos, ") + column + " FROM " + table.order +
                                                   " o JOIN t_shici s ON s.id = o.id ORDER BY o.pos"
                                             : "s.id, " + column + " FROM t_shici s";
        exec(db, std::string("INSERT INTO ") + table.name + " (rowid, text) SELECT " + rows);
    }
    recordRowCounts(db);
    sqlite3_create_function(db, "search_char_tokens", 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
}

// The stamp records what the tables were built from; the triggers clear it.
void stampAndWatch(sqlite3* db)
{
    const std::string state = index::kStateTable;
    exec(db, "CREATE TABLE " + state +
                 " (version INTEGER NOT NULL, valid INTEGER NOT NULL, poem_rows INTEGER NOT NULL, "
                 "max_poem_id INTEGER NOT NULL, author_rows INTEGER NOT NULL, max_author_id INTEGER NOT NULL);"
                 "INSERT INTO " +
                 state + " SELECT " + std::to_string(index::kVersion) +
                 ", 1, (SELECT count(*) FROM t_shici), (SELECT coalesce(max(id), 0) FROM t_shici), "
                 "(SELECT count(*) FROM t_author), (SELECT coalesce(max(id), 0) FROM t_author);");
    for (const char* table : index::kWatchedTables)
        for (const char* change : index::kWatchedChanges) exec(db, index::staleTriggerSql(table, change));
}

}  // namespace

void buildSearchIndexes(sqlite3* db)
{
    fillTables(db);
    stampAndWatch(db);
}

}  // namespace versolark::content
