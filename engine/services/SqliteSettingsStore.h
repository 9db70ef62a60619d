// The settings store on an SQLite file "settings.db" in the writable
// directory. Each set is its own durable transaction (WAL, synchronous
// FULL); a file SQLite cannot read, or one whose "settings" is not a table
// the store can write, is renamed to settings.db.damaged-<n> and the store
// starts empty. Where the folder takes no write (read-only, full) the file
// is read as it stands and sets change nothing.
#pragma once

#include <string>

#include "engine/core/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lark {

class SqliteSettingsStore : public SettingsStore {
public:
    explicit SqliteSettingsStore(const std::string& writableDir);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int getIntegerForKey(const std::string& key, int defaultValue) override;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) override;
    void setIntegerForKey(const std::string& key, int value) override;
    void setStringForKey(const std::string& key, const std::string& value) override;

    const std::string& path() const { return path_; }
    // Where a damaged or unwritable file was put aside at opening ("" when none was).
    const std::string& setAsidePath() const { return setAside_; }
    // Opened for reading only: the folder takes no write.
    bool readOnly() const { return readOnly_; }

private:
    int open();
    void openForReading();
    int probeWrites();
    void close();
    void setAside();
    sqlite3_stmt* findValue(const std::string& key);
    void store(sqlite3_stmt* statement);

    std::string path_, setAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool readOnly_ = false;
};

}  // namespace lark
