#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace versolark::content {

// Builds the pinyin search tables (data/PinyinSearchIndex.h): each poem's
// pair codes made by prepare(), which is pure and may run on any thread,
// then added in ascending id order and written in one go.
class PinyinSearchIndexBuilder {
public:
    struct PoemCodes {
        std::vector<std::uint32_t> title, content;
    };
    static PoemCodes prepare(std::string_view titlePinyin, std::string_view contentPinyin);

    // Whenever the lists held pass `heldBytes`, they are set aside in a table of `db` (the database
    // being written) and go on empty, so that memory stays bounded whatever
    // the collection's size.
    explicit PinyinSearchIndexBuilder(std::size_t heldBytes = 16 << 20) : heldBytes_(heldBytes) {}

    // Ids must ascend from one call to the next.
    void add(sqlite3* db, long long id, const PoemCodes& codes);

    // Creates and fills the tables, each list put together from its parts
    // set aside and the rest, authors from t_author, the state row counting
    // `poems`; drops the table of parts. Throws ContentError.
    void write(sqlite3* db, long long poems);

private:
    struct Poems {
        std::string blob;
        long long last = 0;
    };
    void setAside(sqlite3* db);

    // By pair code.
    std::vector<Poems> title_, content_;
    std::size_t heldBytes_, held_ = 0;
    long long partsSetAside_ = 0;
};

// The tables built from the pinyin columns of the poems and authors already
// written. Throws ContentError.
void buildPinyinSearchIndex(sqlite3* db);

}  // namespace versolark::content
