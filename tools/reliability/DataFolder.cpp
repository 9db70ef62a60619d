/*
 * Looks over an app's data folder from outside and returns what is wrong as sentences; an empty
 * list means nothing was found. Databases are opened as copies together with their journals, so
 * whatever SQLite recovers or rewrites on opening leaves the originals as they were. The full
 * check covers the folder's own settings, records and drawings, then the content databases, then
 * the folder of each further child, which is checked as a data folder in its own right. Drawings
 * are compared both ways: rows must name existing files, and files must be named by a row or
 * belong to a save under way.
 */
#include "tools/reliability/DataFolder.h"

#include "app/ModuleTable.h"
#include "engine/testing/TempDir.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace reliability {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSettings = "settings.db";
constexpr const char* kRecords = "user_record.db3";
// Holds one word and then the path of a drawing; checkDrawingFiles excuses that path.
constexpr const char* kSaveJournal = "drawing_save.pending";
// Children 2 to 4 have folders of their own in here.
constexpr const char* kProfiles = "profiles";
// The highest child number. Child 1 lives in the data folder itself.
constexpr int kChildren = 4;

// The names the practice screens give drawings: image_<digits>_<digits>.png.
bool isDrawingName(const std::string& name)
{
    unsigned long long seconds = 0;
    int part = 0;
    char end = 0;
    // Rebuilding the name rejects what the scan lets through: "image_007_1.png" scans as 7 and 1
    // but rebuilds as "image_7_1.png", and text after ".png" fails as well.
    return std::sscanf(name.c_str(), "image_%llu_%d.pn%c", &seconds, &part, &end) == 3 && end == 'g' &&
           name == "image_" + std::to_string(seconds) + "_" + std::to_string(part) + ".png";
}

// A file that cannot be opened reads as empty.
std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A read-only look at a database with its journal files, on a copy.
class DatabaseCopy {
public:
    // The journals keep their names beside the copy because SQLite finds them by name; without
    // them, changes still in the write-ahead log would be missing. A failed copy is not reported
    // here.
    DatabaseCopy(const fs::path& original)
    {
        std::error_code error;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            const fs::path from = original.string() + suffix;
            if (fs::exists(from, error)) fs::copy_file(from, temp_.file(original.filename().string() + suffix), error);
        }
        const std::string path = temp_.file(original.filename().string()).string();
        // Read-write lets SQLite recover from a journal, and without the create flag a missing
        // copy fails to open rather than becoming an empty database.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            // SQLite can hand back a handle even when opening fails, and it must be closed.
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    // The body runs before temp_ is destroyed, so the database is closed before its folder goes.
    ~DatabaseCopy() { sqlite3_close(db_); }
    DatabaseCopy(const DatabaseCopy&) = delete;
    DatabaseCopy& operator=(const DatabaseCopy&) = delete;

    bool opened() const { return db_ != nullptr; }
    // Rows of `sql` as texts, column by column; false when it fails.
    bool rows(const std::string& sql, std::vector<std::vector<std::string>>& out) const
    {
        sqlite3_stmt* statement = nullptr;
        if (!db_ || sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return false;
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // The text is asked for before its byte count, so the count is that of the
                // converted text. A NULL value becomes an empty string.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        // A read that breaks off midway returns false, but the rows read so far stay in `out`.
        return code == SQLITE_DONE;
    }
    // The check answers with the single row "ok", or with rows that describe the problems. A
    // database that did not open is not sound.
    bool sound() const
    {
        std::vector<std::vector<std::string>> verdict;
        return rows("PRAGMA integrity_check;", verdict) && verdict.size() == 1 && verdict[0][0] == "ok";
    }

private:
    lark::testing::TempDir temp_;
    sqlite3* db_ = nullptr;
};

}  // namespace

// Built on the first call and kept for the whole process, so the reference stays valid.
const std::vector<std::string>& DataFolder::contentDatabases()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ModuleEntry& module : module_table::kEntries)
            for (std::string_view name : module.contentDatabases) all.emplace_back(name);
        return all;
    }();
    return names;
}

// Counts the rows for each kind, module and item: three rows alike in all three give one entry of
// 3. A folder without a records file gives an empty map and no problem, while a failed query is a
// problem.
std::map<std::tuple<std::string, std::string, std::string>, long long> DataFolder::learned(
    int child, std::vector<std::string>& problems) const
{
    std::map<std::tuple<std::string, std::string, std::string>, long long> counts;
    const fs::path folder = child == 1 ? fs::path(dir_) : fs::path(dir_) / kProfiles / std::to_string(child);
    const fs::path file = folder / kRecords;
    std::error_code error;
    if (!fs::exists(file, error)) return counts;
    DatabaseCopy db(file);
    std::vector<std::vector<std::string>> rows;
    if (!db.rows("select kind, module, item, count(*) from t_learned group by 1, 2, 3", rows)) {
        problems.push_back("child " + std::to_string(child) + "'s t_learned cannot be read");
        return counts;
    }
    for (const auto& row : rows) counts[{row[0], row[1], row[2]}] = std::atoll(row[3].c_str());
    return counts;
}

// Each value carries its stored type, so the integer 7 ("i:7") and the text "7" ("s:7") compare as
// different. A database that fails its check is reported and still read as far as it goes.
std::map<std::string, std::string> DataFolder::settings(std::vector<std::string>& problems, int child) const
{
    std::map<std::string, std::string> values;
    const fs::path folder = child == 1 ? fs::path(dir_) : fs::path(dir_) / kProfiles / std::to_string(child);
    const fs::path file = folder / kSettings;
    std::error_code error;
    if (!fs::exists(file, error)) return values;
    DatabaseCopy db(file);
    std::vector<std::vector<std::string>> rows;
    if (!db.sound())
        problems.push_back((child == 1 ? std::string() : std::string(kProfiles) + "/" + std::to_string(child) + "/") +
                           kSettings + " fails its integrity check");
    // No table yet is a store killed before its first write: nothing was in it.
    db.rows("SELECT key, typeof(value), value FROM settings;", rows);
    for (const auto& row : rows)
        values[row[0]] = (row[1] == "integer" ? "i:" : row[1] == "text" ? "s:" : "?:") + row[2];
    return values;
}

std::vector<std::string> DataFolder::damage(const std::string& assetsDir) const
{
    std::vector<std::string> problems;
    checkOwnFiles(problems);
    checkContent(assetsDir, problems);
    checkChildFolders(problems);
    return problems;
}

void DataFolder::checkOwnFiles(std::vector<std::string>& problems) const
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir_, error))
        if (entry.path().filename().string().rfind(std::string(kSettings) + ".damaged", 0) == 0)
            problems.push_back("the settings store was set aside as " + entry.path().filename().string());
    // Called for the problems it adds; the values are dropped.
    settings(problems);
    checkRecords(problems);
}

// A slot holds a child only as a folder of its own (a link there is none).
void DataFolder::checkChildFolders(std::vector<std::string>& problems) const
{
    for (int child = 2; child <= kChildren; ++child) {
        const std::string name = std::string(kProfiles) + "/" + std::to_string(child);
        std::error_code error;
        if (!fs::is_directory(fs::symlink_status(fs::path(dir_) / name, error))) continue;
        std::vector<std::string> found;
        // Relative drawing paths thus resolve inside the child's folder. Its problems then get the
        // folder's name in front, as in "profiles/2: ".
        DataFolder((fs::path(dir_) / name).string()).checkOwnFiles(found);
        for (const std::string& problem : found) problems.push_back(name + ": " + problem);
    }
}

void DataFolder::checkContent(const std::string& assetsDir, std::vector<std::string>& problems) const
{
    std::error_code error;
    for (const std::string& name : contentDatabases()) {
        const fs::path copy = fs::path(dir_) / name;
        // A database that has not been copied yet is no problem; one that is there must match byte
        // for byte.
        if (!fs::exists(copy, error)) continue;
        if (contents(copy) != contents(fs::path(assetsDir) / name))
            problems.push_back(name + " in the data folder differs from the packaged one (half written)");
    }
}

void DataFolder::checkRecords(std::vector<std::string>& problems) const
{
    const fs::path file = fs::path(dir_) / kRecords;
    std::error_code error;
    std::set<std::string> named;
    if (!fs::exists(file, error)) {
        // With no records file no drawing is named, so any drawing here is reported unless its
        // save is under way.
        checkDrawingFiles(named, problems);
        return;
    }
    DatabaseCopy db(file);
    if (!db.sound()) {
        problems.push_back(std::string(kRecords) + " fails its integrity check");
        // The drawing files are left out as well, since the rows that would name them cannot be
        // relied on.
        return;
    }
    std::vector<std::vector<std::string>> orphans;
    db.rows("SELECT record_id FROM t_stars_game301 WHERE record_id NOT IN (SELECT id FROM t_font_game301);", orphans);
    for (const auto& row : orphans) problems.push_back("t_stars_game301 has stars of a gone record " + row[0]);
    // Each module's drawing table, and the column that names each drawing's file.
    for (const ModuleEntry& module : module_table::kEntries) {
        // The name is pasted into the SQL below, because a table name cannot be a bound parameter.
        if (!module.drawings.isPlainName()) continue;
        const std::string table(module.drawings.name);
        std::vector<std::vector<std::string>> rows;
        if (!db.rows("SELECT id, file_path FROM " + table + ";", rows)) continue;  // not made yet
        for (const auto& row : rows) {
            const fs::path drawing = fs::path(row[1]).is_absolute() ? fs::path(row[1]) : fs::path(dir_) / row[1];
            if (!fs::exists(drawing, error))
                problems.push_back(table + " row " + row[0] + " names a missing file " + row[1]);
            // Normalised in the same way as the paths of the folder listing, so a row with
            // "./image_5_1.png" still matches its file.
            named.insert(drawing.lexically_normal().string());
        }
    }
    checkDrawingFiles(named, problems);
}

void DataFolder::checkDrawingFiles(const std::set<std::string>& named, std::vector<std::string>& problems) const
{
    std::string underWay;
    if (std::ifstream journal{fs::path(dir_) / kSaveJournal}) {
        std::string pid;
        journal >> pid;
        // Takes the rest of the line, so the path may hold spaces. Without a journal it stays
        // empty and matches no file.
        std::getline(journal >> std::ws, underWay);
    }
    const std::string underWayPath = fs::path(underWay).lexically_normal().string();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir_, error)) {
        const std::string name = entry.path().filename().string();
        const std::string path = entry.path().lexically_normal().string();
        // The PNG writer's temporary: "<drawing>.XXXXXX".
        const std::size_t dot = name.rfind('.');
        // Seven is the dot and six characters: in "image_5_1.png.Ab12Cd" the last dot is at 13 of
        // 20, and the part before it is a drawing's name. A plain "image_5_1.png" gives 4 and goes
        // on to the next check.
        if (dot != std::string::npos && name.size() - dot == 7 && isDrawingName(name.substr(0, dot))) {
            if (path.substr(0, path.size() - 7) != underWayPath)
                problems.push_back("the temporary drawing file " + name + " was left behind");
            continue;
        }
        if (!isDrawingName(name)) continue;
        if (!named.count(path) && path != underWayPath) problems.push_back("the drawing " + name + " has no record");
    }
}

}  // namespace reliability
