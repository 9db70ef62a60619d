// What the titles of the public collection say beyond a poem's name: the
// part of a series ("清平调 一", "悯农（之二）", "惠崇春江晚景二首  其一"),
// the number of poems in it ("二首") and an excerpt ("（节选）").
#pragma once

#include <string>
#include <string_view>

namespace versolark::content {

// A title split into the series it belongs to and its part in it: "行路难三首
// 二" is part 2 of "行路难三首"; a title naming no part is its own series,
// part 0.
struct TitlePart {
    std::string series;
    int part = 0;
};
TitlePart splitPart(std::string_view title);

// The name a series gives its poems, without the count of poems and an
// excerpt mark: "望庐山瀑布水二首" and "古朗月行（节选）" name 望庐山瀑布水 and 古朗月行.
std::string poemName(std::string_view series);

// 一 to 九十九 written in Chinese numerals; 0 for anything else.
int chineseNumber(std::string_view text);

// The Han characters of a text, punctuation, blanks and verse marks left out.
std::u32string hanCharacters(std::string_view text);

}  // namespace versolark::content
