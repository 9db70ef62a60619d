// UTF-8 helpers for text limits counted in characters (code points).
// Continuation bytes (10xxxxxx) never start a character: they belong to
// the character before them, so nothing is ever cut mid-sequence. The
// counts hold for well-formed text; `wellFormed` makes any text so.
#pragma once

#include <cstddef>
#include <string>

namespace lark::ui::utf8 {

// `text` with each byte run that is no complete character (a stray
// continuation byte, a cut sequence, a byte that never starts one)
// replaced by U+FFFD, one replacement for each character a label shows.
std::string wellFormed(const std::string& text);
std::size_t length(const std::string& text);
// The first `count` characters of `text`.
std::string prefix(const std::string& text, std::size_t count);
// `text` without its last character.
std::string dropLast(const std::string& text);
// The longest start of `text` of at most `maxBytes` bytes that ends between
// two characters.
std::string prefixOfBytes(const std::string& text, std::size_t maxBytes);

}  // namespace lark::ui::utf8
