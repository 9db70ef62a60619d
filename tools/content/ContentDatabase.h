#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "tools/content/PinyinCodesBuilder.h"
#include "tools/content/PinyinPass.h"
#include "tools/content/PinyinTables.h"
#include "tools/content/PoemCollection.h"

namespace versolark::content {

struct ContentDatabaseOptions {
    unsigned jobs = 0;                     // worker threads (at most 16); 0: one per core
    const PinyinTables* pinyin = nullptr;  // the pinyin pass's tables; none: pinyin as given
    // After each batch of poems written, on the thread that adds them.
    std::function<void(std::size_t written)> progress = {};
    // The pinyin search lists held in memory before they are set aside in
    // the database being written.
    std::size_t pinyinListBytes = 16 << 20;
    // The poems' pinyin as codes (data/PoemPinyin.h) where they give it
    // back; false: every pinyin in its columns, no codes, as an older
    // importer wrote them.
    bool codePinyin = true;
    // Pairs held by at most this many poems share bucket tokens in the
    // search tables (data/ContentSearchIndex.h) instead of having tokens of
    // their own; 0: every pair its own token.
    int rarePairPoems = 16;
    // The number of those buckets; 0: one for every two poems.
    long long pairBuckets = 0;
};

// Writes a content database (tables t_shici and t_author with their search
// indexes) to `file`, poem by poem as they come: each batch of poems gets
// its pinyin and its pairs counted on a worker thread while earlier ones are
// written in order by a writer thread, so memory stays bounded by the
// batches in flight (and the fixed pair counts) whatever the collection's
// size; the search tokens are made from the written rows at the end, once
// the counts tell which pairs are rare. The rows go to a
// temporary file beside `file` that replaces it only in finish(), so a
// failed import leaves the previous database, or none, in place. The same
// poems and jobs always give the same bytes.
class ContentDatabase {
public:
    // Throws ContentError when the temporary file cannot be made.
    explicit ContentDatabase(const std::filesystem::path& file, ContentDatabaseOptions options = {});
    ~ContentDatabase();
    ContentDatabase(const ContentDatabase&) = delete;
    ContentDatabase& operator=(const ContentDatabase&) = delete;

    // Poems come in ascending id order. Throws ContentError, also for a
    // failure on another thread.
    void add(Poem poem);

    // Writes the authors (given pinyin by the pass), the indexes, and moves
    // the database to its place. Throws ContentError.
    void finish(std::vector<Author> authors);

    // What the pinyin pass did, once finished.
    const PinyinPassCounts& pinyinCounts() const;

private:
    struct Writing;
    std::unique_ptr<Writing> writing_;
};

// The cores this process may run on (fewer than the machine's under
// taskset or a container's CPU set).
unsigned coresAvailable();

// The whole collection at once, poems in any order of their ids; on every
// core, pinyin as given, unless the options say otherwise.
void writeContentDatabase(const PoemCollection& collection, const std::filesystem::path& file,
                          ContentDatabaseOptions options = {});

}  // namespace versolark::content
