/*
 * Stores drawing records in one SQLite file, replacing that file with a new one when it proves
 * unfit. Opening checks the file and, if need be, renames it and tries once more; an insert that
 * hits the same kind of failure later does likewise. Changes go through run, which leaves its
 * outcome in lastResult, while reads go through sqlite_rows, leave lastResult alone and give fewer
 * or no rows on failure. Table names are joined into the SQL text, so each method taking a table
 * checks isPlainName before using its name.
 */
#include "data/SqliteManager.h"

#include "data/DrawingStars.h"
#include "data/SqliteRows.h"
#include "data/UserRecordsCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "user_record.db3";
constexpr int kBusyMilliseconds = 2000;

// Codes that come from the file itself rather than from the moment (a lock,
// a full disk): damage, or a schema under which the fixed statements fail.
bool isUnfitFile(int code)
{
    // The low byte is the primary code: an extended code such as 267 (256 + 11) becomes 11,
    // SQLITE_CORRUPT. Busy and full-disk codes are not listed below, so they never cost the user
    // the file.
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR || code == SQLITE_MISMATCH ||
           code == SQLITE_CONSTRAINT || code == SQLITE_CANTOPEN;
}

// A directory, a pipe, a link or a device where the file should be: SQLite
// would fail on it or, for a pipe, wait for a writer for ever.
bool isForeignEntry(const std::string& path)
{
    std::error_code error;
    // symlink_status does not follow a link, so even a link to a proper database counts as
    // foreign. A missing entry does not.
    const fs::file_status status = fs::symlink_status(path, error);
    return !error && fs::exists(status) && !fs::is_regular_file(status);
}

std::string nameOf(const DrawingTable& table)
{
    return std::string(table.name);
}
}  // namespace

SqliteManager::SqliteManager(DrawingTables tables)
    : SqliteManager(tables, lark::Engine::current().files().getUserPath())
{
}

SqliteManager::SqliteManager(DrawingTables tables, std::string directory)
    : tables_(tables.begin(), tables.end()), directory_(std::move(directory))
{
}

SqliteManager::~SqliteManager()
{
    closeDataBase();
}

std::string SqliteManager::path() const
{
    return directory_ + kFileName;
}

bool SqliteManager::openOrCreateSqliteDatebase()
{
    closeDataBase();
    setAside_.clear();
    // Has to come before the first open, since SQLite would already be touching the entry by then.
    if (isForeignEntry(path())) setAside();
    lark::Files::setAsideForeignEntriesOf(path());
    lastResult = openChecked();
    // A missing folder also ends in SQLITE_CANTOPEN, but then there is nothing to move, hence the
    // test for the directory. The retry happens only once.
    if (lastResult != SQLITE_OK && isUnfitFile(lastResult) && fs::exists(directory_)) {
        closeDataBase();
        setAside();
        lastResult = openChecked();
    }
    if (lastResult != SQLITE_OK) closeDataBase();
    return lastResult == SQLITE_OK;
}

int SqliteManager::openChecked()
{
    const int code = sqlite3_open_v2(path().c_str(), &db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // db may be set even now; the callers close it on any code but SQLITE_OK.
    if (code != SQLITE_OK) return code;
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    // A table with the wrong layout comes back as SQLITE_CORRUPT, which isUnfitFile accepts, so it
    // leads to the same replacement as a damaged page.
    return user_records::check(db, tables_);
}

// The file and its journals keep their rows under the new name.
void SqliteManager::setAside()
{
    std::error_code error;
    for (int n = 1;; ++n) {
        const std::string candidate = path() + ".damaged-" + std::to_string(n);
        // Earlier copies are never overwritten: with ".damaged-1" taken, even by a dangling link,
        // the next is ".damaged-2".
        if (fs::exists(fs::symlink_status(candidate, error))) continue;
        fs::rename(path(), candidate, error);
        if (!error) setAside_ = candidate;
        // SQLite finds journals by the database's name. Left behind, they would be taken for the
        // new file's own; moved as ".damaged-1-wal" and so on, they still belong to the old one.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            if (fs::exists(fs::symlink_status(path() + suffix, error)))
                fs::rename(path() + suffix, candidate + suffix, error);
        return;
    }
}

bool SqliteManager::createTable(const DrawingTable& table)
{
    if (!table.isPlainName()) return false;
    // The column names must match those user_records::check expects, or the next open sets the
    // file aside. With autoincrement an id is not reused after a delete, so a higher id is always
    // a newer drawing.
    return run("create table " + nameOf(table) + "(id integer primary key autoincrement," +
               (table.typed ? "font_type integer," : "") + "font_index integer,font_title text,file_path text)");
}

bool SqliteManager::insertDrawing(const DrawingTable& table, int fontType, int fontIndex, const std::string& fontTitle,
                                  const std::string& filePath)
{
    if (!table.isPlainName()) return false;
    std::vector<Value> values = {{false, fontIndex, {}}, {true, 0, fontTitle}, {true, 0, filePath}};
    // The values must follow the order of the column list below, where font_type comes first in a
    // typed table.
    if (table.typed) values.insert(values.begin(), {false, fontType, {}});
    // Named columns: a table of a later version may hold more.
    return insert(table,
                  "insert into " + nameOf(table) +
                      (table.typed ? "(font_type,font_index,font_title,file_path) values(?,?,?,?)"
                                   : "(font_index,font_title,file_path) values(?,?,?)"),
                  values);
}

// A table that is missing is not a damaged file: the insert fails as it is.
bool SqliteManager::insert(const DrawingTable& table, const std::string& sql, const std::vector<Value>& values)
{
    if (run(sql, values)) return true;
    const int failed = lastResult;
    // A missing table fails with SQLITE_ERROR, which isUnfitFile would take for an unfit file;
    // without this query a sound database would be moved away.
    const bool missingTable =
        sqlite_rows::collect(db, "select 1 from sqlite_master where name = ?", {nameOf(table)}).empty();
    // SQLITE_CANTOPEN counts against the file when opening, but on an open connection it can
    // concern a journal or temporary file.
    if (missingTable || !isUnfitFile(failed) || (failed & 0xff) == SQLITE_CANTOPEN) return false;
    closeDataBase();
    setAside();
    lastResult = openChecked();
    if (lastResult != SQLITE_OK) {
        closeDataBase();
        return false;
    }
    // The new file has no drawing tables yet. The result is not looked at because the insert after
    // it fails if the table is not there.
    createTable(table);
    return run(sql, values);
}

// A drawing's stars go with its row, or neither goes.
bool SqliteManager::deleteDrawing(const DrawingTable& table, std::int64_t id)
{
    // "immediate" takes the write lock here, so waiting for another writer happens before anything
    // is changed.
    if (!table.isPlainName() || !run("begin immediate")) return false;
    // Deleting an unknown id succeeds in SQL but changes 0 rows, so the count decides.
    bool deleted = run("delete from " + nameOf(table) + " where id=?", {{false, id, {}}}) && sqlite3_changes(db) == 1;
    if (deleted && table.starred && !DrawingStars::forget(db, id)) {
        deleted = false;
        // forget works on the connection directly and not through run, so its error code has to be
        // fetched.
        lastResult = sqlite3_errcode(db);
    }
    if (deleted && run("commit")) return true;
    const int failed = lastResult;
    // A commit that fails can leave the transaction open, which would make the next "begin" fail.
    sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
    lastResult = failed;
    return false;
}

Rows SqliteManager::searchData(const std::string& query)
{
    return sqlite_rows::collect(db, query);
}

std::vector<std::int64_t> SqliteManager::recordIds(const DrawingTable& table)
{
    if (!table.isPlainName()) return {};
    const std::vector<long long> ids =
        sqlite_rows::collectIntegers(db, "select id from " + nameOf(table) + " order by id desc", {});
    return {ids.begin(), ids.end()};
}

Rows SqliteManager::recordsFrom(const DrawingTable& table, std::int64_t firstId, int count)
{
    if (!table.isPlainName()) return {};
    // Both numbers are bound as text; the integer affinity of id makes the comparison numeric.
    // With ids 9, 7 and 4, a firstId of 7 and a count of 2 give rows 7 and 4.
    return sqlite_rows::collect(db, "select * from " + nameOf(table) + " where id <= ? order by id desc limit ?",
                                {std::to_string(firstId), std::to_string(count)});
}

std::int64_t SqliteManager::rowsNaming(const std::string& filePath)
{
    std::int64_t count = 0;
    for (const DrawingTable& table : tables_) {
        if (!table.isPlainName()) continue;
        const std::vector<long long> found = sqlite_rows::collectIntegers(
            db, "select count(*) from " + nameOf(table) + " where file_path = ?", {filePath});
        // A table not created yet gives no value at all and adds nothing to the sum.
        if (!found.empty()) count += found.front();
    }
    return count;
}

void SqliteManager::closeDataBase()
{
    sqlite3_close_v2(db);
    // Null makes later statements fail with SQLITE_MISUSE and later reads come back empty.
    db = nullptr;
}

bool SqliteManager::run(const std::string& sql, const std::vector<Value>& values)
{
    if (!db) {
        lastResult = SQLITE_MISUSE;
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    lastResult = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    for (std::size_t i = 0; lastResult == SQLITE_OK && i < values.size(); ++i) {
        const int slot = static_cast<int>(i + 1);
        const Value& v = values[i];
        lastResult = v.isText ? sqlite3_bind_text(statement, slot, v.text.data(), static_cast<int>(v.text.size()),
                                                  SQLITE_TRANSIENT)
                              : sqlite3_bind_int64(statement, slot, v.number);
    }
    if (lastResult == SQLITE_OK) {
        // Stepped once only: a statement that returns a row ends as SQLITE_ROW and counts as
        // failed, so queries do not belong here.
        const int step = sqlite3_step(statement);
        lastResult = step == SQLITE_DONE ? SQLITE_OK : step;
    }
    sqlite3_finalize(statement);
    return lastResult == SQLITE_OK;
}
