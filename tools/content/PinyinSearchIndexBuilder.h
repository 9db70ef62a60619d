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

    // Ids must ascend from one call to the next.
    void add(long long id, const PoemCodes& codes);

    // Creates and fills the tables, authors from t_author, the state row
    // counting `poems`. Throws ContentError.
    void write(sqlite3* db, long long poems) const;

private:
    struct Poems {
        std::string blob;
        long long last = 0;
    };
    // By pair code.
    std::vector<Poems> title_, content_;
};

// The tables built from the pinyin columns of the poems and authors already
// written. Throws ContentError.
void buildPinyinSearchIndex(sqlite3* db);

}  // namespace versolark::content
