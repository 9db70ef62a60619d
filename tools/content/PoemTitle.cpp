/*
 * Takes series titles apart: splitPart() separates the part number, poemName() drops the excerpt
 * mark and the count of poems. splitPart() tries a bracketed part, then one after a gap, then one
 * right after 首, and the first to give a positive number wins. Numbers are read by
 * chineseNumber(), whose 0 for anything else lets a title fall through to the next form. Positions
 * and lengths are in UTF-8 bytes, not characters.
 */
#include "tools/content/PoemTitle.h"

#include <array>

#include "tools/content/HanText.h"

namespace versolark::content {
namespace {

// These numerals and 十 take three bytes each in UTF-8, so kDigits[0].size() serves below as the
// length of any numeral.
constexpr std::array<std::string_view, 9> kDigits = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr std::string_view kTen = "十";

int digitAt(std::string_view text)
{
    for (std::size_t d = 0; d < kDigits.size(); ++d)
        if (text.starts_with(kDigits[d])) return static_cast<int>(d) + 1;
    return 0;
}

// Drops blanks (ASCII and ideographic) and a trailing "·" at either end.
std::string_view trimmed(std::string_view text)
{
    // Repeats until a round removes nothing, since one removal can expose another: "杂诗 ·" loses
    // the "·" in the first round and the blank in the second.
    for (bool changed = true; changed && !text.empty();) {
        changed = false;
        for (std::string_view blank : {" ", "\t", "　", "·"}) {
            if (text.starts_with(blank) && blank != "·") {
                text.remove_prefix(blank.size());
                changed = true;
            }
            if (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                changed = true;
            }
        }
    }
    return text;
}

// "其二" or "之二" as a part number; 0 otherwise.
int numberedPart(std::string_view text, bool bare)
{
    // A leading mark settles the matter: if no number follows it, the result is 0 even when `bare`
    // would allow a numeral alone.
    for (std::string_view mark : {"其", "之"})
        if (text.starts_with(mark)) return chineseNumber(text.substr(mark.size()));
    return bare ? chineseNumber(text) : 0;
}

std::string_view withoutSuffix(std::string_view text, std::string_view suffix)
{
    return text.ends_with(suffix) ? text.substr(0, text.size() - suffix.size()) : text;
}

}  // namespace

int chineseNumber(std::string_view text)
{
    if (text.empty()) return 0;
    int tens = 0;
    // "二十四" sets tens to 2 and leaves "四", giving 24; "十" leaves nothing, giving 10; "二" skips
    // both branches, giving 2. In the second branch d > 0 is tested first, as it proves the text
    // long enough for substr().
    if (text.starts_with(kTen)) {
        tens = 1;
        text.remove_prefix(kTen.size());
    } else if (const int d = digitAt(text); d > 0 && text.substr(kDigits[0].size()).starts_with(kTen)) {
        tens = d;
        text.remove_prefix(kDigits[0].size() + kTen.size());
    }
    if (text.empty()) return tens * 10;
    const int units = digitAt(text);
    // Exactly one numeral may remain, so "二十四五" gives 0.
    if (units == 0 || text.size() != kDigits[0].size()) return 0;
    return tens * 10 + units;
}

TitlePart splitPart(std::string_view title)
{
    title = trimmed(title);
    // "悯农（之二）", "采莲曲(其一)"
    for (auto [open, close] : {std::pair<std::string_view, std::string_view>{"（", "）"}, {"(", ")"}}) {
        if (!title.ends_with(close)) continue;
        const std::size_t at = title.rfind(open);
        if (at == std::string_view::npos) continue;
        // Brackets need 其 or 之 before the number, so "（节选）" and "（二）" are not parts and the later
        // forms are tried.
        const std::string_view inner = title.substr(at + open.size(), title.size() - at - open.size() - close.size());
        if (const int part = numberedPart(inner, false); part > 0)
            return {std::string(trimmed(title.substr(0, at))), part};
    }
    // "清平调 一", "饮湖上初晴后雨二首  其二", "杂诗三首·其二"
    std::size_t at = std::string_view::npos;
    // `at` is the position after the gap, as the three kinds differ in byte length. A bare numeral
    // counts here: "清平调 一" is part 1 of "清平调".
    for (std::string_view gap : {" ", "　", "·"})
        if (const std::size_t g = title.rfind(gap);
            g != std::string_view::npos && (at == std::string_view::npos || g > at))
            at = g + gap.size();
    if (at != std::string_view::npos)
        if (const int part = numberedPart(title.substr(at), true); part > 0)
            return {std::string(trimmed(title.substr(0, at))), part};
    // "春夜二首其一"
    if (const std::size_t shou = title.rfind("首"); shou != std::string_view::npos)
        if (const int part = numberedPart(title.substr(shou + std::string_view("首").size()), false); part > 0)
            return {std::string(title.substr(0, shou + std::string_view("首").size())), part};
    return {std::string(title), 0};
}

std::string poemName(std::string_view series)
{
    // The excerpt mark goes first, since a count is only recognised at the very end: "杂诗三首（节选）"
    // becomes "杂诗三首", then "杂诗".
    series = trimmed(withoutSuffix(withoutSuffix(trimmed(series), "（节选）"), "(节选)"));
    if (series.ends_with("首")) {
        std::string_view rest = series.substr(0, series.size() - std::string_view("首").size());
        // The count is one to three numerals ("二", "十二", "二十四").
        for (std::size_t length = 3; length >= 1; --length) {
            // Longest count first: for "杂诗十二首", trying one numeral first would take only "二" and
            // leave "杂诗十". The strict comparison keeps at least one byte of name, and a cut inside
            // a character matches no numeral.
            const std::size_t bytes = length * kDigits[0].size();
            if (rest.size() > bytes && chineseNumber(rest.substr(rest.size() - bytes)) > 0)
                return std::string(trimmed(rest.substr(0, rest.size() - bytes)));
        }
    }
    // Also reached when no numeral stands before 首, which then stays part of the name.
    return std::string(series);
}

std::u32string hanCharacters(std::string_view text)
{
    std::u32string han;
    for (std::size_t at = 0; at < text.size();) {
        const DecodedChar c = decodeAt(text, at);
        if (isHan(c.code)) han += c.code;
        at += c.length;
    }
    return han;
}

}  // namespace versolark::content
