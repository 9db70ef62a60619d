/*
 * Makes poem collections in memory from fixed seeds, in two styles. makeSyntheticCollection builds
 * text and matching pinyin together from a small syllable table, and its streaming form does the
 * work while the other merely collects what it hands out. makePublicLikeCollection instead draws
 * characters and authors unevenly through skewed. In both styles the authors are made before the
 * poems, with ids from 1 without gaps, so a poem can pick its author by drawing a number. The
 * order of draws decides the content, so an added or moved draw changes what follows.
 */
#include "tools/content/SyntheticCollection.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string_view>

#include "tools/content/SyntheticSequence.h"

namespace versolark::content {
namespace {

struct Syllable {
    std::string_view hanzi;
    std::string_view pinyin;
};

constexpr std::array<Syllable, 40> kSyllables{{
    {"春", "chūn"}, {"风", "fēng"}, {"花", "huā"},   {"月", "yuè"},   {"山", "shān"},  {"水", "shuǐ"},  {"江", "jiāng"},
    {"云", "yún"},  {"雨", "yǔ"},   {"雪", "xuě"},   {"柳", "liǔ"},   {"梅", "méi"},   {"秋", "qiū"},   {"夜", "yè"},
    {"明", "míng"}, {"白", "bái"},  {"青", "qīng"},  {"红", "hóng"},  {"天", "tiān"},  {"地", "dì"},    {"人", "rén"},
    {"归", "guī"},  {"来", "lái"},  {"去", "qù"},    {"望", "wàng"},  {"思", "sī"},    {"乡", "xiāng"}, {"长", "cháng"},
    {"千", "qiān"}, {"里", "lǐ"},   {"远", "yuǎn"},  {"落", "luò"},   {"飞", "fēi"},   {"鸟", "niǎo"},  {"清", "qīng"},
    {"流", "liú"},  {"高", "gāo"},  {"声", "shēng"}, {"上", "shàng"}, {"中", "zhōng"},
}};

struct Phrase {
    std::string hanzi;
    std::string pinyin;
};

// Builds both forms from the same draws, so they always match syllable by syllable. Spaces go
// between syllables only, as in "chūn fēng" for 春风.
Phrase phrase(SyntheticSequence& seq, int length)
{
    Phrase p;
    for (int i = 0; i < length; ++i) {
        const auto& s = kSyllables[seq.next(kSyllables.size())];
        p.hanzi += s.hanzi;
        if (i > 0) p.pinyin += ' ';
        p.pinyin += s.pinyin;
    }
    return p;
}

void addCouplets(Poem& poem, SyntheticSequence& seq)
{
    const int length = seq.next(2) ? 7 : 5;
    for (int c = 0; c < 4; ++c) {
        const Phrase a = phrase(seq, length), b = phrase(seq, length);
        // '#' separates couplets in both columns at the same places, so text and pinyin keep equal
        // verse counts.
        if (c > 0) poem.content += '#', poem.contentPinyin += '#';
        poem.content += a.hanzi + "，" + b.hanzi + "。";
        poem.contentPinyin += a.pinyin + ", " + b.pinyin + ".";
    }
}

// Numbers run against the ids: of 10 poems, id 1 gets "syn_0000010" and id 10 "syn_0000001". Ids
// divisible by 3 get an empty name, which means no recording.
std::string fileNameFor(int id, int poemCount)
{
    if (id % 3 == 0) return {};
    char name[32];
    std::snprintf(name, sizeof name, "syn_%07d", poemCount - id + 1);
    return name;
}

// An index in [0, bound) where small ones are much more likely: the cube
// (or square) of an even draw.
std::size_t skewed(SyntheticSequence& seq, std::size_t bound, int power)
{
    constexpr std::size_t kSteps = 1 << 20;
    double u = static_cast<double>(seq.next(kSteps)) / kSteps, p = 1;
    for (int i = 0; i < power; ++i) p *= u;
    // With bound 6000 and power 3, a draw of u = 0.5 gives 0.125 * 6000 = 750, so half of all
    // draws fall in the first eighth. The min keeps the result below bound whatever the rounding;
    // bound must be at least 1.
    return std::min(bound - 1, static_cast<std::size_t>(p * static_cast<double>(bound)));
}

// One of 6000 characters from the start of the unified ideographs, UTF-8.
std::string commonCharacter(SyntheticSequence& seq)
{
    // The codes run from 0x4e00 to 0x656f, all within the range that UTF-8 writes in three bytes.
    // For 0x4e00 the bytes are e4 b8 80.
    const auto code = static_cast<unsigned>(0x4e00 + skewed(seq, 6000, 3));
    std::string utf8(3, '\0');
    utf8[0] = static_cast<char>(0xe0 | (code >> 12));
    utf8[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    utf8[2] = static_cast<char>(0x80 | (code & 0x3f));
    return utf8;
}

std::string characters(SyntheticSequence& seq, int length)
{
    std::string text;
    for (int i = 0; i < length; ++i) text += commonCharacter(seq);
    return text;
}

}  // namespace

PoemCollection makePublicLikeCollection(int poemCount)
{
    PoemCollection collection;
    SyntheticSequence seq(20261230);
    const int authorCount = poemCount / 100 + 1;
    for (int id = 1; id <= authorCount; ++id)
        collection.authors.push_back({id, characters(seq, 2 + static_cast<int>(seq.next(2))), "", "唐", ""});
    collection.poems.reserve(static_cast<std::size_t>(poemCount));
    for (int id = 1; id <= poemCount; ++id) {
        Poem p;
        p.id = id;
        p.title = characters(seq, 2 + static_cast<int>(seq.next(4)));
        // Squaring favours low ids: with 101 authors, u = 0.5 gives index 25, so id 26. The added
        // 1 turns an index into an id.
        p.authorId = static_cast<int>(skewed(seq, static_cast<std::size_t>(authorCount), 2)) + 1;
        const int length = seq.next(2) ? 7 : 5;
        const int couplets = 2 + static_cast<int>(seq.next(3));
        for (int c = 0; c < couplets; ++c)
            p.content += (c ? "#" : "") + characters(seq, length) + "，" + characters(seq, length) + "。";
        collection.poems.push_back(std::move(p));
    }
    return collection;
}

std::vector<Author> makeSyntheticCollection(int poemCount, const std::function<void(Poem&&)>& take)
{
    std::vector<Author> authors;
    SyntheticSequence seq(20240601);
    const int authorCount = poemCount / 50 + 1;
    for (int id = 1; id <= authorCount; ++id) {
        const Phrase name = phrase(seq, 2 + static_cast<int>(seq.next(2)));
        authors.push_back({id, name.hanzi, name.pinyin, "唐", name.hanzi + "是一位诗人，写了很多诗。"});
    }
    for (int id = 1; id <= poemCount; ++id) {
        Poem p;
        p.id = id;
        const Phrase title = phrase(seq, 2 + static_cast<int>(seq.next(3)));
        p.title = title.hanzi;
        p.titlePinyin = title.pinyin;
        // An even draw here, so poems spread evenly over the authors, about 50 each in a large
        // collection.
        p.authorId = static_cast<int>(seq.next(authorCount)) + 1;
        addCouplets(p, seq);
        p.translation = "这首诗写了" + title.hanzi + "的景色。";
        p.notes = title.hanzi + "：诗的题目。";
        p.appreciation = "诗人用简单的话写出了" + title.hanzi + "的美。";
        p.fileName = fileNameFor(id, poemCount);
        // The poem is given away here; nothing of it is used afterwards.
        take(std::move(p));
    }
    return authors;
}

PoemCollection makeSyntheticCollection(int poemCount)
{
    PoemCollection collection;
    collection.poems.reserve(static_cast<std::size_t>(poemCount));
    // The callback runs only during this call, so capturing the local collection by reference is
    // sound.
    collection.authors =
        makeSyntheticCollection(poemCount, [&](Poem&& poem) { collection.poems.push_back(std::move(poem)); });
    return collection;
}

}  // namespace versolark::content
