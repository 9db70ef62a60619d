/*
 * Turns SQL text into rows, integers or bytes on a connection the caller owns. collect works
 * through all statements in the text and builds a map for each row; the scan functions run just
 * the first statement and pass values straight to a callback, and collectIntegers is a scan that
 * fills a vector. Errors are not reported: a failed or interrupted query looks like a shorter
 * result.
 */
#include "data/SqliteRows.h"

#include <sqlite3.h>

namespace sqlite_rows {
namespace {

// A name already in the row keeps its first (leftmost) value, so that "id"
// of a `select *` join is the first table's.
Row readRow(sqlite3_stmt* statement)
{
    Row row;
    const int columns = sqlite3_column_count(statement);
    for (int i = 0; i < columns; ++i) {
        const char* name = sqlite3_column_name(statement, i);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        // The text belongs to SQLite and lasts only until the next step, so it is copied here.
        // "select 1 as id, 2 as id" gives id "1".
        row.try_emplace(name ? name : "", text ? text : "");
    }
    return row;
}

bool bindAll(sqlite3_stmt* statement, const std::vector<std::string>& parameters)
{
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const auto& value = parameters[i];
        // Slots count from 1. More parameters than placeholders make the bind fail and the
        // statement is not run; placeholders without a parameter stay NULL.
        if (sqlite3_bind_text(statement, static_cast<int>(i + 1), value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK)
            return false;
    }
    return true;
}

// Steps one statement to its end; false when it failed.
bool stepAll(sqlite3_stmt* statement, Rows& rows)
{
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(readRow(statement));
    // An interrupt from a progress handler ends here as false too, with the rows so far already in
    // the list.
    return code == SQLITE_DONE;
}

}  // namespace

Rows collect(sqlite3* db, const std::string& sql, const std::vector<std::string>& parameters)
{
    Rows rows;
    if (!db) return rows;
    const char* next = sql.c_str();
    bool first = true;
    while (next && *next) {
        sqlite3_stmt* statement = nullptr;
        // Moves next past the statement just prepared: "select 1; select 2" leaves " select 2" for
        // the next round. Each statement is prepared after the one before has run, so it can use
        // tables that one created.
        if (sqlite3_prepare_v2(db, next, -1, &statement, &next) != SQLITE_OK) break;
        if (!statement) continue;  // only whitespace or a comment was left
        const bool ok = (!first || bindAll(statement, parameters)) && stepAll(statement, rows);
        sqlite3_finalize(statement);
        if (!ok) break;
        // Reached only after a real statement has run, so an empty one in front, as in "; select
        // ?", does not use up the parameters.
        first = false;
    }
    return rows;
}

void scanIntegers(sqlite3* db, const std::string& sql, const std::vector<std::string>& parameters,
                  const std::function<void(long long)>& visit)
{
    sqlite3_stmt* statement = nullptr;
    if (!db || sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK || !statement) return;
    if (bindAll(statement, parameters))
        while (sqlite3_step(statement) == SQLITE_ROW) visit(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
}

void scanBlobs(sqlite3* db, const std::string& sql, const std::vector<std::string>& parameters,
               const std::function<void(long long, const unsigned char*, std::size_t)>& visit)
{
    sqlite3_stmt* statement = nullptr;
    if (!db || sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK || !statement) return;
    if (bindAll(statement, parameters))
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // The pointer is fetched before the size, the order SQLite asks for. An empty blob
            // gives a null pointer, like NULL, so visit must accept null with size 0.
            const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(statement, 1));
            visit(sqlite3_column_int64(statement, 0), data,
                  data ? static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)) : 0);
        }
    sqlite3_finalize(statement);
}

std::vector<long long> collectIntegers(sqlite3* db, const std::string& sql, const std::vector<std::string>& parameters)
{
    std::vector<long long> values;
    scanIntegers(db, sql, parameters, [&values](long long value) { values.push_back(value); });
    return values;
}

}  // namespace sqlite_rows
