/*
 * Builds the search tables over finished poem and author rows, on one connection. fillTables()
 * makes the order tables first, then the FTS tables whose rowids are positions in those orders,
 * then the row counts and marks read from the results. stampAndWatch() comes last and records the
 * state the triggers watch over. Tokens come from poemTokens() both in the SQL function used here
 * and in searchTokens(), so both ways of filling a table follow the same rules.
 */
#include "tools/content/SearchIndexBuilder.h"

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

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

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Statement prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw ContentError(std::string("search index: ") + sqlite3_errmsg(db));
    return {statement, sqlite3_finalize};
}

// True while a row comes.
bool step(sqlite3* db, sqlite3_stmt* statement)
{
    const int result = sqlite3_step(statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        throw ContentError(std::string("search index: ") + sqlite3_errmsg(db));
    return result == SQLITE_ROW;
}

std::string_view textOf(sqlite3_value* value)
{
    // The text must be fetched before its length: fetching may convert the value to UTF-8, and the
    // byte count then refers to that form. NULL becomes an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value))) : std::string_view();
}

// search_char_tokens(title, content): a poem's character tokens, for
// filling a character table from SQL; the bucketing is the function's data.
void charTokensFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    const auto* bucketing = static_cast<const index::PairBucketing*>(sqlite3_user_data(context));
    const std::string tokens = index::poemTokens(textOf(values[0]), textOf(values[1]), bucketing);
    // SQLITE_TRANSIENT makes SQLite copy the text, as tokens is gone after the return.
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

// The marks of each dense token of each FTS table, from a walk along its
// matches in rowid order; those of the tables filled by the importer are
// given.
void markDenseTokens(sqlite3* db, const std::vector<SearchMark>& poemTableMarks)
{
    exec(db, index::kMarksTableSql);
    const Statement insert = prepare(db, std::string("INSERT INTO ") + index::kMarksTable + " VALUES (?, ?, ?, ?)");
    const auto write = [&](const std::vector<SearchMark>& marks) {
        for (const SearchMark& mark : marks) {
            sqlite3_bind_text(insert.get(), 1, mark.table.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert.get(), 2, mark.token.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert.get(), 3, mark.position);
            sqlite3_bind_int64(insert.get(), 4, mark.rowid);
            step(db, insert.get());
            sqlite3_reset(insert.get());
        }
    };
    // Tables without an order table are skipped in the loop below, as their marks are these.
    write(poemTableMarks);
    for (const index::FtsTable& table : index::kFtsTables)
        if (table.order) write(searchMarks(db, table, denseTokens(db, table)));
}

// Whether the poems' ids are 1 to their count.
bool idsWithoutGaps(sqlite3* db)
{
    // Relies on ids being distinct: 1, 2, 3 pass, while 1, 2, 4 fail because the highest id is 4
    // and the count 3. An empty table fails too.
    const Statement query = prepare(db, "SELECT count(*) > 0 AND min(id) = 1 AND max(id) = count(*) FROM t_shici");
    return step(db, query.get()) && sqlite3_column_int(query.get(), 0) == 1;
}

void fillTables(sqlite3* db, const std::vector<SearchMark>& poemTableMarks, const index::PairBucketing& bucketing)
{
    // SQLite keeps only the pointer to bucketing, so the object must live for as long as the
    // function is registered.
    if (sqlite3_create_function(db, "search_char_tokens", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                const_cast<index::PairBucketing*>(&bucketing), charTokensFunction, nullptr,
                                nullptr) != SQLITE_OK)
        throw ContentError(std::string("search index: ") + sqlite3_errmsg(db));
    exec(db, "CREATE INDEX IF NOT EXISTS i_shici_author ON t_shici (fk_author_id);");
    exec(db, index::kAuthorNameIndexSql);
    // Positions count from 1 in the order of insertion.
    for (const index::OrderTable& table : index::kOrderTables) {
        // Without gaps a poem's position in id order is its id, so a view can serve in place of a
        // table.
        if (std::string_view(table.name) == index::kIdOrderTable && idsWithoutGaps(db)) {
            exec(db, index::kIdOrderViewSql);
            continue;
        }
        exec(db, index::orderTableSql(table));
        // Poems without a file name have no position in the file name order; equal names are
        // ordered by id.
        exec(db, std::string("INSERT INTO ") + table.name + " (id) SELECT id FROM t_shici" +
                     (table.byFileName ? " WHERE d_filename <> '' ORDER BY d_filename, id" : " ORDER BY id"));
    }
    // The tables in an order's positions; those in poem ids are filled.
    for (const index::FtsTable& table : index::kFtsTables) {
        if (!table.order) continue;
        exec(db, index::ftsTableSql(table));
        // The rowid is the position, not the poem id: in id order, poems 3, 7 and 9 get rowids 1,
        // 2 and 3. Matches read by rowid thus come in the table's own order.
        exec(db, std::string("INSERT INTO ") + table.name +
                     " (rowid, text) SELECT o.pos, search_char_tokens(s.d_title, s.d_content) FROM " + table.order +
                     " o JOIN t_shici s ON s.id = o.id ORDER BY o.pos");
        // This FTS5 command merges the index's segments into one.
        exec(db, std::string("INSERT INTO ") + table.name + " (" + table.name + ") VALUES ('optimize')");
    }
    recordRowCounts(db);
    markDenseTokens(db, poemTableMarks);
    // Unregisters the function, so the connection keeps no pointer to the caller's bucketing.
    sqlite3_create_function(db, "search_char_tokens", 2, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
}

bool isView(sqlite3* db, const char* name)
{
    const Statement query = prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ?");
    sqlite3_bind_text(query.get(), 1, name, -1, SQLITE_TRANSIENT);
    return step(db, query.get());
}

// The stamp records what the tables were built from and how many buckets
// hold their rare pairs; the triggers clear it.
void stampAndWatch(sqlite3* db, long long buckets)
{
    const std::string state = index::kStateTable;
    // There is no IF NOT EXISTS, so a state table that is already there makes the build throw. The
    // highest ids fall back to 0 for empty tables, as the columns refuse NULL.
    exec(db, "CREATE TABLE " + state +
                 " (version INTEGER NOT NULL, valid INTEGER NOT NULL, poem_rows INTEGER NOT NULL, "
                 "max_poem_id INTEGER NOT NULL, author_rows INTEGER NOT NULL, max_author_id INTEGER NOT NULL, " +
                 index::kBucketsColumn + " INTEGER NOT NULL);INSERT INTO " + state + " SELECT " +
                 std::to_string(index::kVersion) +
                 ", 1, (SELECT count(*) FROM t_shici), (SELECT coalesce(max(id), 0) FROM t_shici), "
                 "(SELECT count(*) FROM t_author), (SELECT coalesce(max(id), 0) FROM t_author), " +
                 std::to_string(buckets) + ";");
    // A watched name that is a view is passed over, because SQLite allows only INSTEAD OF triggers
    // on views.
    for (const char* table : index::kWatchedTables)
        if (!isView(db, table))
            for (const char* change : index::kWatchedChanges) exec(db, index::staleTriggerSql(table, change));
}

}  // namespace

std::string searchTokens(std::string_view title, std::string_view content, const index::PairBucketing* bucketing)
{
    return index::poemTokens(title, content, bucketing);
}

std::vector<std::string> denseTokens(sqlite3* db, const index::FtsTable& table)
{
    // An fts5vocab table of type row has one line per term, with the number of rows holding it in
    // doc. It lives in the connection's temp schema under a fixed name, so two calls cannot
    // overlap on one connection.
    exec(db, std::string("CREATE VIRTUAL TABLE temp.search_vocab USING fts5vocab(main, '") + table.name + "', 'row')");
    std::vector<std::string> dense;
    {
        // The block finalizes the query before the DROP, which SQLite refuses while a statement
        // still reads the table.
        const Statement terms =
            prepare(db, "SELECT term FROM temp.search_vocab WHERE doc >= " + std::to_string(index::kMarkEvery) +
                            " ORDER BY term");
        while (step(db, terms.get()))
            dense.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(terms.get(), 0)));
    }
    exec(db, "DROP TABLE temp.search_vocab");
    return dense;
}

std::vector<SearchMark> searchMarks(sqlite3* db, const index::FtsTable& table, const std::vector<std::string>& tokens)
{
    const std::string name = table.name;
    std::vector<SearchMark> marks;
    const Statement matches = prepare(db, "SELECT rowid FROM " + name + " WHERE " + name + " MATCH ? ORDER BY rowid");
    for (const std::string& token : tokens) {
        // In quotes the token is an FTS5 string, so a token such as OR is not read as an operator.
        const std::string phrase = "\"" + token + "\"";
        sqlite3_bind_text(matches.get(), 1, phrase.c_str(), -1, SQLITE_TRANSIENT);
        long long position = 0, rowid = 0;
        while (step(db, matches.get())) {
            rowid = sqlite3_column_int64(matches.get(), 0);
            // Marks fall on each multiple of kMarkEvery and on the last match. Were it 4, ten
            // matches would give marks at 4, 8 and 10, and eight matches at 4 and 8 only. A token
            // without matches gets none.
            if (++position % index::kMarkEvery == 0) marks.push_back({name, token, position, rowid});
        }
        if (position % index::kMarkEvery != 0) marks.push_back({name, token, position, rowid});
        // SQLite refuses to bind the next token to a statement that has been stepped and not
        // reset.
        sqlite3_reset(matches.get());
    }
    return marks;
}

void buildSearchIndexes(sqlite3* db, const std::vector<SearchMark>& poemTableMarks,
                        const index::PairBucketing& bucketing)
{
    fillTables(db, poemTableMarks, bucketing);
    // A stamp of 0 buckets means that bucketing.rare was not set.
    stampAndWatch(db, bucketing.rare ? bucketing.buckets : 0);
}

}  // namespace versolark::content
