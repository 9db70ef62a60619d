/*
 * Builds the tables that pinyin searches read: for each pair code the ids of the poems whose title
 * or text holds it, and the initials of the authors. prepare() finds a poem's codes, add() appends
 * its id to the list of each code in memory, and setAside() moves the lists to a temporary table
 * when they grow too large. write() joins the parts again, encodes them and finishes with the
 * authors and the state row. The ids must come in ascending order, and write() comes once, after
 * the last add().
 */
#include "tools/content/PinyinSearchIndexBuilder.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/PinyinSearchIndex.h"
#include "data/PoemPinyin.h"
#include "data/Varint.h"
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

// Owns one prepared statement and turns SQLite's errors into ContentError. The views that text()
// and blob() return point into SQLite's memory and hold only until the next step().
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) fail(db);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True when a row is ready, false when the statement is done.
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
    // A blob's bytes as they are (as text they would be read in the
    // database's encoding).
    std::string_view blob(int column) const
    {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return data ? std::string_view(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string_view();
    }
    // SQLITE_STATIC makes SQLite use the caller's bytes without a copy; they need to live only
    // until step() returns. The reset makes the statement ready for the next values.
    void insertPart(long long list, long long code, std::string_view poems)
    {
        sqlite3_bind_int64(stmt_, 1, list);
        sqlite3_bind_int64(stmt_, 2, code);
        sqlite3_bind_blob(stmt_, 3, poems.data(), static_cast<int>(poems.size()), SQLITE_STATIC);
        step();
        sqlite3_reset(stmt_);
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

// While the poems come, each list is held as the differences of its ids
// (from 0), seven bits a byte, low bits first, the high bit set on all but
// the last byte, so that a part set aside goes on where the last one ended.
void appendDelta(std::string& blob, long long& last, long long id)
{
    // Ids 5 and 300 become the differences 5 and 295, stored as the bytes 05 and a7 02. An id
    // below `last` would wrap to a huge difference, hence the ascending order.
    varint::append(blob, static_cast<std::uint64_t>(id - last));
    last = id;
}

std::vector<long long> deltaIds(std::string_view blob)
{
    std::vector<long long> ids;
    std::uint64_t id = 0, delta = 0;
    // Adds the differences up from 0, so the blob must begin with the list's very first part: 5
    // and 295 give 5 and 300 again.
    for (const char *at = blob.data(), *end = at + blob.size(); at != end && varint::read(at, end, delta);) {
        id += delta;
        ids.push_back(static_cast<long long>(id));
    }
    return ids;
}

}  // namespace

// Touches no member, so poems can be prepared on several threads while one thread adds them.
PinyinSearchIndexBuilder::PoemCodes PinyinSearchIndexBuilder::prepare(std::string_view titlePinyin,
                                                                      std::string_view contentPinyin)
{
    return {index::pairCodes(titlePinyin), index::pairCodes(contentPinyin)};
}

namespace {

// The lists' parts set aside while the poems come: list 0 the titles', 1
// the texts', in the order they were set aside.
constexpr const char* kPartsTable = "t_pinyin_search_parts";

}  // namespace

void PinyinSearchIndexBuilder::add(sqlite3* db, long long id, const PoemCodes& codes)
{
    for (auto [list, rows] : {std::pair{&codes.title, &title_}, std::pair{&codes.content, &content_}}) {
        // The last code alone sets the size, so the codes must come with the largest at the end.
        if (!list->empty() && list->back() >= rows->size()) rows->resize(list->back() + 1);
        for (const std::uint32_t code : *list) {
            Poems& poems = (*rows)[code];
            const std::size_t before = poems.blob.capacity();
            appendDelta(poems.blob, poems.last, id);
            // Counts the growth of the strings' capacity, not their length, since that is the
            // memory taken.
            held_ += poems.blob.capacity() - before;
        }
    }
    // Checked after both lists have the poem, so a part set aside holds whole poems.
    if (held_ > heldBytes_) setAside(db);
}

void PinyinSearchIndexBuilder::setAside(sqlite3* db)
{
    // The key keeps the parts sorted by list, code and part, the order in which write() reads them
    // back. The table is created at the first part, so a small collection never has one.
    if (partsSetAside_ == 0)
        exec(db, std::string("CREATE TABLE ") + kPartsTable +
                     " (list INTEGER NOT NULL, code INTEGER NOT NULL, part INTEGER NOT NULL, poems BLOB NOT NULL, "
                     "PRIMARY KEY (list, code, part)) WITHOUT ROWID");
    // Every list set aside in this call gets the same part number; the numbers start at 1 and rise
    // with the ids.
    Statement insert(
        db, std::string("INSERT INTO ") + kPartsTable + " VALUES (?, ?, " + std::to_string(++partsSetAside_) + ", ?)");
    long long list = 0;
    for (std::vector<Poems>* rows : {&title_, &content_}) {
        for (std::size_t code = 0; code < rows->size(); ++code) {
            std::string& blob = (*rows)[code].blob;
            if (blob.empty()) continue;
            insert.insertPart(list, static_cast<long long>(code), blob);
            // The delta of the next id is still from `last`.
            std::string().swap(blob);
        }
        ++list;
    }
    held_ = 0;
}

void PinyinSearchIndexBuilder::write(sqlite3* db, long long poems)
{
    // Counts the tables in the order of kPairTables, while the rows are chosen by column name. The
    // two must agree with setAside(), which stores the titles as list 0 and the texts as list 1.
    long long list = 0;
    for (const index::PairTable& table : index::kPairTables) {
        exec(db, index::pairTableSql(table));
        auto& rows = std::string_view(table.column) == "d_title_py" ? title_ : content_;
        // In code order the rows go in at the table's end.
        Statement insert(db, std::string("INSERT INTO ") + table.name + " VALUES (?, ?)");
        std::unique_ptr<Statement> parts;
        if (partsSetAside_)
            parts =
                std::make_unique<Statement>(db, std::string("SELECT code, poems FROM ") + kPartsTable +
                                                    " WHERE list = " + std::to_string(list) + " ORDER BY code, part");
        bool partsLeft = parts && parts->step();
        for (std::size_t code = 0; code < rows.size(); ++code) {
            std::string blob;
            // Both sides go up by code, so one pass merges them. The rows keep their size when set
            // aside, so each code that has parts is still visited. A code with parts 1 and 2 gets
            // their bytes in that order and then what is left in memory, one unbroken chain of
            // differences.
            while (partsLeft && parts->integer(0) == static_cast<long long>(code)) {
                blob += parts->blob(1);
                partsLeft = parts->step();
            }
            blob += rows[code].blob;
            // Frees each list as soon as it is copied, so memory shrinks while the table grows.
            std::string().swap(rows[code].blob);
            if (!blob.empty()) insert.insert(static_cast<long long>(code), index::encodedIds(deltaIds(blob)), true);
        }
        ++list;
    }
    // The statement reading the parts ended with its loop round; SQLite refuses to drop a table
    // that is still being read.
    if (partsSetAside_) exec(db, std::string("DROP TABLE ") + kPartsTable);
    exec(db, index::authorTableSql());
    Statement authors(db, "SELECT id, d_name_py FROM t_author");
    Statement insert(db, std::string("INSERT INTO ") + index::kAuthorTable + " VALUES (?, ?)");
    while (authors.step()) insert.insert(authors.integer(0), index::framedInitials(authors.text(1)), false);
    // The state row comes last: a failure in any step before it throws, and the row is not
    // written.
    exec(db, index::stateTableSql());
    exec(db, std::string("INSERT INTO ") + index::kStateTable + " VALUES (" + std::to_string(index::kVersion) + ", " +
                 std::to_string(poems) + ")");
}

// Indexes a database whose poems are already stored. The order by id is what add() relies on, and
// the poems counted on the way go into the state row.
void buildPinyinSearchIndex(sqlite3* db)
{
    PinyinSearchIndexBuilder builder;
    long long poems = 0;
    poem_pinyin::Reader reader(poem_pinyin::scanOn(db));
    const bool read = reader.each("1 order by s.id", [&](const poem_pinyin::PoemPinyin& poem) {
        builder.add(db, poem.id, PinyinSearchIndexBuilder::prepare(poem.titlePinyin, poem.contentPinyin));
        ++poems;
    });
    if (!read) fail(db);
    builder.write(db, poems);
}

}  // namespace versolark::content
