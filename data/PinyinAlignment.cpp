/*
 * Pairs each Han character of a text with one syllable of its pinyin, giving a row of cells per
 * line. Text and pinyin are split at the same line mark, the pinyin line is cut into syllables,
 * and these are handed out in order to the Han characters. A line whose counts disagree keeps its
 * characters but gets no syllables, since a shifted reading would be wrong for the characters
 * after it.
 */
#include "data/PinyinAlignment.h"

namespace pinyin_alignment {

namespace {

// The code point starting at `text[i]` and its length in bytes; a broken
// sequence counts as one byte that is not Han.
std::pair<char32_t, std::size_t> codePointAt(const std::string& text, std::size_t i)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || i + length > text.size()) return {0xFFFD, 1};
    if (length == 1) return {lead, 1};
    // Keeps the lead byte's payload bits: for three bytes the mask is 0x0F, so E4 B8 AD builds
    // 0x4, 0x138, then 0x4E2D.
    char32_t value = lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return {0xFFFD, 1};
        value = (value << 6) | (next & 0x3F);
    }
    return {value, length};
}

// Letters of a syllable: ASCII letters and every non-ASCII byte (the tone
// marks and ü); ASCII punctuation, digits and blanks are not.
bool isSyllableByte(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Chinese punctuation may stand in a pinyin text too; it is no syllable.
bool isPunctuationCodePoint(char32_t c)
{
    // These ranges include the curly apostrophe and full-width letters and digits, so those
    // separate syllables too.
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF65) || (c >= 0x2000 && c <= 0x206F) || c == 0x00B7;
}

std::vector<RubyCell> plainCells(const std::string& line)
{
    std::vector<RubyCell> cells;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t length = codePointAt(line, i).second;
        cells.push_back({line.substr(i, length), {}});
        i += length;
    }
    return cells;
}

}  // namespace

bool isHan(char32_t c)
{
    // U+3007 also lies in the punctuation range above; the two do not clash, as this test is
    // applied to the text and that one to the pinyin.
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x323AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || c == 0x3007;
}

std::vector<std::string> syllables(const std::string& pinyin)
{
    std::vector<std::string> result;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) result.push_back(std::move(current));
        // A moved-from string has no guaranteed content, so it is emptied before the next
        // syllable.
        current.clear();
    };
    for (std::size_t i = 0; i < pinyin.size();) {
        const auto [codePoint, length] = codePointAt(pinyin, i);
        // The byte test alone would take a full-width comma for letters, as its bytes are
        // non-ASCII. "xi'an" gives "xi" and "an"; "ni3" gives "ni".
        if (!isSyllableByte(pinyin[i]) || isPunctuationCodePoint(codePoint) || codePoint == 0xFFFD) {
            flush();
        } else {
            current.append(pinyin, i, length);
        }
        i += length;
    }
    flush();
    return result;
}

std::optional<std::vector<RubyCell>> alignLine(const std::string& text, const std::string& pinyin)
{
    const std::vector<std::string> spoken = syllables(pinyin);
    std::vector<RubyCell> cells;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto [codePoint, length] = codePointAt(text, i);
        RubyCell cell{text.substr(i, length), {}};
        if (isHan(codePoint)) {
            // Too few syllables fail here, too many after the loop. "床前，" with "chuáng qián" gives
            // three cells, the comma's without a syllable.
            if (next == spoken.size()) return std::nullopt;
            cell.syllable = spoken[next++];
        }
        cells.push_back(std::move(cell));
        i += length;
    }
    if (next != spoken.size()) return std::nullopt;
    return cells;
}

// Empty lines are kept so that line numbers still match: "a##b" gives "a", "" and "b", and an
// empty text gives one empty line.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t mark = text.find('#', start);
        lines.push_back(text.substr(start, mark == std::string::npos ? std::string::npos : mark - start));
        if (mark == std::string::npos) return lines;
        start = mark + 1;
    }
}

std::vector<std::vector<RubyCell>> alignLines(const std::string& text, const std::string& pinyin)
{
    const std::vector<std::string> lines = splitLines(text);
    const std::vector<std::string> pinyinLines = splitLines(pinyin);
    const bool sameCount = pinyinLines.size() == lines.size();
    std::vector<std::vector<RubyCell>> result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::optional<std::vector<RubyCell>> cells;
        // With different line counts there is no telling which lines belong together, so all stay
        // plain; a mismatch inside one line costs only that line.
        if (sameCount) cells = alignLine(lines[i], pinyinLines[i]);
        result.push_back(cells ? std::move(*cells) : plainCells(lines[i]));
    }
    return result;
}

}  // namespace pinyin_alignment
