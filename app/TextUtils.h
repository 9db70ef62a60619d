// Small text helpers shared by the screens.
#pragma once

#include <string>

// Decimal text of n ("-" for negatives, no padding or grouping).
std::string int2str(const int& n);
std::string changeIntToString(int n);

// Replaces every occurrence of `from` in `text`, scanning on right behind
// each inserted `to`, so inserted text is never searched again ("aba", a →
// aa gives "aabaa"). An empty `from` changes nothing.
void string_replace(std::string& text, const std::string& from, const std::string& to);

// prefix + decimal number + suffix, as image and sound names are composed
// ("gate", 1, ".png" → "gate1.png").
std::string composeName(const std::string& prefix, int number, const std::string& suffix);

// Leading blanks, an optional sign, leading digits, as atoi reads them but
// clamped to int; 0 when there are none.
int leadingInt(const std::string& text);
