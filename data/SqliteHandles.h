// Owning handles on a SQLite connection and a prepared statement for the
// small stores of a child's records (stars, what was learned): opened
// without following a link, waiting a little for another writer, closed and
// finalised on every path out.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace sqlite_handles {

class Connection {
public:
    // Another connection writing (the records screen deleting) is waited for this long.
    static constexpr int kBusyMilliseconds = 500;

    Connection(const std::string& path, int flags)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) close();
        if (db_) sqlite3_busy_timeout(db_, kBusyMilliseconds);
    }
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* get() const { return db_; }
    bool exec(const char* sql) const { return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    void close()
    {
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (db && sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }
    Statement& text(int index, const std::string& value)
    {
        sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& number(int index, long long value)
    {
        sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    bool row() { return statement_ && sqlite3_step(statement_) == SQLITE_ROW; }
    bool done() { return statement_ && sqlite3_step(statement_) == SQLITE_DONE; }
    std::string textAt(int column) const
    {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return value ? std::string(value, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : "";
    }
    int intAt(int column) const { return sqlite3_column_int(statement_, column); }
    std::int64_t int64At(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace sqlite_handles
