#include "tools/content/PinyinSearchIndexBuilder.h"

#include <string>
#include <string_view>
#include <utility>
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

    bool step()
    {
        const int code = sqlite3_step(stmt_);
        if (code != SQLITE_ROW && code != SQLITE_DONE) fail(db_);
        return code == SQLITE_ROW;
    }
    long long integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string_view text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string_view();
    }
    void insert(long long key, std::string_view value, bool blob)
    {
        sqlite3_bind_int64(stmt_, 1, key);
        if (blob)
            sqlite3_bind_blob(stmt_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        else
            sqlite3_bind_text(stmt_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        step();
        sqlite3_reset(stmt_);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

PinyinSearchIndexBuilder::PoemCodes PinyinSearchIndexBuilder::prepare(std::string_view titlePinyin,
                                                                      std::string_view contentPinyin)
{
    return {index::pairCodes(titlePinyin), index::pairCodes(contentPinyin)};
}

void PinyinSearchIndexBuilder::add(long long id, const PoemCodes& codes)
{
    for (auto [list, rows] : {std::pair{&codes.title, &title_}, std::pair{&codes.content, &content_}}) {
        if (!list->empty() && list->back() >= rows->size()) rows->resize(list->back() + 1);
        for (const std::uint32_t code : *list) {
            Poems& poems = (*rows)[code];
            index::appendId(poems.blob, poems.last, id);
        }
    }
}

void PinyinSearchIndexBuilder::write(sqlite3* db, long long poems) const
{
    for (const index::PairTable& table : index::kPairTables) {
        exec(db, index::pairTableSql(table));
        const auto& rows = std::string_view(table.column) == "d_title_py" ? title_ : content_;
        // In code order the rows go in at the table's end.
        Statement insert(db, std::string("INSERT INTO ") + table.name + " VALUES (?, ?)");
        for (std::size_t code = 0; code < rows.size(); ++code)
            if (!rows[code].blob.empty()) insert.insert(static_cast<long long>(code), rows[code].blob, true);
    }
    exec(db, index::authorTableSql());
    Statement authors(db, "SELECT id, d_name_py FROM t_author");
    Statement insert(db, std::string("INSERT INTO ") + index::kAuthorTable + " VALUES (?, ?)");
    while (authors.step()) insert.insert(authors.integer(0), index::framedInitials(authors.text(1)), false);
    exec(db, index::stateTableSql());
    exec(db, std::string("INSERT INTO ") + index::kStateTable + " VALUES (" + std::to_string(index::kVersion) + ", " +
                 std::to_string(poems) + ")");
}

void buildPinyinSearchIndex(sqlite3* db)
{
    PinyinSearchIndexBuilder builder;
    long long poems = 0;
    Statement rows(db, "SELECT id, d_title_py, d_content_py FROM t_shici ORDER BY id");
    while (rows.step()) {
        builder.add(rows.integer(0), PinyinSearchIndexBuilder::prepare(rows.text(1), rows.text(2)));
        ++poems;
    }
    builder.write(db, poems);
}

}  // namespace versolark::content
