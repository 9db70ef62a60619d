// The importer's side of the coded pinyin (data/PoemPinyin.h): each poem's
// title and text whose pinyin the renderer gives back become codes as the
// poems are written, in id order, and the characters' readings a table at
// the end. A character's first reading is the one the pinyin tables give it
// (the pass's reading outside words, so most characters need no code), or
// without tables the first one met; the others are numbered as they come.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/PoemPinyin.h"
#include "tools/content/PinyinTables.h"
#include "tools/content/PoemCollection.h"

namespace versolark::content {

class PinyinCodesBuilder {
public:
    // A Han character of a part and its syllable, as bytes of the part's pinyin.
    struct Syllable {
        char32_t character;
        std::uint32_t at;
        std::uint8_t length;
    };
    // The syllables of a part that can be coded; none when it cannot.
    struct PoemSyllables {
        std::optional<std::vector<Syllable>> title, content;
    };
    // Pure, for any thread: the poem's pinyin must stay as it is until code().
    static PoemSyllables prepare(const Poem& poem);

    explicit PinyinCodesBuilder(const PinyinTables* tables);

    // The poem's codes, its coded parts' pinyin emptied (their columns stay
    // empty); the poems in the order they are written.
    std::string code(Poem& poem, const PoemSyllables& syllables);

    // Creates and fills the readings table. Throws ContentError.
    void write(sqlite3* db) const;

private:
    // The place of the syllable among the character's readings; none when
    // it has too many.
    std::optional<std::uint32_t> readingOf(char32_t character, std::string_view syllable);
    std::optional<std::vector<poem_pinyin::OtherReading>> others(const std::string& pinyin,
                                                                 const std::vector<Syllable>& syllables);

    const PinyinTables* tables_;
    // By code point: a character's readings, its first one first.
    std::vector<std::vector<std::string>> readings_;
};

}  // namespace versolark::content
