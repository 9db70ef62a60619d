// Writes the pinyin of a Chinese text: one syllable with its tone mark per
// Han character, separated by single blanks, the text's punctuation in ASCII
// after the syllable it follows ("chuáng qián míng yuè guāng, yí shì dì shàng
// shuāng."); other characters get nothing. Each run of Han characters is cut
// into words of the tables, as few pieces as cover it with the most
// characters in words, and each word is read as the tables say.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/content/PinyinTables.h"

namespace versolark::content {

class PinyinAnnotator {
public:
    explicit PinyinAnnotator(const PinyinTables& tables) : tables_(tables) {}

    // The pinyin of one line; none when a Han character of it has no reading,
    // since a syllable left out would shift every later one.
    std::optional<std::string> line(std::string_view text) const;

    // The pinyin of verses joined by "#", joined the same way; none when a
    // verse has none.
    std::optional<std::string> verses(std::string_view text) const;

private:
    // Appends the run's syllables; false when a character has no reading.
    bool appendRun(const std::u32string& run, std::string& out) const;

    const PinyinTables& tables_;
};

// Whether `pinyin` (verses joined by "#") gives as many syllables to each verse
// of `text` as it has Han characters; punctuation in either is not counted.
bool pinyinAligns(std::string_view text, std::string_view pinyin);

}  // namespace versolark::content
