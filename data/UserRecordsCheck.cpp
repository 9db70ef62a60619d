#include "data/UserRecordsCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/services/SqliteVerdict.h"

namespace user_records {
namespace {

constexpr const char* kStarsTable = "t_stars_game301";

struct Layout {
    std::string table;
    std::vector<std::string> columns;
};

// The drawing tables as the inserts fill them, and the stars' table.
std::vector<Layout> layoutsOf(DrawingTables tables)
{
    std::vector<Layout> layouts;
    for (const DrawingTable& table : tables) {
        if (!table.isPlainName()) continue;
        Layout layout{std::string(table.name), {"id", "font_index", "font_title", "file_path"}};
        if (table.typed) layout.columns.insert(layout.columns.begin() + 1, "font_type");
        layouts.push_back(std::move(layout));
    }
    layouts.push_back({kStarsTable, {"record_id", "stars"}});
    return layouts;
}

// One row "ok" when every page reads as sound; the tables have no index of
// their own beyond the rowid, so quick_check sees all integrity_check would.
int pagesSound(sqlite3* db)
{
    return lark::sqlite_verdict::of(db, "PRAGMA quick_check(1);");
}

// "table", "view", ... or "" when nothing of that name exists.
std::string kindOf(sqlite3* db, const std::string& name, int& code)
{
    sqlite3_stmt* statement = nullptr;
    std::string kind;
    code = sqlite3_prepare_v2(db, "select type from sqlite_master where name = ?1", -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_STATIC);
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            kind = text ? text : "?";
        }
        code = code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code;
    }
    sqlite3_finalize(statement);
    return kind;
}

// Every column the layout names is there, its first the integer primary key
// (the rowid); columns and tables of a later version beside them are kept.
int checkColumns(sqlite3* db, const Layout& layout)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(
        db, "select name, pk = 1 and upper(type) = 'INTEGER' from pragma_table_info(?1) order by cid", -1, &statement,
        nullptr);
    std::set<std::string> names;
    std::string key;
    if (code == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, layout.table.c_str(), -1, SQLITE_STATIC);
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            names.emplace(name ? name : "");
            if (sqlite3_column_int(statement, 1) == 1) key = name ? name : "";
        }
        code = code == SQLITE_DONE ? SQLITE_OK : code;
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_OK) return code;
    const bool all = std::all_of(layout.columns.begin(), layout.columns.end(),
                                 [&](const std::string& column) { return names.count(column) == 1; });
    return all && key == layout.columns.front() ? SQLITE_OK : SQLITE_CORRUPT;
}

// The stars are a reward beside the drawings: a table of them laid out
// otherwise is made anew alone, the drawings kept.
int rebuildStars(sqlite3* db, const std::string& kind)
{
    const std::string drop = "drop " + kind + " \"" + std::string(kStarsTable) + "\";";
    int code = sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_exec(db, "create table t_stars_game301(record_id integer primary key,stars integer)", nullptr,
                            nullptr, nullptr);
    return code;
}

}  // namespace

int check(sqlite3* db, DrawingTables tables)
{
    int code = pagesSound(db);
    for (const Layout& layout : layoutsOf(tables)) {
        if (code != SQLITE_OK) break;
        const std::string kind = kindOf(db, layout.table, code);
        if (code != SQLITE_OK || kind.empty()) continue;
        code = kind == "table" ? checkColumns(db, layout) : SQLITE_CORRUPT;
        if (code == SQLITE_CORRUPT && layout.table == kStarsTable) code = rebuildStars(db, kind);
    }
    return code;
}

}  // namespace user_records
