#pragma once

// Unsigned numbers seven bits a byte, low bits first, the high bit set on
// all but the last byte: the form of the pinyin codes and of the search
// lists' counts and id differences.

#include <cstdint>
#include <string>

namespace varint {

inline void append(std::string& out, std::uint64_t value)
{
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7f) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

// Reads one number of at most `maxBytes` bytes from `at` on and moves `at`
// past it; false when the bytes end first or the number runs longer,
// whatever a damaged blob holds.
template <class Byte>
bool read(const Byte*& at, const Byte* end, std::uint64_t& value, int maxBytes = 10)
{
    std::uint64_t read = 0;
    for (int k = 0, shift = 0; k < maxBytes && shift < 64; ++k, shift += 7) {
        if (at == end) return false;
        const auto byte = static_cast<unsigned char>(*at++);
        read |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if (!(byte & 0x80)) {
            value = read;
            return true;
        }
    }
    return false;
}

}  // namespace varint
