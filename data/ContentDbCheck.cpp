#include "data/ContentDbCheck.h"

#include <sqlite3.h>

#include <cstring>

namespace content_db {
namespace {

// Preparing the query compiles it against the schema: a missing table or
// column fails here, before any row is read.
constexpr const char* kColumnsRead =
    "select s.id, s.d_title, s.d_filename, s.d_content, a.d_name "
    "from t_shici s left join t_author a on s.fk_author_id = a.id limit 0";

bool compiles(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    const bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && statement;
    sqlite3_finalize(statement);
    return ok;
}

// quick_check answers one row "ok" when every page reads as sound.
bool passesQuickCheck(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check(1);", -1, &statement, nullptr) == SQLITE_OK &&
              sqlite3_step(statement) == SQLITE_ROW;
    if (ok) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        ok = verdict && std::strcmp(verdict, "ok") == 0;
    }
    sqlite3_finalize(statement);
    return ok;
}

}  // namespace

bool isSound(const std::string& path)
{
    sqlite3* db = nullptr;
    const bool opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    const bool sound = opened && passesQuickCheck(db) && compiles(db, kColumnsRead);
    sqlite3_close(db);
    return sound;
}

}  // namespace content_db
