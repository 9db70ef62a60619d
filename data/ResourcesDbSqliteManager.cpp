/*
 * Reads one SQLite content database at a time, bounding how long each query may run. Opening picks
 * the file, connects without write access and installs a progress callback. Each query method then
 * sets a fresh deadline and hands the connection to sqlite_rows or poem_pinyin, while the callback
 * compares the clock with that deadline as SQLite works. The cut-short flag is cleared only by an
 * open, so it speaks for all queries since; the pinyin readings outlive a close.
 */
#include "data/ResourcesDbSqliteManager.h"

#include "data/SqliteRows.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"

#include <sqlite3.h>

#include <sys/stat.h>

ResourcesDbSqliteManager::ResourcesDbSqliteManager()
    : ResourcesDbSqliteManager(lark::Engine::current().files().getWritablePath(),
                               lark::Engine::current().files().getAssetsPath())
{
}

ResourcesDbSqliteManager::ResourcesDbSqliteManager(std::string directory, std::string packageDirectory)
    : directory_(std::move(directory)), packageDirectory_(std::move(packageDirectory))
{
}

std::string ResourcesDbSqliteManager::pathToRead(const std::string& directory, const std::string& packageDirectory,
                                                 const std::string& name)
{
    struct stat entry {};
    const std::string own = directory + name;
    // lstat looks at the entry itself, so a link counts as present whatever it points to. With
    // "/a/", "/b/" and "x.db" the result is "/a/x.db" if that entry exists, else "/b/x.db".
    if (packageDirectory.empty() || ::lstat(own.c_str(), &entry) == 0) return own;
    return packageDirectory + name;
}

ResourcesDbSqliteManager::~ResourcesDbSqliteManager()
{
    closeDataBase();
}

bool ResourcesDbSqliteManager::openSqliteDatebase(const std::string& name)
{
    closeDataBase();
    cutShort_ = false;
    const std::string path = pathToRead(directory_, packageDirectory_, name);
    lastResult = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (lastResult != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails, and it has to be closed too.
        closeDataBase();
        return false;
    }
    // Called every few thousand steps of the query engine, so even a
    // single step that scans a huge table or view is stopped.
    sqlite3_progress_handler(db, 1000, stopWhenLate, this);
    struct stat status {};
    // stat follows a link, so size, time and inode are those of the real file, and replacing the
    // file behind an unchanged link alters this string.
    const std::string file = ::stat(path.c_str(), &status) != 0
                                 ? std::string()
                                 : path + " " + std::to_string(status.st_size) + " " +
                                       std::to_string(status.st_mtim.tv_sec) + "." +
                                       std::to_string(status.st_mtim.tv_nsec) + " " + std::to_string(status.st_ino);
    // A file that could not be identified drops the readings, as nothing shows they still belong
    // to it.
    if (file.empty() || file != readingsFile_) pinyinReadings_.clear();
    readingsFile_ = file;
    return true;
}

int ResourcesDbSqliteManager::stopWhenLate(void* manager)
{
    auto* self = static_cast<ResourcesDbSqliteManager*>(manager);
    if (std::chrono::steady_clock::now() <= self->deadline_) return 0;
    self->cutShort_ = true;
    // Non-zero makes SQLite interrupt the running statement, which its caller sees as a failed
    // step.
    return 1;
}

void ResourcesDbSqliteManager::startClock()
{
    // Time spent in a visit callback counts as well: a query begun at 10 s is stopped at the first
    // check after 13 s.
    deadline_ = std::chrono::steady_clock::now() + kQueryBudget;
}

Rows ResourcesDbSqliteManager::searchData(const std::string& query)
{
    startClock();
    return sqlite_rows::collect(db, query);
}

Rows ResourcesDbSqliteManager::searchData(const std::string& query, const std::vector<std::string>& parameters)
{
    startClock();
    return sqlite_rows::collect(db, query, parameters);
}

std::vector<long long> ResourcesDbSqliteManager::searchIntegers(const std::string& query,
                                                                const std::vector<std::string>& parameters)
{
    startClock();
    return sqlite_rows::collectIntegers(db, query, parameters);
}

void ResourcesDbSqliteManager::scanIntegers(const std::string& query, const std::vector<std::string>& parameters,
                                            const std::function<void(long long)>& visit)
{
    startClock();
    sqlite_rows::scanIntegers(db, query, parameters, visit);
}

void ResourcesDbSqliteManager::scanBlobs(const std::string& query, const std::vector<std::string>& parameters,
                                         const std::function<void(long long, const unsigned char*, std::size_t)>& visit)
{
    startClock();
    sqlite_rows::scanBlobs(db, query, parameters, visit);
}

bool ResourcesDbSqliteManager::scanValues(const std::string& query,
                                          const std::function<void(poem_pinyin::Values)>& visit)
{
    startClock();
    return poem_pinyin::scanOn(db)(query, visit);
}

poem_pinyin::Scan ResourcesDbSqliteManager::valueScan()
{
    // Captures the manager, not the connection: each call uses the database open at that moment,
    // and the manager must outlive the scan.
    return [this](const std::string& query, const std::function<void(poem_pinyin::Values)>& visit) {
        return scanValues(query, visit);
    };
}

void ResourcesDbSqliteManager::closeDataBase()
{
    sqlite3_close(db);
    db = nullptr;
}
