// Reads the pinyin columns of the content databases against their texts:
// one syllable per Han character, punctuation in the pinyin ignored, lines
// of both joined by "#". A text whose pinyin does not align gets none,
// never a wrong one.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pinyin_alignment {

// One character of a text (one UTF-8 code point) and the syllable written
// over it; non-Han characters have an empty syllable.
struct RubyCell {
    std::string character;
    std::string syllable;
};

// Whether the code point is a Han character (one that takes a syllable).
bool isHan(char32_t codePoint);

// The syllables of a pinyin text in order, punctuation dropped.
std::vector<std::string> syllables(const std::string& pinyin);

// The cells of one line; none when the syllables do not match its Han
// characters one to one.
std::optional<std::vector<RubyCell>> alignLine(const std::string& text, const std::string& pinyin);

// A text of lines joined by "#" and its pinyin: the cells of each line,
// a line without pinyin (empty syllables) where that line does not align,
// and no pinyin at all when the pinyin has another number of lines.
std::vector<std::vector<RubyCell>> alignLines(const std::string& text, const std::string& pinyin);

// The lines of a text joined by "#".
std::vector<std::string> splitLines(const std::string& text);

}  // namespace pinyin_alignment
