// The user records database "user_record.db3" in the writable directory:
// one table of character drawings (t_font_game301) and one of pinyin
// drawings (t_font_game404). Use: open, one statement, close. Values are
// bound as parameters, never spliced into the SQL text.
#pragma once

#include "data/Row.h"

#include <string>
#include <vector>

struct sqlite3;

class SqliteManager {
public:
    // The database lives in the engine's writable directory.
    SqliteManager();
    // The database lives in `directory` (ending in a separator).
    explicit SqliteManager(std::string directory);
    ~SqliteManager();
    SqliteManager(const SqliteManager&) = delete;
    SqliteManager& operator=(const SqliteManager&) = delete;

    bool openOrCreateSqliteDatebase();
    bool createTable_font_game301();
    bool createTable_font_game404();
    bool insertTable_font_game301(int fontIndex, const std::string& fontTitle, const std::string& filePath);
    bool insertTable_font_game404(int fontType, int fontIndex, const std::string& fontTitle,
                                  const std::string& filePath);
    bool deleteTable_font_game301(int id);
    bool deleteTable_font_game404(int id);
    Rows searchData(const std::string& query);
    void closeDataBase();

    // SQLite result code of the last open or statement (0 = success).
    int lastResultCode() const { return lastResult; }

private:
    struct Value {
        bool isText;
        int number;
        std::string text;
    };
    // Prepares `sql`, binds `values` in order and steps it to the end.
    bool run(const std::string& sql, const std::vector<Value>& values = {});

    std::string directory_;
    sqlite3* db = nullptr;
    int lastResult = 0;
};
