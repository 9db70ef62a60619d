/*
 * Stores, reads and deletes star counts through SQLite, tying each count to the id of a drawing
 * row. Storing and reading open their own short-lived connection, while deletion runs on the
 * caller's, so it commits or rolls back with the row's own delete. Storing creates the table when
 * needed; reading and deleting cope without one.
 */
#include "data/DrawingStars.h"

#include "data/SqliteHandles.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"

#include <sqlite3.h>

namespace {

constexpr const char* kFileName = "user_record.db3";
constexpr const char* kTable = "t_stars_game301";

using sqlite_handles::Connection;
using sqlite_handles::Statement;

}  // namespace

DrawingStars::DrawingStars() : DrawingStars(lark::Engine::current().files().getUserPath()) {}

DrawingStars::DrawingStars(std::string directory) : directory_(std::move(directory)) {}

bool DrawingStars::store(const std::string& filePath, int stars)
{
    if (stars < 1 || stars > kMaxStars) return false;
    // Without SQLITE_OPEN_CREATE a missing database stays missing: it would hold no drawing to
    // rate.
    const Connection db(directory_ + kFileName, SQLITE_OPEN_READWRITE);
    if (!db.get()) return false;
    if (sqlite3_exec(db.get(),
                     "create table if not exists t_stars_game301(record_id integer primary key,stars integer)", nullptr,
                     nullptr, nullptr) != SQLITE_OK)
        return false;
    const Statement insert(db.get(),
                           "insert or replace into t_stars_game301(record_id,stars) "
                           "select id,? from t_font_game301 where file_path=? order by id desc limit 1");
    if (!insert.get()) return false;
    sqlite3_bind_int(insert.get(), 1, stars);
    sqlite3_bind_text(insert.get(), 2, filePath.data(), static_cast<int>(filePath.size()), SQLITE_TRANSIENT);
    // The insert also ends in SQLITE_DONE when no drawing has this path, so the change count tells
    // the two apart. Replacing earlier stars still counts as 1.
    return sqlite3_step(insert.get()) == SQLITE_DONE && sqlite3_changes(db.get()) == 1;
}

std::map<std::int64_t, int> DrawingStars::starsOf(const std::vector<std::int64_t>& recordIds) const
{
    std::map<std::int64_t, int> found;
    if (recordIds.empty()) return found;
    const Connection db(directory_ + kFileName, SQLITE_OPEN_READONLY);
    const Statement query(db.get(), "select stars from t_stars_game301 where record_id=?");
    if (!query.get()) return found;
    for (const std::int64_t id : recordIds) {
        sqlite3_reset(query.get());
        sqlite3_bind_int64(query.get(), 1, id);
        if (sqlite3_step(query.get()) != SQLITE_ROW || sqlite3_column_type(query.get(), 0) != SQLITE_INTEGER) continue;
        // Read at 64 bits before the range check: 4294967298 cut to an int would be 2 and pass as
        // a real count.
        const sqlite3_int64 stars = sqlite3_column_int64(query.get(), 0);
        if (stars >= 1 && stars <= kMaxStars) found[id] = static_cast<int>(stars);
    }
    return found;
}

bool DrawingStars::forget(sqlite3* db, std::int64_t recordId)
{
    // Looked up first because preparing the delete fails on a missing table, which would read as
    // an error and not as nothing to remove.
    const Statement table(db, "select 1 from sqlite_master where type = 'table' and name = ?");
    if (!table.get()) return false;
    sqlite3_bind_text(table.get(), 1, kTable, -1, SQLITE_STATIC);
    const int found = sqlite3_step(table.get());
    if (found == SQLITE_DONE) return true;
    if (found != SQLITE_ROW) return false;
    const Statement remove(db, "delete from t_stars_game301 where record_id=?");
    if (!remove.get()) return false;
    sqlite3_bind_int64(remove.get(), 1, recordId);
    return sqlite3_step(remove.get()) == SQLITE_DONE;
}
