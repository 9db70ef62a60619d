/*
 * Turns the tab-separated reading tables into two lookups: single characters in an array indexed
 * by code point that holds offsets into one string pool, longer words in a hash map. load() hands
 * the lines that are neither empty nor start with '#' to addLine(), which checks and stores them.
 * A later entry replaces an earlier one for the same character or word, so the order of the file
 * names in load() decides which reading wins.
 */
#include "tools/content/PinyinTables.h"

#include <sstream>

#include "tools/content/ContentError.h"
#include "tools/content/HanText.h"
#include "tools/content/SourceFile.h"

namespace versolark::content {
namespace {

// Past the last block of Han characters.
constexpr char32_t kCodeLimit = 0x32400;

// Both code points fit in 32 bits, so distinct pairs never share a key and the order of the two
// counts: U+4E00, U+4E8C gives 0x00004E0000004E8C.
std::uint64_t pairKey(char32_t first, char32_t second)
{
    return (static_cast<std::uint64_t>(first) << 32) | second;
}

std::size_t syllableCount(std::string_view reading)
{
    std::size_t count = 0;
    bool inSyllable = false;
    for (const char c : reading) {
        count += c != ' ' && !inSyllable;
        inSyllable = c != ' ';
    }
    return count;
}

}  // namespace

PinyinTables PinyinTables::load(const std::filesystem::path& folder)
{
    PinyinTables tables;
    // Must come before the first addLine(), which writes into this array by code point without
    // growing it.
    tables.readingAt_.assign(kCodeLimit, 0);
    for (const char* name : {"hanzi.tsv", "phrases.tsv", "poem-readings.tsv"}) {
        const std::filesystem::path file = folder / name;
        std::istringstream in(readSourceFile(file));
        std::string line;
        // Counts skipped lines too, so the number in an error message is the line's place in the
        // file.
        for (std::size_t number = 1; std::getline(in, line); ++number)
            if (!line.empty() && line.front() != '#') tables.addLine(file, number, line);
    }
    return tables;
}

void PinyinTables::addLine(const std::filesystem::path& file, std::size_t number, std::string_view line)
{
    const auto fail = [&](const char* what) {
        throw ContentError(file.string() + ":" + std::to_string(number) + ": " + what);
    };
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size()) fail("expected a word, a tab, a reading");
    std::u32string characters;
    for (std::size_t at = 0; at < tab;) {
        const DecodedChar c = decodeAt(line, at);
        if (!isHan(c.code) || c.code >= kCodeLimit) fail("the word holds a character that is not Han");
        characters += c.code;
        at += c.length;
    }
    const std::string_view reading = line.substr(tab + 1);
    // The count ignores extra blanks, so outer and doubled ones are checked apart. front() and
    // back() are valid because the tab check above refuses an empty reading.
    if (syllableCount(reading) != characters.size() || reading.front() == ' ' || reading.back() == ' ' ||
        reading.find("  ") != std::string_view::npos)
        fail("expected one syllable per character, separated by single blanks");
    if (characters.size() == 1) {
        // The offset is taken before the reading is appended. The pool starts with one '\0', so
        // the first offset is 1 and 0 stays free to mean "none".
        readingAt_[characters.front()] = static_cast<std::uint32_t>(pool_.size());
        pool_.append(reading).push_back('\0');
        return;
    }
    words_[characters] = std::string(reading);
    // At least two characters are left here: the tab check refuses an empty word and single
    // characters have returned.
    wordStarts_.insert(pairKey(characters[0], characters[1]));
    longestWord_ = std::max(longestWord_, characters.size());
}

std::string_view PinyinTables::reading(char32_t character) const
{
    if (character >= readingAt_.size() || readingAt_[character] == 0) return {};
    // The view ends at the '\0' stored after each reading and points into the pool, so it must not
    // outlive the tables.
    return std::string_view(pool_.data() + readingAt_[character]);
}

const std::string* PinyinTables::word(std::u32string_view characters) const
{
    const auto found = words_.find(characters);
    return found == words_.end() ? nullptr : &found->second;
}

bool PinyinTables::beginsWord(char32_t first, char32_t second) const
{
    return wordStarts_.count(pairKey(first, second)) != 0;
}

}  // namespace versolark::content
