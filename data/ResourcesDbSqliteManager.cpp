#include "data/ResourcesDbSqliteManager.h"

#include "data/SqliteRows.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"

#include <sqlite3.h>

ResourcesDbSqliteManager::ResourcesDbSqliteManager()
    : ResourcesDbSqliteManager(lark::Engine::current().files().getWritablePath())
{
}

ResourcesDbSqliteManager::ResourcesDbSqliteManager(std::string directory) : directory_(std::move(directory)) {}

ResourcesDbSqliteManager::~ResourcesDbSqliteManager()
{
    closeDataBase();
}

bool ResourcesDbSqliteManager::openSqliteDatebase(const std::string& name)
{
    closeDataBase();
    const std::string path = directory_ + name;
    lastResult = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (lastResult != SQLITE_OK) closeDataBase();
    return lastResult == SQLITE_OK;
}

Rows ResourcesDbSqliteManager::searchData(const std::string& query)
{
    return sqlite_rows::collect(db, query);
}

Rows ResourcesDbSqliteManager::searchData(const std::string& query, const std::vector<std::string>& parameters)
{
    return sqlite_rows::collect(db, query, parameters);
}

std::vector<long long> ResourcesDbSqliteManager::searchIntegers(const std::string& query,
                                                                const std::vector<std::string>& parameters)
{
    return sqlite_rows::collectIntegers(db, query, parameters);
}

void ResourcesDbSqliteManager::scanIntegers(const std::string& query, const std::vector<std::string>& parameters,
                                            const std::function<void(long long)>& visit)
{
    sqlite_rows::scanIntegers(db, query, parameters, visit);
}

void ResourcesDbSqliteManager::closeDataBase()
{
    sqlite3_close(db);
    db = nullptr;
}
