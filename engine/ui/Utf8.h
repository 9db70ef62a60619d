// UTF-8 helpers for text limits counted in characters (code points).
// Continuation bytes (10xxxxxx) never start a character: they belong to
// the character before them, so nothing is ever cut mid-sequence.
#pragma once

#include <cstddef>
#include <string>

namespace lark::ui::utf8 {

std::size_t length(const std::string& text);
// The first `count` characters of `text`.
std::string prefix(const std::string& text, std::size_t count);
// `text` without its last character.
std::string dropLast(const std::string& text);
// The longest start of `text` of at most `maxBytes` bytes that ends between
// two characters.
std::string prefixOfBytes(const std::string& text, std::size_t maxBytes);

}  // namespace lark::ui::utf8
