/*
 * Counts and cuts UTF-8 text by looking at byte patterns alone, without decoding code points.
 * wellFormed checks lead bytes and the number of continuations after them; the other functions
 * find character boundaries by skipping continuation bytes, and so rely on well-formed input.
 */
#include "engine/ui/Utf8.h"

namespace lark::ui::utf8 {

namespace {

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Continuation bytes a lead byte asks for; -1 when it starts no character.
int continuationsAfter(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x80) return 0;
    // 0xC0 and 0xC1 could only start overlong forms, so they are refused.
    if (b >= 0xC2 && b <= 0xDF) return 1;
    if (b >= 0xE0 && b <= 0xEF) return 2;
    if (b >= 0xF0 && b <= 0xF4) return 3;
    return -1;
}

constexpr const char* kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string wellFormed(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const int wanted = continuationsAfter(text[i]);
        std::size_t taken = 1;
        while (static_cast<int>(taken) <= wanted && i + taken < text.size() && isContinuation(text[i + taken])) ++taken;
        // For a byte that starts nothing, wanted is -1 and taken stays 1, so that byte is
        // replaced. E4 B8 41 takes two bytes of three, giving one replacement, and 41 is then read
        // afresh.
        if (static_cast<int>(taken) == wanted + 1)
            out.append(text, i, taken);
        else
            out += kReplacement;
        i += taken;
    }
    return out;
}

std::size_t length(const std::string& text)
{
    std::size_t count = 0;
    for (char byte : text) {
        if (!isContinuation(byte)) ++count;
    }
    return count;
}

std::string prefix(const std::string& text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(text[i])) continue;
        // This is the lead byte of the first character beyond the count.
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

std::string dropLast(const std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && isContinuation(text[end - 1])) --end;
    // Drops the lead byte too; empty text stays empty.
    return text.substr(0, end > 0 ? end - 1 : 0);
}

std::string prefixOfBytes(const std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) return text;
    // text[cut] is the first byte left out. With three-byte characters and a limit of 4, cut steps
    // back from 4 to 3.
    std::size_t cut = maxBytes;
    while (cut > 0 && isContinuation(text[cut])) --cut;
    return text.substr(0, cut);
}

}  // namespace lark::ui::utf8
