/*
 * Turns Han text into pinyin and checks given pinyin against its text. verses() splits at "#" and
 * hands each verse to line(), which gathers neighbouring Han characters into a run and has
 * appendRun() cut and read it before the next mark is written. pinyinAligns() writes nothing: it
 * compares the Han characters of each verse with the syllables in the same verse of the pinyin.
 */
#include "tools/content/PinyinAnnotator.h"

#include <utility>
#include <vector>

#include "tools/content/HanText.h"

namespace versolark::content {
namespace {

template <class Each>
void forEachChar(std::string_view text, Each each)
{
    for (std::size_t at = 0; at < text.size();) {
        const DecodedChar c = decodeAt(text, at);
        each(c.code);
        at += c.length;
    }
}

// Text without "#" is one verse, empty text one empty verse, and a "#" at the end adds an empty
// verse after it. Text and pinyin are split alike, so their verses pair up by place.
template <class Each>
void forEachVerse(std::string_view text, Each each)
{
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('#', start);
        each(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

std::size_t hanCount(std::string_view verse)
{
    std::size_t count = 0;
    forEachChar(verse, [&](char32_t c) { count += isHan(c); });
    return count;
}

// A blank-separated piece holding a letter is a syllable; "·" or "," alone
// is not.
std::size_t syllableCount(std::string_view pinyin)
{
    std::size_t count = 0;
    bool inPiece = false, hasLetter = false;
    const auto endPiece = [&] {
        count += inPiece && hasLetter;
        inPiece = hasLetter = false;
    };
    for (std::size_t at = 0; at < pinyin.size();) {
        const DecodedChar c = decodeAt(pinyin, at);
        at += c.length;
        // Blanks alone part the pieces: "guāng, yí" counts two syllables, "guāng,yí" one.
        if (c.code == ' ') {
            endPiece();
            continue;
        }
        inPiece = true;
        // Letters with tone marks lie from 0xc0 on, while "·" (0xb7) stays below.
        hasLetter |= (c.code >= 'a' && c.code <= 'z') || (c.code >= 'A' && c.code <= 'Z') ||
                     (c.code >= 0xc0 && c.code < 0x250) || c.code == 0x1e3f;  // ḿ
    }
    endPiece();
    return count;
}

}  // namespace

bool PinyinAnnotator::appendRun(const std::u32string& run, std::string& out) const
{
    // best[i]: the cut of run[i..] with the most characters in words, then
    // the fewest pieces; `next[i]` is the length of its first piece.
    const std::size_t n = run.size();
    std::vector<std::pair<std::size_t, std::size_t>> best(n + 1, {0, 0});  // (characters in words, pieces)
    std::vector<std::size_t> next(n + 1, 1);
    std::vector<const std::string*> word(n + 1, nullptr);
    // Goes from the end back, so that the best cut of the rest is known. With the words AB and BC
    // in the run ABC, BC gives best[1] = (2, 1); at 0 both A+BC and AB+C score (2, 2), and the tie
    // keeps the one tried first, the single A. A word ABC would win with (3, 1).
    for (std::size_t i = n; i-- > 0;) {
        best[i] = {best[i + 1].first, best[i + 1].second + 1};
        if (i + 1 >= n || !tables_.beginsWord(run[i], run[i + 1])) continue;
        for (std::size_t length = 2; length <= std::min(tables_.longestWord(), n - i); ++length) {
            const std::string* reading = tables_.word(std::u32string_view(run).substr(i, length));
            if (!reading) continue;
            const std::pair<std::size_t, std::size_t> score{best[i + length].first + length,
                                                            best[i + length].second + 1};
            if (score.first > best[i].first || (score.first == best[i].first && score.second < best[i].second)) {
                best[i] = score;
                next[i] = length;
                word[i] = reading;
            }
        }
    }
    for (std::size_t i = 0; i < n; i += next[i]) {
        if (!out.empty()) out += ' ';
        if (word[i]) {
            out += *word[i];
            continue;
        }
        const std::string_view reading = tables_.reading(run[i]);
        // The syllables appended so far stay in `out`; line() then drops the whole text.
        if (reading.empty()) return false;
        out += reading;
    }
    return true;
}

std::optional<std::string> PinyinAnnotator::line(std::string_view text) const
{
    std::string out;
    std::u32string run;
    bool known = true;
    const auto endRun = [&] {
        if (!run.empty()) known = appendRun(run, out) && known;
        run.clear();
    };
    forEachChar(text, [&](char32_t c) {
        if (isHan(c)) return run.push_back(c);
        endRun();
        // A mark before the first syllable has nothing to follow and is left out.
        const char mark = han_text::asciiMark(c);
        if (mark && !out.empty()) out += mark;
    });
    // A run that reaches the end of the text has no later character to close it.
    endRun();
    if (!known) return std::nullopt;
    return out;
}

std::optional<std::string> PinyinAnnotator::verses(std::string_view text) const
{
    std::string out;
    bool known = true;
    bool first = true;
    forEachVerse(text, [&](std::string_view verse) {
        if (!first) out += '#';
        first = false;
        const std::optional<std::string> pinyin = line(verse);
        if (!pinyin) known = false;
        if (known) out += *pinyin;
    });
    if (!known) return std::nullopt;
    return out;
}

bool pinyinAligns(std::string_view text, std::string_view pinyin)
{
    std::vector<std::size_t> counts;
    forEachVerse(text, [&](std::string_view verse) { counts.push_back(hanCount(verse)); });
    std::size_t verse = 0;
    bool aligns = true;
    forEachVerse(pinyin, [&](std::string_view line) {
        // The size is tested before the index, as the pinyin may have more verses than the text.
        aligns = aligns && verse < counts.size() && counts[verse] == syllableCount(line);
        ++verse;
    });
    // Pinyin with fewer verses than the text passes every comparison above and is caught by the
    // count.
    return aligns && verse == counts.size();
}

}  // namespace versolark::content
