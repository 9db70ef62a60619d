#include "tools/content/PinyinSearchIndexBuilder.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/PinyinSearchIndex.h"
#include "tools/content/ContentError.h"

namespace versolark::content {
namespace {

namespace index = pinyin_search_index;

[[noreturn]] void fail(sqlite3* db)
{
    throw ContentError(std::string("pinyin search index: ") + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const std::string& sql)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(db);
}

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) fail(db);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    std::string_view text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string_view();
    }
    void insert(long long id, const std::string& one, const std::string& two)
    {
        sqlite3_bind_int64(stmt_, 1, id);
        sqlite3_bind_text(stmt_, 2, one.data(), static_cast<int>(one.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt_, 3, two.data(), static_cast<int>(two.size()), SQLITE_STATIC);
        if (sqlite3_step(stmt_) != SQLITE_DONE) fail(db_);
        sqlite3_reset(stmt_);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Each poem's title and text read once; every table filled from them. The
// initials tables hold no single letters: a letter alone is read as a begun
// syllable, never as an initial.
void fillPoemTables(sqlite3* db)
{
    std::vector<std::unique_ptr<Statement>> inserts;
    for (const index::FtsTable& table : index::kFtsTables) {
        exec(db, index::ftsTableSql(table));
        inserts.push_back(std::make_unique<Statement>(
            db, std::string("INSERT INTO ") + table.name + " (rowid, one, two) VALUES (?, ?, ?)"));
    }
    Statement poems(db, "SELECT id, d_title_py, d_content_py FROM t_shici");
    int step;
    while ((step = sqlite3_step(poems.get())) == SQLITE_ROW) {
        const long long id = sqlite3_column_int64(poems.get(), 0);
        const auto title = index::phrases(poems.text(1));
        const auto content = index::phrases(poems.text(2));
        for (std::size_t t = 0; t < std::size(index::kFtsTables); ++t) {
            const index::FtsTable& table = index::kFtsTables[t];
            const auto& text = std::string_view(table.column) == "d_title_py" ? title : content;
            inserts[t]->insert(id, table.initials ? std::string() : index::singles(text, false),
                               index::pairs(text, table.initials));
        }
    }
    if (step != SQLITE_DONE) fail(db);
}

void fillAuthorTable(sqlite3* db)
{
    exec(db, index::authorTableSql());
    Statement authors(db, "SELECT id, d_name_py FROM t_author");
    Statement insert(db, std::string("INSERT INTO ") + index::kAuthorTable + " VALUES (?, ?, ?)");
    int step;
    while ((step = sqlite3_step(authors.get())) == SQLITE_ROW) {
        const auto name = index::phrases(authors.text(1));
        insert.insert(sqlite3_column_int64(authors.get(), 0), index::framed(name, false), index::framed(name, true));
    }
    if (step != SQLITE_DONE) fail(db);
}

}  // namespace

void buildPinyinSearchIndex(sqlite3* db)
{
    fillPoemTables(db);
    fillAuthorTable(db);
    exec(db, index::stateTableSql());
    exec(db, std::string("INSERT INTO ") + index::kStateTable + " VALUES (" + std::to_string(index::kVersion) +
                 ", (SELECT count(*) FROM t_shici))");
}

}  // namespace versolark::content
