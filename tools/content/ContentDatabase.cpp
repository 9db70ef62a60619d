#include "tools/content/ContentDatabase.h"

#include <sqlite3.h>

#include "tools/content/ContentError.h"
#include "tools/content/PinyinSearchIndexBuilder.h"
#include "tools/content/SearchIndexBuilder.h"

namespace versolark::content {
namespace {

constexpr const char* kSchema = R"sql(
PRAGMA journal_mode = OFF;
PRAGMA synchronous = OFF;
CREATE TABLE t_author (
    id INTEGER PRIMARY KEY,
    d_name TEXT NOT NULL,
    d_name_py TEXT NOT NULL DEFAULT '',
    d_dynasty TEXT NOT NULL DEFAULT '',
    d_jianjie TEXT NOT NULL DEFAULT ''
);
CREATE TABLE t_shici (
    id INTEGER PRIMARY KEY,
    d_title TEXT NOT NULL,
    d_title_py TEXT NOT NULL DEFAULT '',
    d_filename TEXT NOT NULL DEFAULT '',
    d_content TEXT NOT NULL,
    d_content_py TEXT NOT NULL DEFAULT '',
    d_yiwen TEXT NOT NULL DEFAULT '',
    d_zhushi TEXT NOT NULL DEFAULT '',
    d_shangxi TEXT NOT NULL DEFAULT '',
    fk_author_id INTEGER NOT NULL
);
)sql";

constexpr const char* kIndexes = "CREATE INDEX i_shici_filename ON t_shici (d_filename);";

// The open temporary database; closes it and deletes the file unless released.
class TempDatabase {
public:
    explicit TempDatabase(std::filesystem::path path) : path_(std::move(path))
    {
        std::filesystem::remove(path_);
        if (sqlite3_open(path_.c_str(), &db_) == SQLITE_OK) return;
        const std::string error = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        std::error_code ec;
        std::filesystem::remove(path_, ec);
        fail("cannot be created: " + error);
    }
    ~TempDatabase()
    {
        sqlite3_close(db_);
        if (!kept_) std::filesystem::remove(path_);
    }
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    sqlite3* handle() const { return db_; }

    void exec(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db_));
    }

    [[noreturn]] void fail(const std::string& what) const { throw ContentError(path_.string() + ": " + what); }

    // Closes the connection and moves the finished file to `target`.
    void commitTo(const std::filesystem::path& target)
    {
        if (sqlite3_close(db_) != SQLITE_OK) fail(sqlite3_errmsg(db_));
        db_ = nullptr;
        std::error_code ec;
        std::filesystem::rename(path_, target, ec);
        if (ec) fail("cannot be renamed to " + target.string() + ": " + ec.message());
        kept_ = true;
    }

private:
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    bool kept_ = false;
};

class Statement {
public:
    Statement(TempDatabase& db, const char* sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK)
            db.fail(sqlite3_errmsg(db.handle()));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, int value)
    {
        sqlite3_bind_int(stmt_, index, value);
        return *this;
    }
    Statement& bind(int index, const std::string& value)
    {
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    void run(const std::string& record)
    {
        if (sqlite3_step(stmt_) != SQLITE_DONE) db_.fail(record + ": " + sqlite3_errmsg(db_.handle()));
        sqlite3_reset(stmt_);
    }

private:
    TempDatabase& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

void insertAuthors(TempDatabase& db, const std::vector<Author>& authors)
{
    Statement insert(db, "INSERT INTO t_author (id, d_name, d_name_py, d_dynasty, d_jianjie) VALUES (?, ?, ?, ?, ?)");
    for (const auto& a : authors)
        insert.bind(1, a.id)
            .bind(2, a.name)
            .bind(3, a.namePinyin)
            .bind(4, a.dynasty)
            .bind(5, a.biography)
            .run("author " + std::to_string(a.id));
}

void insertPoems(TempDatabase& db, const std::vector<Poem>& poems)
{
    Statement insert(db,
                     "INSERT INTO t_shici (id, d_title, d_title_py, d_filename, d_content, d_content_py, d_yiwen, "
                     "d_zhushi, d_shangxi, fk_author_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& p : poems)
        insert.bind(1, p.id)
            .bind(2, p.title)
            .bind(3, p.titlePinyin)
            .bind(4, p.fileName)
            .bind(5, p.content)
            .bind(6, p.contentPinyin)
            .bind(7, p.translation)
            .bind(8, p.notes)
            .bind(9, p.appreciation)
            .bind(10, p.authorId)
            .run("poem " + std::to_string(p.id));
}

}  // namespace

void writeContentDatabase(const PoemCollection& collection, const std::filesystem::path& file)
{
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    TempDatabase db(std::filesystem::path(file).concat(".tmp"));
    db.exec(kSchema);
    db.exec("BEGIN");
    insertAuthors(db, collection.authors);
    insertPoems(db, collection.poems);
    db.exec(kIndexes);
    buildSearchIndexes(db.handle());
    buildPinyinSearchIndex(db.handle());
    db.exec("COMMIT");
    db.commitTo(file);
}

}  // namespace versolark::content
