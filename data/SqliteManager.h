// The user records database "user_record.db3" in the folder of the one using the app
// (Files::getUserPath):
// a table of drawings for each module that keeps them (DrawingTable), the
// tables it is opened with. Use: open, a few statements, close. Values are
// bound as parameters, never spliced into the SQL text; a table's name is
// the code's own (DrawingTable::isPlainName).
//
// Opening checks the file as the settings store does: something other than
// a regular file where the database should be, a file SQLite cannot read or
// that fails its integrity check, or a record table laid out otherwise
// than the inserts need (another schema, a view, a missing column; a later
// version's further columns and tables are kept, and a stars table laid out
// otherwise is only made anew)
// is set aside as "user_record.db3.damaged-<n>" (its rows kept there) and a
// new database is made, so the next drawing is kept. A lock held by another
// connection is waited for a few seconds.
#pragma once

#include "data/DrawingTable.h"
#include "data/Row.h"

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

class SqliteManager {
public:
    // The database lives in the folder of the one using the app; `tables` are
    // every drawing table it may hold (the open checks their layout).
    explicit SqliteManager(DrawingTables tables);
    // The database lives in `directory` (ending in a separator).
    SqliteManager(DrawingTables tables, std::string directory);
    ~SqliteManager();
    SqliteManager(const SqliteManager&) = delete;
    SqliteManager& operator=(const SqliteManager&) = delete;

    bool openOrCreateSqliteDatebase();
    // False when it is there already.
    bool createTable(const DrawingTable& table);
    // `fontType` goes only into a typed table.
    bool insertDrawing(const DrawingTable& table, int fontType, int fontIndex, const std::string& fontTitle,
                       const std::string& filePath);
    // True only when a row with that id was there and is gone (with its stars).
    bool deleteDrawing(const DrawingTable& table, std::int64_t id);
    Rows searchData(const std::string& query);
    void closeDataBase();

    // The ids of a table, newest first; none when the table is missing.
    std::vector<std::int64_t> recordIds(const DrawingTable& table);
    // Up to `count` rows of a table with ids from `firstId` down, newest first.
    Rows recordsFrom(const DrawingTable& table, std::int64_t firstId, int count);
    // How many rows of all the drawing tables name the file at `path`.
    std::int64_t rowsNaming(const std::string& path);

    // SQLite result code of the last open or statement (0 = success).
    int lastResultCode() const { return lastResult; }
    // Where a database unfit for use was put at the last open ("" when none was).
    const std::string& setAsidePath() const { return setAside_; }

private:
    struct Value {
        bool isText;
        std::int64_t number;
        std::string text;
    };
    std::string path() const;
    int openChecked();
    void setAside();
    // Prepares `sql`, binds `values` in order and steps it to the end.
    bool run(const std::string& sql, const std::vector<Value>& values = {});
    // `run` for an insert; a table found unfit sets the file aside and
    // tries once more on a new one.
    bool insert(const DrawingTable& table, const std::string& sql, const std::vector<Value>& values);

    std::vector<DrawingTable> tables_;
    std::string directory_;
    std::string setAside_;
    sqlite3* db = nullptr;
    int lastResult = 0;
};
