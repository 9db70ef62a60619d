// The importer's pinyin pass: gives every title, poem text and author name
// that has no pinyin its reading (PinyinAnnotator). Pinyin a source gives
// stays when it aligns with its text; one that does not is read anew.
#pragma once

#include <cstddef>
#include <string>

#include "tools/content/PinyinAnnotator.h"
#include "tools/content/PinyinTables.h"
#include "tools/content/PoemCollection.h"

namespace versolark::content {

struct PinyinPassCounts {
    std::size_t given = 0;       // texts whose own pinyin was kept
    std::size_t read = 0;        // texts given their reading
    std::size_t replaced = 0;    // texts whose own pinyin did not align, read anew
    std::size_t unreadable = 0;  // texts left without pinyin: a character has no reading

    PinyinPassCounts& operator+=(const PinyinPassCounts& more);
};

// One thread's part of the pass, poem by poem, counting what it did.
class PinyinPass {
public:
    explicit PinyinPass(const PinyinTables& tables) : annotator_(tables) {}

    void poem(Poem& poem);
    void author(Author& author);
    const PinyinPassCounts& counts() const { return counts_; }

private:
    void fill(const std::string& text, std::string& pinyin, bool verses);

    PinyinAnnotator annotator_;
    PinyinPassCounts counts_;
};

// Runs on `workers` threads over the poems, then the authors.
PinyinPassCounts addPinyin(PoemCollection& collection, const PinyinTables& tables, unsigned workers);

// "pinyin: 12 given, 3 read, 0 replaced, 1 without a reading\n"
std::string describePinyinPass(const PinyinPassCounts& counts);

}  // namespace versolark::content
