// The readings the importer gives Han characters: each character's usual
// reading and the words whose characters read otherwise, loaded from the
// tables in content/hanzi-pinyin (see its README).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace versolark::content {

class PinyinTables {
public:
    // Reads hanzi.tsv, phrases.tsv and poem-readings.tsv of `folder`; a word
    // of the last one replaces the dictionary's. Throws ContentError when a
    // file is missing or a line is not a word, a tab and one syllable per
    // character.
    static PinyinTables load(const std::filesystem::path& folder);

    // The character's usual reading; empty when it has none.
    std::string_view reading(char32_t character) const;

    // The reading of the word, syllables separated by blanks; null when it is
    // not a word of the tables.
    const std::string* word(std::u32string_view characters) const;

    // Whether some word begins with these two characters: most places in a
    // line begin none, and need not be looked up at every length.
    bool beginsWord(char32_t first, char32_t second) const;

    std::size_t longestWord() const { return longestWord_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u32string_view s) const { return std::hash<std::u32string_view>{}(s); }
    };

    void addLine(const std::filesystem::path& file, std::size_t number, std::string_view line);

    // Readings by code point, as offsets into `pool_` (0: none).
    std::vector<std::uint32_t> readingAt_;
    std::string pool_ = std::string(1, '\0');
    std::unordered_map<std::u32string, std::string, Hash, std::equal_to<>> words_;
    std::unordered_set<std::uint64_t> wordStarts_;
    std::size_t longestWord_ = 1;
};

}  // namespace versolark::content
