// The characters of a UTF-8 text one by one, which of them are Han
// characters (the ones that get one pinyin syllable each) and the ASCII mark
// a pinyin text writes for a punctuation mark: shared by the importer that
// writes the pinyin and the readers that render it from its codes.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace han_text {

// The code point at `at` and its length in bytes; a byte that does not start
// a well-formed character is read as itself (U+FFFD would hide it), length 1.
struct DecodedChar {
    char32_t code;
    std::size_t length;
};

inline DecodedChar decodeAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra <= 0 || at + static_cast<std::size_t>(extra) >= text.size()) return {lead, 1};
    char32_t code = lead & (0x3fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
        if ((next & 0xc0) != 0x80) return {lead, 1};
        code = (code << 6) | (next & 0x3fu);
    }
    return {code, static_cast<std::size_t>(extra) + 1};
}

// CJK unified ideographs (the basic block and extensions A to H), the
// compatibility ideographs and 〇.
inline bool isHan(char32_t c)
{
    return (c >= 0x4e00 && c <= 0x9fff) || (c >= 0x3400 && c <= 0x4dbf) || (c >= 0x20000 && c <= 0x323af) ||
           (c >= 0xf900 && c <= 0xfaff) || (c >= 0x2f800 && c <= 0x2fa1f) || c == 0x3007;
}

// The ASCII mark a pinyin text writes after the syllable a punctuation mark
// follows; 0 for any other character.
inline char asciiMark(char32_t c)
{
    static constexpr std::array<std::pair<char32_t, char>, 16> kMarks{{
        {U'，', ','},
        {U'、', ','},
        {U'。', '.'},
        {U'？', '?'},
        {U'！', '!'},
        {U'；', ';'},
        {U'：', ':'},
        {U'．', '.'},
        {U',', ','},
        {U'.', '.'},
        {U'?', '?'},
        {U'!', '!'},
        {U';', ';'},
        {U':', ':'},
        {U'﹐', ','},
        {U'﹒', '.'},
    }};
    for (const auto& [mark, ascii] : kMarks)
        if (c == mark) return ascii;
    return 0;
}

}  // namespace han_text
