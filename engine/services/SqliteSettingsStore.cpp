#include "engine/services/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/services/SqliteVerdict.h"

namespace lark {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value);";

// Codes that come from the file itself rather than from the folder or the
// moment: damage, or a schema under which our fixed statements do not
// compile or a write is refused (no key constraint, a view, a trigger).
bool isUnusableFile(int code)
{
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR || code == SQLITE_MISMATCH ||
           code == SQLITE_CONSTRAINT;
}

// integrity_check reads every page and also compares each index with its
// table (quick_check does not: a key index out of step with the rows passes
// it, and later sets fail or are shadowed by the old row), so damage shows
// at opening rather than as a lost write later. The store is small.
int check(sqlite3* db)
{
    return sqlite_verdict::of(db, "PRAGMA integrity_check(1);");
}

// The path as a URI's path: the characters that end or escape it encoded.
std::string uriPath(const std::string& path)
{
    std::string out;
    for (const char c : path) {
        if (c == '%')
            out += "%25";
        else if (c == '?')
            out += "%3f";
        else if (c == '#')
            out += "%23";
        else
            out += c;
    }
    return out;
}

bool isRegularUnlinkedFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(path, error));
}

bool isForeignEntry(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    return !error && fs::exists(status) && !fs::is_regular_file(status);
}

void bindKey(sqlite3_stmt* statement, const std::string& key)
{
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(const std::string& writableDir)
    : path_((fs::path(writableDir) / "settings.db").string())
{
    // A link, pipe or folder under the store's name is never opened through.
    if (isForeignEntry(path_)) setAside();
    Files::setAsideForeignEntriesOf(path_);
    int code = open();
    if (code == SQLITE_OK) return;
    close();
    // A folder that takes no write (read-only, full, another owner's): the
    // values stored before are still read, and sets change nothing.
    if (!isUnusableFile(code)) {
        openForReading();
        return;
    }
    setAside();
    if (open() != SQLITE_OK) close();
}

// Read-only; a WAL file whose shared-memory file cannot be made is read as
// it stands (immutable: nothing else can write where this process cannot).
void SqliteSettingsStore::openForReading()
{
    if (!isRegularUnlinkedFile(path_)) return;
    for (const bool immutable : {false, true}) {
        const std::string name = immutable ? "file:" + uriPath(path_) + "?immutable=1" : path_;
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | (immutable ? SQLITE_OPEN_URI : 0);
        if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1;", -1, &select_, nullptr) == SQLITE_OK &&
            findValue("\x01probe") == nullptr && sqlite3_errcode(db_) == SQLITE_OK) {
            readOnly_ = true;
            return;
        }
        close();
    }
}

SqliteSettingsStore::~SqliteSettingsStore()
{
    close();
}

int SqliteSettingsStore::open()
{
    int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                               nullptr);
    if (code != SQLITE_OK) return code;
    sqlite3_busy_timeout(db_, 2000);
    if ((code = check(db_)) != SQLITE_OK) return code;
    if ((code = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return code;
    code = sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1;", -1, &select_, nullptr);
    if (code != SQLITE_OK) return code;
    code = sqlite3_prepare_v2(db_,
                              "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value;",
                              -1, &upsert_, nullptr);
    return code == SQLITE_OK ? probeWrites() : code;
}

// A text and an integer value written and rolled back: a table that takes
// neither would drop every later set without a word.
int SqliteSettingsStore::probeWrites()
{
    int code = sqlite3_exec(db_, "SAVEPOINT probe;", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    for (int kind = 0; kind < 2 && code == SQLITE_OK; ++kind) {
        sqlite3_reset(upsert_);
        bindKey(upsert_, "\x01probe");
        if (kind == 0)
            sqlite3_bind_text(upsert_, 2, "text", -1, SQLITE_STATIC);
        else
            sqlite3_bind_int(upsert_, 2, 1);
        code = sqlite3_step(upsert_);
        if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    sqlite3_exec(db_, "ROLLBACK TO probe; RELEASE probe;", nullptr, nullptr, nullptr);
    return code;
}

void SqliteSettingsStore::close()
{
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
    select_ = upsert_ = nullptr;
    db_ = nullptr;
}

void SqliteSettingsStore::setAside()
{
    std::error_code error;
    for (int n = 1;; ++n) {
        std::string candidate = path_ + ".damaged-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(candidate, error))) continue;
        fs::rename(path_, candidate, error);
        if (!error) setAside_ = candidate;
        for (const char* suffix : {"-wal", "-shm"}) {
            if (fs::exists(fs::symlink_status(path_ + suffix, error)))
                fs::rename(path_ + suffix, candidate + suffix, error);
        }
        return;
    }
}

sqlite3_stmt* SqliteSettingsStore::findValue(const std::string& key)
{
    if (!select_) return nullptr;
    sqlite3_reset(select_);
    bindKey(select_, key);
    if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_type(select_, 0) != SQLITE_NULL) return select_;
    sqlite3_reset(select_);
    return nullptr;
}

int SqliteSettingsStore::getIntegerForKey(const std::string& key, int defaultValue)
{
    sqlite3_stmt* row = findValue(key);
    if (!row) return defaultValue;
    // Read whole and held at the ends of int, never cut to its low bits.
    const sqlite3_int64 value = sqlite3_column_int64(row, 0);
    sqlite3_reset(row);
    return static_cast<int>(
        std::clamp<sqlite3_int64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string SqliteSettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    sqlite3_stmt* row = findValue(key);
    if (!row) return defaultValue;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    std::string value(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    sqlite3_reset(row);
    return value;
}

void SqliteSettingsStore::setIntegerForKey(const std::string& key, int value)
{
    if (!upsert_) return;
    sqlite3_reset(upsert_);
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, value);
    store(upsert_);
}

void SqliteSettingsStore::setStringForKey(const std::string& key, const std::string& value)
{
    if (!upsert_) return;
    sqlite3_reset(upsert_);
    bindKey(upsert_, key);
    sqlite3_bind_text(upsert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    store(upsert_);
}

// One autocommit statement: durable on return under synchronous FULL.
void SqliteSettingsStore::store(sqlite3_stmt* statement)
{
    sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

}  // namespace lark
