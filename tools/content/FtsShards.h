// FTS5 tables filled on several threads at once: each shard is a database
// file of its own holding the same tables, written by one thread, and the
// shards' index segments are then copied into the target database, where
// the tables read as if one connection had filled them. FTS5 takes its
// time in its own term hash, one connection at a time; shards let every
// core fill a part. Depends on FTS5's stable file format: the structure
// record (rowid 10 of <table>_data), the averages record (rowid 1), segment
// pages keyed by segment id and page, <table>_idx and <table>_docsize.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace versolark::content {

class FtsShards {
public:
    struct Table {
        std::string name;
        std::string column;     // the one column rows are written to
        std::string createSql;  // CREATE VIRTUAL TABLE <name> USING fts5(...)
    };

    // Shard files are made in `folder` as they are first used, and removed
    // with the shards.
    FtsShards(std::filesystem::path folder, std::vector<Table> tables, std::size_t shards);
    ~FtsShards();
    FtsShards(const FtsShards&) = delete;
    FtsShards& operator=(const FtsShards&) = delete;

    // Adds one row to table `table` of shard `shard`. Only one thread may
    // use a shard at a time; rowids must ascend within a shard and never
    // repeat across shards. Throws ContentError.
    void insert(std::size_t shard, std::size_t table, long long rowid, std::string_view text);

    // Merges each table of the shard into as few segments as it can and
    // ends its writing; on the shard's own thread. Throws ContentError.
    void close(std::size_t shard);

    // Creates the tables in `target` and copies every closed shard's
    // segments, rows and totals into them, in shard order. Throws
    // ContentError.
    void copyInto(sqlite3* target) const;

    // Runs FTS5's own integrity check on the copied `table` of `target`,
    // through a connection opened after the copy. Should a newer SQLite
    // read its file format otherwise than the copy writes it, the import
    // stops here instead of leaving searches that go wrong. Throws
    // ContentError.
    static void check(sqlite3* target, const std::string& table);

private:
    struct Shard;

    std::filesystem::path folder_;
    std::vector<Table> tables_;
    std::vector<std::unique_ptr<Shard>> shards_;
};

}  // namespace versolark::content
