// Read-only access to a packaged content database ("gushigequ.db",
// "gushici.db") in the writable directory. Use: open, one searchData, close.
// A missing database fails to open and is never created, so a later copy
// from the assets can still put the real one in place. A query that runs
// longer than kQueryBudget on the main thread is stopped and ends as a
// failed query does, keeping the rows it gave; cutShort() tells so.
#pragma once

#include "data/PoemPinyin.h"
#include "data/Row.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;

class ResourcesDbSqliteManager {
public:
    // Below the few seconds after which a platform reports a frozen app.
    static constexpr std::chrono::milliseconds kQueryBudget{3000};

    // Databases are looked up in the engine's writable directory, and read
    // in place from its assets where that holds none.
    ResourcesDbSqliteManager();
    // Databases are looked up in `directory` (ending in a separator), and,
    // given a `packageDirectory`, read in place from there where `directory`
    // holds none.
    explicit ResourcesDbSqliteManager(std::string directory, std::string packageDirectory = {});

    // The file a database `name` is read from: the entry of `directory`
    // under that name when there is one (the link to the packaged file that
    // the launch makes, or a database of its own), else the packaged file
    // itself, read in place, read-only: for a data folder that takes no link,
    // or no file at all (read-only, full).
    static std::string pathToRead(const std::string& directory, const std::string& packageDirectory,
                                  const std::string& name);
    ~ResourcesDbSqliteManager();
    ResourcesDbSqliteManager(const ResourcesDbSqliteManager&) = delete;
    ResourcesDbSqliteManager& operator=(const ResourcesDbSqliteManager&) = delete;

    bool openSqliteDatebase(const std::string& name);
    Rows searchData(const std::string& query);
    // Every query holding text typed by the user goes through this form.
    Rows searchData(const std::string& query, const std::vector<std::string>& parameters);
    // The first column of each row as an integer: ids of a long list
    // without a row map each.
    std::vector<long long> searchIntegers(const std::string& query, const std::vector<std::string>& parameters);
    // The same values handed one by one to `visit`, for walking a long
    // result without keeping it.
    void scanIntegers(const std::string& query, const std::vector<std::string>& parameters,
                      const std::function<void(long long)>& visit);
    // The first column of each row as an integer and the second as bytes,
    // handed one by one to `visit`, the bytes valid only during the call:
    // lists packed into blobs, or long texts read without a row map each.
    void scanBlobs(const std::string& query, const std::vector<std::string>& parameters,
                   const std::function<void(long long, const unsigned char*, std::size_t)>& visit);
    // Every column of each row as bytes (a query of our own, no
    // parameters): the scan the poems' pinyin is read through. False when
    // the query cannot be prepared.
    bool scanValues(const std::string& query, const std::function<void(poem_pinyin::Values)>& visit);
    // scanValues as a poem_pinyin::Reader takes it.
    poem_pinyin::Scan valueScan();
    // The pinyin readings read from the database open (data/PoemPinyin.h),
    // kept while the same file is opened again.
    poem_pinyin::Readings& pinyinReadings() { return pinyinReadings_; }
    void closeDataBase();

    // SQLite result code of the last open (0 = success).
    int lastResultCode() const { return lastResult; }
    // Whether a query since the database was opened was stopped at the
    // budget: what it gave is only part of its result.
    bool cutShort() const { return cutShort_; }

private:
    static int stopWhenLate(void* manager);
    void startClock();

    std::string directory_, packageDirectory_;
    poem_pinyin::Readings pinyinReadings_;
    std::string readingsFile_;  // path, size, time and inode of the file they were read from
    std::chrono::steady_clock::time_point deadline_;
    bool cutShort_ = false;
    sqlite3* db = nullptr;
    int lastResult = 0;
};
