#include "tools/content/ContentDatabase.h"

#include <sched.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <string_view>
#include <thread>
#include <tuple>

#include "data/ContentSearchIndex.h"
#include "data/PoemPinyin.h"
#include "tools/content/ContentError.h"
#include "tools/content/FtsShards.h"
#include "tools/content/OrderedBatches.h"
#include "tools/content/PairCounter.h"
#include "tools/content/PinyinSearchIndexBuilder.h"
#include "tools/content/SearchIndexBuilder.h"
#include "tools/content/SourceFile.h"

namespace versolark::content {
namespace {

// Pages freed by merging the search tables' segments are given back at the
// end (incremental vacuum, set before the first table), not left in the file.
// The text is kept as UTF-16: a Han character takes two bytes there instead
// of UTF-8's three, a third off the verses, the largest part of the file.
constexpr const char* kPragmas =
    "PRAGMA encoding = 'UTF-16le'; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
    "PRAGMA auto_vacuum = INCREMENTAL;";

constexpr const char* kSchemaFormat = R"sql(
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
    fk_author_id INTEGER NOT NULL%s
);
-- Poems that are another text of one listed before them: the screens mark
-- them 异文 beside the title.
CREATE TABLE t_variant (fk_shici_id INTEGER PRIMARY KEY);
)sql";

// The schema, with the column of the pinyin codes or without.
std::string schema(bool codes)
{
    std::string text = kSchemaFormat;
    const std::size_t at = text.find("%s");
    return text.replace(at, 2, codes ? std::string(",\n    ") + poem_pinyin::kCodesColumn + " BLOB" : "");
}

// Built once the rows are in: cheaper than keeping them up to date row by
// row. Only poems with a recording are listed by its name (the list query
// asks for d_filename <> ''), so only they are in its index.
constexpr const char* kIndexes = "CREATE INDEX i_shici_filename ON t_shici (d_filename) WHERE d_filename <> '';";

// Poems a worker takes at a time.
constexpr std::size_t kBatch = 512;
// Workers at most: each holds a part of the search tables with its caches
// (about 6 MB); past this many the serial steps of finish() take the time.
constexpr unsigned kMaxWorkers = 16;

// The open temporary database; closes it and deletes the file unless released.
class TempDatabase {
public:
    explicit TempDatabase(std::filesystem::path path) : path_(std::move(path))
    {
        std::filesystem::remove(path_);
        open();
    }
    ~TempDatabase()
    {
        sqlite3_close(db_);
        if (!kept_) {
            std::error_code ec;
            std::filesystem::remove(path_, ec);
        }
    }
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    sqlite3* handle() const { return db_; }
    const std::filesystem::path& path() const { return path_; }

    void exec(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db_));
    }

    [[noreturn]] void fail(const std::string& what) const { throw ContentError(path_.string() + ": " + what); }

    // Ends the transaction and opens the file again, so that nothing the
    // connection cached about its tables outlives rows written beneath it.
    void reopen()
    {
        exec("COMMIT");
        if (sqlite3_close(db_) != SQLITE_OK) fail(sqlite3_errmsg(db_));
        db_ = nullptr;
        open();
        exec("BEGIN");
    }

    // Closes the connection and moves the finished file to `target`. It is
    // written without SQLite's journal or syncs (a failed import leaves only
    // its temporary), so it is synced whole before the rename, and the rename
    // after it: a power cut never leaves a damaged database under the real name.
    void commitTo(const std::filesystem::path& target)
    {
        if (sqlite3_close(db_) != SQLITE_OK) fail(sqlite3_errmsg(db_));
        db_ = nullptr;
        syncFile(path_);
        std::error_code ec;
        std::filesystem::rename(path_, target, ec);
        if (ec) fail("cannot be renamed to " + target.string() + ": " + ec.message());
        syncFolderOf(target);
        kept_ = true;
    }

private:
    void open()
    {
        if (sqlite3_open(path_.c_str(), &db_) == SQLITE_OK) return exec(kPragmas);
        const std::string error = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        std::error_code ec;
        std::filesystem::remove(path_, ec);
        fail("cannot be created: " + error);
    }

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    bool kept_ = false;
};

class Statement {
public:
    Statement(TempDatabase& db, const std::string& sql) : Statement(db, sql.c_str()) {}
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
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        return *this;
    }
    // An empty blob as NULL.
    Statement& bindBlob(int index, const std::string& value)
    {
        if (value.empty())
            sqlite3_bind_null(stmt_, index);
        else
            sqlite3_bind_blob(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        return *this;
    }
    void run(const std::string& record)
    {
        if (sqlite3_step(stmt_) != SQLITE_DONE) db_.fail(record + ": " + sqlite3_errmsg(db_.handle()));
        sqlite3_reset(stmt_);
    }
    // True while a row comes.
    bool step(const std::string& what)
    {
        const int result = sqlite3_step(stmt_);
        if (result != SQLITE_ROW && result != SQLITE_DONE) db_.fail(what + ": " + sqlite3_errmsg(db_.handle()));
        return result == SQLITE_ROW;
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    TempDatabase& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

std::string insertPoemSql(bool codes)
{
    return std::string(
               "INSERT INTO t_shici (id, d_title, d_title_py, d_filename, d_content, d_content_py, d_yiwen, "
               "d_zhushi, d_shangxi, fk_author_id") +
           (codes ? std::string(", ") + poem_pinyin::kCodesColumn + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                  : ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

// `codes` (none: the statement has no column for them) as NULL when empty.
void insertPoem(Statement& insert, const Poem& p, const std::string* codes)
{
    if (codes) insert.bindBlob(11, *codes);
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

// The search tables whose rowids are poem ids, filled on the workers.
std::vector<const content_search_index::FtsTable*> poemSearchTables()
{
    std::vector<const content_search_index::FtsTable*> tables;
    for (const auto& table : content_search_index::kFtsTables)
        if (!table.order) tables.push_back(&table);
    return tables;
}

// Runs `each(part)` for parts 0 .. parts - 1 on a thread each, with a
// read-only connection to `file`; rethrows the first failure.
void readInParts(const std::filesystem::path& file, std::size_t parts,
                 const std::function<void(sqlite3*, std::size_t)>& each)
{
    std::vector<std::exception_ptr> failures(parts);
    std::vector<std::thread> threads;
    for (std::size_t part = 0; part < parts; ++part)
        threads.emplace_back([&, part] {
            sqlite3* db = nullptr;
            try {
                if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
                    throw ContentError(file.string() + ": cannot be read back: " + sqlite3_errmsg(db));
                each(db, part);
            } catch (...) {
                failures[part] = std::current_exception();
            }
            sqlite3_close(db);
        });
    for (auto& thread : threads) thread.join();
    for (const auto& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

// The marks of the tables filled on the workers, from the committed file:
// each table's dense tokens found on a thread of its own, then their lists
// walked on `workers` threads, in the order the builder would write them.
std::vector<SearchMark> walkMarks(const std::filesystem::path& file,
                                  const std::vector<const content_search_index::FtsTable*>& tables, unsigned workers)
{
    std::vector<std::vector<std::string>> dense(tables.size());
    readInParts(file, tables.size(), [&](sqlite3* db, std::size_t t) { dense[t] = denseTokens(db, *tables[t]); });
    std::vector<std::vector<SearchMark>> found(workers);
    readInParts(file, workers, [&](sqlite3* db, std::size_t part) {
        std::size_t i = 0;
        for (std::size_t t = 0; t < tables.size(); ++t) {
            std::vector<std::string> mine;
            for (const std::string& token : dense[t])
                if (i++ % workers == part) mine.push_back(token);
            for (SearchMark& mark : searchMarks(db, *tables[t], mine)) found[part].push_back(std::move(mark));
        }
    });
    std::vector<SearchMark> marks;
    for (auto& part : found)
        for (SearchMark& mark : part) marks.push_back(std::move(mark));
    std::sort(marks.begin(), marks.end(), [](const SearchMark& a, const SearchMark& b) {
        return std::tie(a.table, a.token, a.position) < std::tie(b.table, b.token, b.position);
    });
    return marks;
}

}  // namespace

struct ContentDatabase::Writing {
    struct Batch {
        std::vector<Poem> poems;
        std::vector<PinyinSearchIndexBuilder::PoemCodes> pinyinCodes;  // by poem
        std::vector<PinyinCodesBuilder::PoemSyllables> syllables;      // by poem, when coding
    };

    Writing(const std::filesystem::path& target, ContentDatabaseOptions options)
        : file(target),
          db(std::filesystem::path(target).concat(".tmp")),
          progress(std::move(options.progress)),
          workers(std::min(options.jobs ? options.jobs : coresAvailable(), kMaxWorkers)),
          searchTables(poemSearchTables()),
          shards(target.has_parent_path() ? target.parent_path() : ".", shardTables(searchTables), workers),
          pinyinIndex(options.pinyinListBytes),
          pairs(options.rarePairPoems),
          pairBuckets(options.pairBuckets),
          bucketed(options.rarePairPoems > 0)
    {
        db.exec(schema(options.codePinyin).c_str());
        db.exec("BEGIN");
        insert = std::make_unique<Statement>(db, insertPoemSql(options.codePinyin));
        if (options.codePinyin) pinyinReadings = std::make_unique<PinyinCodesBuilder>(options.pinyin);
        insertVariant = std::make_unique<Statement>(db, "INSERT INTO t_variant (fk_shici_id) VALUES (?)");
        if (options.pinyin)
            for (unsigned w = 0; w < workers; ++w) passes.emplace_back(*options.pinyin);
        pipeline = std::make_unique<OrderedBatches<Batch>>(
            workers, 2 * workers, [this](Batch& batch, std::size_t worker) { work(batch, worker); },
            [this](Batch& batch) { take(batch); }, [](std::size_t) {});
    }

    static std::vector<FtsShards::Table> shardTables(const std::vector<const content_search_index::FtsTable*>& tables)
    {
        std::vector<FtsShards::Table> out;
        for (const auto* table : tables)
            out.push_back({table->name, "text", content_search_index::ftsTableSql(*table)});
        return out;
    }

    void work(Batch& batch, std::size_t worker)
    {
        batch.pinyinCodes.reserve(batch.poems.size());
        for (Poem& poem : batch.poems) {
            if (!passes.empty()) passes[worker].poem(poem);
            batch.pinyinCodes.push_back(PinyinSearchIndexBuilder::prepare(poem.titlePinyin, poem.contentPinyin));
            if (pinyinReadings) batch.syllables.push_back(PinyinCodesBuilder::prepare(poem));
            pairs.add(poem.title, poem.content);
        }
    }

    // Which pairs go to buckets, once every poem is counted.
    content_search_index::PairBucketing bucketing() const
    {
        if (!bucketed) return {};
        const long long buckets =
            pairBuckets > 0 ? pairBuckets : std::max(1ll, static_cast<long long>(written.load()) / 2);
        return {[this](std::string_view token) { return pairs.rare(token); }, buckets};
    }

    // The poems' search tokens, from their written rows in id order, made
    // and put into the search tables' shards on the workers.
    void fillSearchShards(const content_search_index::PairBucketing& buckets)
    {
        struct Texts {
            std::vector<std::tuple<long long, std::string, std::string>> poems;  // id, title, text
        };
        OrderedBatches<Texts> filling(
            workers, 2 * workers,
            [&](Texts& texts, std::size_t worker) {
                for (const auto& [id, title, content] : texts.poems) {
                    const std::string tokens = searchTokens(title, content, &buckets);
                    for (std::size_t t = 0; t < searchTables.size(); ++t) shards.insert(worker, t, id, tokens);
                }
            },
            [](Texts&) {}, [this](std::size_t worker) { shards.close(worker); });
        Statement read(db, "SELECT id, d_title, d_content FROM t_shici ORDER BY id");
        const auto text = [&](int column) {
            const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), column));
            return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(read.get(), column)))
                        : std::string();
        };
        Texts texts;
        while (read.step("poem texts")) {
            texts.poems.emplace_back(sqlite3_column_int64(read.get(), 0), text(1), text(2));
            if (texts.poems.size() < kBatch) continue;
            filling.submit(std::move(texts));
            texts = {};
        }
        if (!texts.poems.empty()) filling.submit(std::move(texts));
        filling.finish();
    }

    void take(Batch& batch)
    {
        std::string codes;
        for (std::size_t i = 0; i < batch.poems.size(); ++i) {
            if (pinyinReadings) codes = pinyinReadings->code(batch.poems[i], batch.syllables[i]);
            insertPoem(*insert, batch.poems[i], pinyinReadings ? &codes : nullptr);
            if (batch.poems[i].variant)
                insertVariant->bind(1, batch.poems[i].id).run("variant " + std::to_string(batch.poems[i].id));
            pinyinIndex.add(db.handle(), batch.poems[i].id, batch.pinyinCodes[i]);
        }
        written += batch.poems.size();
    }

    void add(Poem&& poem)
    {
        if (poem.id <= lastId)
            db.fail("poem " + std::to_string(poem.id) + ": its id is not above the one before, " +
                    std::to_string(lastId));
        lastId = poem.id;
        batch.poems.push_back(std::move(poem));
        if (batch.poems.size() < kBatch) return;
        pipeline->submit(std::move(batch));
        batch = {};
        if (progress) progress(written);
    }

    void finish(std::vector<Author>& authors)
    {
        if (!batch.poems.empty()) pipeline->submit(std::move(batch));
        pipeline->finish();
        insert.reset();
        insertVariant.reset();
        if (progress) progress(written);
        if (!passes.empty()) {
            for (Author& author : authors) passes[0].author(author);
            for (const PinyinPass& pass : passes) counts += pass.counts();
        }
        insertAuthors(db, authors);
        if (pinyinReadings) pinyinReadings->write(db.handle());
        db.exec(kIndexes);
        const content_search_index::PairBucketing buckets = bucketing();
        fillSearchShards(buckets);
        shards.copyInto(db.handle());
        db.reopen();
        // The copy is the same for each table (about a second of the whole
        // public import).
        FtsShards::check(db.handle(), searchTables.front()->name);
        // One segment instead of the workers' parts: a third smaller, and
        // each token's matches in one list.
        for (const auto* table : searchTables)
            db.exec((std::string("INSERT INTO ") + table->name + " (" + table->name + ") VALUES ('optimize')").c_str());
        db.reopen();
        buildSearchIndexes(db.handle(), walkMarks(db.path(), searchTables, workers), buckets);
        pinyinIndex.write(db.handle(), static_cast<long long>(written));
        db.exec("COMMIT");
        db.exec("PRAGMA incremental_vacuum");
        db.commitTo(file);
    }

    std::filesystem::path file;
    TempDatabase db;
    std::function<void(std::size_t)> progress;
    const unsigned workers;
    const std::vector<const content_search_index::FtsTable*> searchTables;
    FtsShards shards;
    std::unique_ptr<Statement> insert, insertVariant;
    std::vector<PinyinPass> passes;  // by worker
    PinyinSearchIndexBuilder pinyinIndex;
    std::unique_ptr<PinyinCodesBuilder> pinyinReadings;  // when coding
    PinyinPassCounts counts;
    PairCounter pairs;
    const long long pairBuckets;
    const bool bucketed;
    std::atomic<std::size_t> written{0};
    int lastId = 0;
    Batch batch;
    std::unique_ptr<OrderedBatches<Batch>> pipeline;  // last: its threads stop before the rest goes
};

ContentDatabase::ContentDatabase(const std::filesystem::path& file, ContentDatabaseOptions options)
{
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    writing_ = std::make_unique<Writing>(file, std::move(options));
}

ContentDatabase::~ContentDatabase() = default;

void ContentDatabase::add(Poem poem)
{
    writing_->add(std::move(poem));
}

void ContentDatabase::finish(std::vector<Author> authors)
{
    writing_->finish(authors);
}

const PinyinPassCounts& ContentDatabase::pinyinCounts() const
{
    return writing_->counts;
}

unsigned coresAvailable()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

void writeContentDatabase(const PoemCollection& collection, const std::filesystem::path& file,
                          ContentDatabaseOptions options)
{
    std::vector<const Poem*> poems;
    for (const Poem& poem : collection.poems) poems.push_back(&poem);
    std::stable_sort(poems.begin(), poems.end(), [](const Poem* a, const Poem* b) { return a->id < b->id; });
    ContentDatabase db(file, std::move(options));
    for (const Poem* poem : poems) db.add(*poem);
    db.finish(collection.authors);
}

}  // namespace versolark::content
