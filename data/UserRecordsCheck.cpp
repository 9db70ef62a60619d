#include "data/UserRecordsCheck.h"

#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/services/SqliteVerdict.h"

namespace user_records {
namespace {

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
    layouts.push_back({"t_stars_game301", {"record_id", "stars"}});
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

// The columns in order, the first the integer primary key (the rowid).
int checkColumns(sqlite3* db, const Layout& layout)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(
        db, "select name, pk = 1 and upper(type) = 'INTEGER' from pragma_table_info(?1) order by cid", -1, &statement,
        nullptr);
    std::vector<std::string> names;
    bool keyFirst = false;
    if (code == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, layout.table.c_str(), -1, SQLITE_STATIC);
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            if (names.empty()) keyFirst = sqlite3_column_int(statement, 1) == 1;
            names.emplace_back(name ? name : "");
        }
        code = code == SQLITE_DONE ? SQLITE_OK : code;
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_OK) return code;
    return names == layout.columns && keyFirst ? SQLITE_OK : SQLITE_CORRUPT;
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
    }
    return code;
}

}  // namespace user_records
