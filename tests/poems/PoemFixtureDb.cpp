/*
 * Builds a small SQLite file with tables for authors, poems and variants and fills it from plain
 * structs. writePoemDb removes the old file, creates the tables and keeps all the inserts in one
 * transaction until the final commit. A failure to open, prepare or run throws std::runtime_error,
 * so a test stops during its set-up instead of querying a half-filled database.
 */
#include "tests/poems/PoemFixtureDb.h"

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "sqlite error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// Parameter ?1 is the id, ?2 the key, and texts[i] goes to ?(i + 3). A statement may leave ?2 out,
// as the author and variant inserts do.
void insert(sqlite3* db, const char* sql, const std::vector<std::string>& texts, int id, int key)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_bind_int(stmt, 1, id);
    sqlite3_bind_int(stmt, 2, key);
    for (std::size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(stmt, static_cast<int>(i) + 3, texts[i].c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

}  // namespace

void writePoemDb(const std::string& path, const std::vector<FixtureAuthor>& authors,
                 const std::vector<FixturePoem>& poems)
{
    // The tables are created without "if not exists", so a file left from an earlier call would
    // make the first statement fail.
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + path);
    exec(db,
         "create table t_author (id integer primary key, d_name text, d_name_py text, d_jianjie text);"
         "create table t_shici (id integer primary key, fk_author_id integer, d_title text, d_title_py text,"
         " d_filename text, d_content text, d_content_py text, d_yiwen text, d_zhushi text, d_shangxi text);"
         "create table t_variant (fk_shici_id integer primary key);"
         "begin;");
    for (const auto& a : authors)
        insert(db, "insert into t_author values (?1, ?3, 'py', ?4)", {a.name, a.biography}, a.id, 0);
    // The two pinyin texts come last in the list, as ?9 and ?10, though their columns stand right
    // after the title and the content.
    for (const auto& p : poems)
        insert(db, "insert into t_shici values (?1, ?2, ?3, ?9, ?4, ?5, ?10, ?6, ?7, ?8)",
               {p.title, p.fileName, p.content, p.translation, p.notes, p.appreciation, p.titlePinyin, p.contentPinyin},
               p.id, p.authorId);
    for (const auto& p : poems)
        if (p.variant) insert(db, "insert into t_variant values (?1)", {}, p.id, 0);
    exec(db, "commit;");
    sqlite3_close(db);
}
