#include "engine/ui/Utf8.h"

namespace lark::ui::utf8 {

namespace {

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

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
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

std::string dropLast(const std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && isContinuation(text[end - 1])) --end;
    return text.substr(0, end > 0 ? end - 1 : 0);
}

std::string prefixOfBytes(const std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) return text;
    std::size_t cut = maxBytes;
    while (cut > 0 && isContinuation(text[cut])) --cut;
    return text.substr(0, cut);
}

}  // namespace lark::ui::utf8
