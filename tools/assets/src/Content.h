// The sources under content/: characters with their stroke records, pinyin
// items and fixed texts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/assets/src/StrokeRecord.h"

namespace vsassets {

struct Character {
    int number = 0;
    std::string glyph, pinyin, voice, radical;
    std::string words, wordsVoice;
    StrokeRecord strokeOrder;

    // The card's stroke count and its animation's frame count (one frame per stroke).
    int strokeCount() const { return static_cast<int>(strokeOrder.strokes.size()); }
};

struct PinyinItem {
    int type = 0, number = 0;
    std::string letters;
    std::vector<std::string> tones;  // four tone-marked spellings, finals only
    std::string voice, word, wordVoice, description, descriptionVoice;
};

struct Content {
    std::vector<Character> characters;
    std::vector<PinyinItem> pinyin;
    std::vector<std::pair<std::string, std::string>> strings;  // fixed text resources in file order

    // Throws std::runtime_error naming the file and line of a bad record.
    static Content load(const std::string& dir);
    std::vector<const PinyinItem*> pinyinOfType(int type) const;
    // The fixed text resource `key`; throws std::runtime_error when there is none.
    const std::string& string(const std::string& key) const;
};

// Rows of a tab-separated file without blank and "#" lines; each must have `columns` fields.
std::vector<std::vector<std::string>> readTsv(const std::string& path, std::size_t columns);

}  // namespace vsassets
