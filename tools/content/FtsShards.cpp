/*
 * Fills full-text index tables in separate temporary SQLite files, one per shard, so that several
 * threads can index at once, then joins them in one target database by copying FTS5's stored pages
 * instead of indexing the text again. A shard's file is opened by its first insert(), merged and
 * committed by close(), and read by copyInto(), which refuses a shard left open. The copied
 * segments get new ids, their pages stay as they are, and the structure and averages records are
 * made anew from those of the shards. These rows go beneath the FTS5 module straight into its own
 * tables, so a connection that has cached the old structure must be reopened before it uses them.
 */
#include "tools/content/FtsShards.h"

#include <unistd.h>

#include <cstdint>
#include <queue>
#include <utility>

#include "tools/content/ContentError.h"

namespace versolark::content {
namespace {

// A segment page's rowid in <table>_data: the segment id above 37 bits of
// doclist-index flag, height and page number.
constexpr int kSegmentShift = 37;
// The low 37 bits, the part of a page's rowid that survives renumbering: page 5 of segment 3 is (3
// << 37) | 5, and as segment 7 it becomes (7 << 37) | 5.
constexpr long long kPageMask = (1ll << kSegmentShift) - 1;
constexpr long long kAveragesRowid = 1;
constexpr long long kStructureRowid = 10;
constexpr unsigned long long kMaxSegmentId = 65535;

// Reads the connection's latest error, so it has to be called before anything else runs on `db`.
[[noreturn]] void fail(sqlite3* db, const std::string& what)
{
    throw ContentError("search index shards: " + what + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const std::string& sql)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, sql);
}

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) fail(db, sql);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    // True on a row, false at the end; any other result throws, so callers have no error code to
    // look at.
    bool step()
    {
        const int code = sqlite3_step(stmt_);
        if (code != SQLITE_ROW && code != SQLITE_DONE) fail(db_, sqlite3_sql(stmt_));
        return code == SQLITE_ROW;
    }
    // For statements without rows to read. The reset lets the same statement be bound and run
    // again; SQLite refuses new bindings on one that has been stepped and not reset.
    void run()
    {
        step();
        sqlite3_reset(stmt_);
    }
    // Copies the bytes, because SQLite's pointer is good only until the next step or reset. NULL
    // and a zero-length blob both come back as an empty string.
    std::string blob(int column) const
    {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// SQLite's variable-length integers, as FTS5 writes its records: seven bits
// a byte, high bits first, the ninth byte whole.
class RecordReader {
public:
    // Only views the data, so the string behind it must outlive the reader.
    explicit RecordReader(std::string_view data, std::size_t at = 0) : data_(data), at_(at) {}
    bool done() const { return at_ >= data_.size(); }
    // Each byte below the ninth adds seven bits, and a clear top bit ends the number: 0x82 0x2C
    // gives 2, then 2 * 128 + 44 = 300. Running out of bytes midway throws instead of returning a
    // part of the number.
    unsigned long long next()
    {
        unsigned long long value = 0;
        for (int i = 0; i < 9; ++i) {
            if (at_ >= data_.size()) throw ContentError("search index shards: a record ends early");
            const auto byte = static_cast<unsigned char>(data_[at_++]);
            if (i == 8) return (value << 8) | byte;
            value = (value << 7) | (byte & 0x7f);
            if (!(byte & 0x80)) return value;
        }
        return value;
    }

private:
    std::string_view data_;
    std::size_t at_;
};

// The inverse of RecordReader::next().
void putVarint(std::string& out, unsigned long long value)
{
    // Eight bytes of seven bits hold 56 bits. A larger value takes the nine-byte form: the last
    // byte carries the low eight bits whole, and the eight before it all have the continuation bit
    // set.
    if (value >> 56) {
        char bytes[9];
        bytes[8] = static_cast<char>(value & 0xff);
        value >>= 8;
        for (int i = 7; i >= 0; --i, value >>= 7) bytes[i] = static_cast<char>((value & 0x7f) | 0x80);
        out.append(bytes, 9);
        return;
    }
    // The groups are collected lowest first and written out backwards. 300 gives 0xAC, 0x82; the
    // lowest group ends the number, so it loses its top bit, and the output is 0x82 0x2C. The do
    // loop makes zero one byte, not none.
    char bytes[9];
    int n = 0;
    do bytes[n++] = static_cast<char>((value & 0x7f) | 0x80);
    while ((value >>= 7) != 0);
    bytes[0] = static_cast<char>(bytes[0] & 0x7f);
    while (n > 0) out += bytes[--n];
}

struct Segment {
    unsigned long long id, firstPage, lastPage;
};

// Levels are not kept: the segments of all levels stand in one list, in the order read.
struct Structure {
    unsigned long long writes = 0;
    std::vector<Segment> segments;
};

// The structure record: a 4-byte cookie, the counts of levels and segments,
// the write counter, then per level the segments being merged, the count and
// each segment's id and first and last leaf page.
Structure readStructure(std::string_view record, const std::string& table)
{
    if (record.size() < 4) throw ContentError("search index shards: " + table + " has no structure record");
    RecordReader in(record, 4);
    const auto levels = in.next();
    in.next();  // segments, counted again below
    Structure structure{in.next(), {}};
    for (unsigned long long level = 0; level < levels; ++level) {
        // A merge under way would leave input segments partly used up, which a plain page copy
        // could not carry over, so it is refused.
        if (in.next() != 0) throw ContentError("search index shards: " + table + " is still being merged");
        const auto count = in.next();
        for (unsigned long long s = 0; s < count; ++s) {
            Segment segment{};
            segment.id = in.next();
            segment.firstPage = in.next();
            segment.lastPage = in.next();
            structure.segments.push_back(segment);
        }
    }
    return structure;
}

// Puts all segments in a single level with no merge under way. Two segments with pages 1 to 9 each
// give, after the cookie: 1, 2, writes, then 0, 2, then 1, 1, 9 and 2, 1, 9. Without segments, the
// record ends after the write counter, with both counts zero.
std::string structureRecord(std::string_view cookie, const Structure& structure)
{
    std::string out(cookie.substr(0, 4));
    const bool any = !structure.segments.empty();
    putVarint(out, any ? 1 : 0);
    putVarint(out, structure.segments.size());
    putVarint(out, structure.writes);
    if (any) {
        putVarint(out, 0);
        putVarint(out, structure.segments.size());
        for (const Segment& s : structure.segments) {
            putVarint(out, s.id);
            putVarint(out, s.firstPage);
            putVarint(out, s.lastPage);
        }
    }
    return out;
}

// An absent record comes back empty, which readStructure() rejects for being shorter than the
// cookie.
std::string readRecord(sqlite3* db, const std::string& table, long long rowid)
{
    Statement read(db, "SELECT block FROM \"" + table + "_data\" WHERE id = " + std::to_string(rowid));
    return read.step() ? read.blob(0) : std::string();
}

// REPLACE, because a newly created FTS5 table already has its structure record under this rowid.
void writeRecord(sqlite3* db, const std::string& table, long long rowid, const std::string& record)
{
    Statement write(db, "REPLACE INTO \"" + table + "_data\" (id, block) VALUES (?, ?)");
    sqlite3_bind_int64(write.get(), 1, rowid);
    sqlite3_bind_blob(write.get(), 2, record.data(), static_cast<int>(record.size()), SQLITE_STATIC);
    write.run();
}

bool hasTable(sqlite3* db, const std::string& name)
{
    Statement find(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?");
    sqlite3_bind_text(find.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    return find.step();
}

}  // namespace

struct FtsShards::Shard {
    std::filesystem::path file;
    sqlite3* db = nullptr;
    std::vector<std::unique_ptr<Statement>> inserts;
    // Set once the shard is merged and committed. The connection stays open even then, since
    // copyInto() reads through it.
    bool closed = false;

    ~Shard()
    {
        // The statements go first: sqlite3_close() refuses a connection that still has unfinalized
        // ones, and the file is removed only after the connection lets go of it.
        inserts.clear();
        if (db) sqlite3_close(db);
        std::error_code ec;
        if (!file.empty()) std::filesystem::remove(file, ec);
    }
};

// No file is made here. The list of shards keeps its length from now on, so threads that keep to
// different shard numbers share no changing state.
FtsShards::FtsShards(std::filesystem::path folder, std::vector<Table> tables, std::size_t shards)
    : folder_(std::move(folder)), tables_(std::move(tables))
{
    for (std::size_t s = 0; s < shards; ++s) shards_.push_back(std::make_unique<Shard>());
}

// Defined here, where Shard is a complete type, as destroying the pointers to it requires.
FtsShards::~FtsShards() = default;

void FtsShards::insert(std::size_t shard, std::size_t table, long long rowid, std::string_view text)
{
    Shard& s = *shards_.at(shard);
    if (!s.db) {
        // Named by the process and the shard so that imports side by side
        // never share one.
        s.file = folder_ / (".search-shard-" + std::to_string(::getpid()) + "-" +
                            std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" + std::to_string(shard));
        // A file left under the same name would already hold the tables, and creating them would
        // fail.
        std::filesystem::remove(s.file);
        if (sqlite3_open(s.file.c_str(), &s.db) != SQLITE_OK) fail(s.db, s.file.string());
        // The target's text encoding: attached databases must share it.
        exec(s.db, "PRAGMA encoding = 'UTF-16le'; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
                   "PRAGMA cache_size = -256; BEGIN");
        // The statements are kept in the order of tables_, so the `table` argument indexes both.
        for (const Table& t : tables_) {
            exec(s.db, t.createSql);
            s.inserts.push_back(std::make_unique<Statement>(
                s.db, "INSERT INTO \"" + t.name + "\" (rowid, \"" + t.column + "\") VALUES (?, ?)"));
        }
    }
    // After close() the list is empty, so a late insert throws std::out_of_range here.
    Statement& insert = *s.inserts.at(table);
    sqlite3_bind_int64(insert.get(), 1, rowid);
    // Bound without a copy: the caller's text only has to last until run() returns, and the next
    // call binds anew.
    sqlite3_bind_text(insert.get(), 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    insert.run();
}

// Merges each table's segments into one, so that fewer are left to copy, and commits. Does nothing
// for a shard that never got a row or is closed already, so a worker may call it without having
// inserted.
void FtsShards::close(std::size_t shard)
{
    Shard& s = *shards_.at(shard);
    if (!s.db || s.closed) return;
    s.inserts.clear();
    for (const Table& t : tables_)
        exec(s.db, "INSERT INTO \"" + t.name + "\" (\"" + t.name + "\") VALUES ('optimize')");
    exec(s.db, "COMMIT");
    s.closed = true;
}

// Reads every shard's connection from the calling thread, so the threads that fill them must be
// done. It opens no transaction of its own; the caller provides one.
void FtsShards::copyInto(sqlite3* target) const
{
    for (const Table& table : tables_) {
        exec(target, table.createSql);
        const std::string& name = table.name;
        // The cookie comes from the target's own new table, so that it agrees with the
        // configuration stored there, not with a shard's.
        const std::string cookie = readRecord(target, name, kStructureRowid);
        Structure merged;
        std::vector<unsigned long long> totals;  // rows, then tokens per column
        Statement addPage(target, "INSERT INTO \"" + name + "_data\" (id, block) VALUES (?, ?)");
        Statement addTerm(target, "INSERT INTO \"" + name + "_idx\" (segid, term, pgno) VALUES (?, ?, ?)");
        std::vector<sqlite3*> sources;
        for (const auto& shard : shards_) {
            if (!shard->db) continue;
            if (!shard->closed) throw ContentError("search index shards: a shard of " + name + " is not closed");
            sources.push_back(shard->db);
            const Structure structure = readStructure(readRecord(shard->db, name, kStructureRowid), name);
            merged.writes += structure.writes;
            const std::string averagesRecord = readRecord(shard->db, name, kAveragesRowid);
            RecordReader averages(averagesRecord);
            for (std::size_t i = 0; !averages.done(); ++i) {
                // The list grows to the number of columns found in the first shard; later ones add
                // to it. Shards with 3 rows of 40 tokens and 2 rows of 25 give 5 and 65.
                if (i == totals.size()) totals.push_back(0);
                totals[i] += averages.next();
            }
            Statement pages(shard->db,
                            "SELECT id, block FROM \"" + name + "_data\" WHERE id >= ? AND id < ? ORDER BY id");
            Statement terms(shard->db, "SELECT term, pgno FROM \"" + name + "_idx\" WHERE segid = ? ORDER BY term");
            for (const Segment& segment : structure.segments) {
                // Shards number their segments independently, so the same id can turn up in
                // several. New ids run from 1 in copying order, and the check keeps them in the
                // range FTS5 accepts.
                const unsigned long long id = merged.segments.size() + 1;
                if (id > kMaxSegmentId) throw ContentError("search index shards: too many segments in " + name);
                merged.segments.push_back({id, segment.firstPage, segment.lastPage});
                // The range from this segment's first possible rowid up to the next segment's. The
                // averages and structure records, at rowids 1 and 10, lie below every segment and
                // are never copied as pages.
                sqlite3_bind_int64(pages.get(), 1, static_cast<long long>(segment.id) << kSegmentShift);
                sqlite3_bind_int64(pages.get(), 2, static_cast<long long>(segment.id + 1) << kSegmentShift);
                while (pages.step()) {
                    const long long page = sqlite3_column_int64(pages.get(), 0) & kPageMask;
                    sqlite3_bind_int64(addPage.get(), 1, (static_cast<long long>(id) << kSegmentShift) | page);
                    // The value belongs to the current row of `pages`, so it has to be bound
                    // before the next step.
                    sqlite3_bind_value(addPage.get(), 2, sqlite3_column_value(pages.get(), 1));
                    addPage.run();
                }
                // Needed before the next segment's bounds can be bound.
                sqlite3_reset(pages.get());
                sqlite3_bind_int64(terms.get(), 1, static_cast<long long>(segment.id));
                while (terms.step()) {
                    sqlite3_bind_int64(addTerm.get(), 1, static_cast<long long>(id));
                    sqlite3_bind_value(addTerm.get(), 2, sqlite3_column_value(terms.get(), 0));
                    // Taken over unchanged, since pages keep their numbers within a segment; only
                    // the segment id differs.
                    sqlite3_bind_value(addTerm.get(), 3, sqlite3_column_value(terms.get(), 1));
                    addTerm.run();
                }
                sqlite3_reset(terms.get());
            }
        }
        // With no shard used, the new table keeps the records it was created with and is a valid
        // empty index.
        if (sources.empty()) continue;
        writeRecord(target, name, kStructureRowid, structureRecord(cookie, merged));
        std::string averages;
        for (const unsigned long long total : totals) putVarint(averages, total);
        writeRecord(target, name, kAveragesRowid, averages);

        // The sizes of the documents, in rowid order across the shards.
        const std::string docsize = name + "_docsize";
        // FTS5 leaves this table out when it is created with columnsize=0.
        if (!hasTable(target, docsize)) continue;
        std::vector<std::unique_ptr<Statement>> sizes;
        using Next = std::pair<long long, std::size_t>;  // rowid, shard
        // A merge of sorted lists: std::greater puts the smallest rowid on top, and each shard has
        // at most one entry waiting. Shards holding 1, 2, 5 and 3, 4 come out as 1, 2, 3, 4, 5.
        std::priority_queue<Next, std::vector<Next>, std::greater<>> next;
        for (sqlite3* source : sources) {
            sizes.push_back(std::make_unique<Statement>(source, "SELECT id, sz FROM \"" + docsize + "\" ORDER BY id"));
            // The second number is the position in `sizes`, which skips unused shards and so can
            // differ from the shard's own number.
            if (sizes.back()->step()) next.push({sqlite3_column_int64(sizes.back()->get(), 0), sizes.size() - 1});
        }
        Statement addSize(target, "INSERT INTO \"" + docsize + "\" (id, sz) VALUES (?, ?)");
        while (!next.empty()) {
            const auto [rowid, from] = next.top();
            next.pop();
            Statement& source = *sizes[from];
            sqlite3_bind_int64(addSize.get(), 1, rowid);
            sqlite3_bind_value(addSize.get(), 2, sqlite3_column_value(source.get(), 1));
            // A rowid present in two shards fails here on the primary key, so each document must
            // go to one shard only.
            addSize.run();
            // Stepping comes after the insert because it discards the row whose size was just
            // bound.
            if (source.step()) next.push({sqlite3_column_int64(source.get(), 0), from});
        }
    }
}

// FTS5 takes this insert as a command and adds no row: it reads the index through and returns an
// error if its parts disagree.
void FtsShards::check(sqlite3* target, const std::string& table)
{
    const std::string sql = "INSERT INTO \"" + table + "\" (\"" + table + "\") VALUES ('integrity-check')";
    if (sqlite3_exec(target, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(target, "the copied " + table + " fails SQLite's own check");
}

}  // namespace versolark::content
