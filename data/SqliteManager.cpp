#include "data/SqliteManager.h"

#include "data/SqliteRows.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"

#include <sqlite3.h>

namespace {
constexpr const char* kFileName = "user_record.db3";
}

SqliteManager::SqliteManager() : SqliteManager(lark::Engine::current().files().getWritablePath()) {}

SqliteManager::SqliteManager(std::string directory) : directory_(std::move(directory)) {}

SqliteManager::~SqliteManager()
{
    closeDataBase();
}

bool SqliteManager::openOrCreateSqliteDatebase()
{
    closeDataBase();
    const std::string path = directory_ + kFileName;
    lastResult = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (lastResult != SQLITE_OK) closeDataBase();
    return lastResult == SQLITE_OK;
}

bool SqliteManager::createTable_font_game301()
{
    return run(
        "create table t_font_game301(id integer primary key autoincrement,font_index integer,font_title text,"
        "file_path text)");
}

bool SqliteManager::createTable_font_game404()
{
    return run(
        "create table t_font_game404(id integer primary key autoincrement,font_type integer,font_index "
        "integer,font_title text,file_path text)");
}

bool SqliteManager::insertTable_font_game301(int fontIndex, const std::string& fontTitle, const std::string& filePath)
{
    return run("insert into t_font_game301 values(NULL,?,?,?)",
               {{false, fontIndex, {}}, {true, 0, fontTitle}, {true, 0, filePath}});
}

bool SqliteManager::insertTable_font_game404(int fontType, int fontIndex, const std::string& fontTitle,
                                             const std::string& filePath)
{
    return run("insert into t_font_game404 values(NULL,?,?,?,?)",
               {{false, fontType, {}}, {false, fontIndex, {}}, {true, 0, fontTitle}, {true, 0, filePath}});
}

bool SqliteManager::deleteTable_font_game301(int id)
{
    return run("delete from t_font_game301 where id=?", {{false, id, {}}});
}

bool SqliteManager::deleteTable_font_game404(int id)
{
    return run("delete from t_font_game404 where id=?", {{false, id, {}}});
}

Rows SqliteManager::searchData(const std::string& query)
{
    return sqlite_rows::collect(db, query);
}

void SqliteManager::closeDataBase()
{
    sqlite3_close(db);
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
                              : sqlite3_bind_int(statement, slot, v.number);
    }
    if (lastResult == SQLITE_OK) {
        const int step = sqlite3_step(statement);
        lastResult = step == SQLITE_DONE ? SQLITE_OK : step;
    }
    sqlite3_finalize(statement);
    return lastResult == SQLITE_OK;
}
