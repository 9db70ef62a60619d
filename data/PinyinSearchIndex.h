// The pinyin search index of a content database, shared by the importer that
// builds it and the list query that reads it: table names, how a stored
// pinyin text (tone marks, blanks between syllables, ASCII punctuation after
// a syllable, verses joined by "#") is read, and how the tables encode it.
//
// A text is cut into phrases at its punctuation and verse ends; a phrase is
// its syllables without tone marks ("ü" as "v"). Each toneless syllable has
// a code, its place in the sorted alphabet of syllables, so that the
// syllables beginning with some letters ("l", "zh", "xian") are a run of
// codes. A poem is indexed by the pairs of neighbours within a phrase, the
// last syllable of a phrase paired with kEnd: one row per pair code holds
// the ascending ids of the poems that have it (encodedIds). One or two
// syllables (whole, begun or as initials) are then found exactly by a run of
// pair codes; a longer text is narrowed by its pairs and confirmed on the
// row's pinyin. A poem holding a syllable outside the alphabet is listed
// under kOddCode only, always confirmed on its row. Authors, a few thousand,
// are a plain table of their initials, blank-framed per phrase (" lb "),
// confirmed on the author's pinyin.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "data/Varint.h"

namespace pinyin_search_index {

inline constexpr int kVersion = 4;
inline constexpr const char* kStateTable = "t_pinyin_search_state";
inline constexpr const char* kAuthorTable = "t_pinyin_author";

struct PairTable {
    const char* name;
    const char* column;  // of t_shici
};
inline constexpr PairTable kPairTables[] = {
    {"t_pinyin_title_pairs", "d_title_py"},
    {"t_pinyin_content_pairs", "d_content_py"},
};

inline std::string pairTableSql(const PairTable& table)
{
    return std::string("CREATE TABLE ") + table.name + " (code INTEGER PRIMARY KEY, poems BLOB NOT NULL)";
}

inline std::string authorTableSql()
{
    return std::string("CREATE TABLE ") + kAuthorTable + " (id INTEGER PRIMARY KEY, initials TEXT NOT NULL)";
}

// The version of the tables and the poems they were built from.
inline std::string stateTableSql()
{
    return std::string("CREATE TABLE ") + kStateTable + " (version INTEGER NOT NULL, poems INTEGER NOT NULL)";
}

// The syllables of Mandarin without tones ("ü" as "v") as they are typed.
inline constexpr std::string_view kTypedSyllables =
    "a ai an ang ao ba bai ban bang bao bei ben beng bi bian biang biao bie bin bing bo bu ca cai can cang cao ce cei "
    "cen ceng cha chai chan chang chao che chen cheng chi chong chou chu chua chuai chuan chuang chui chun chuo ci "
    "cong cou cu cuan cui cun cuo da dai dan dang dao de dei den deng di dia dian diao die din ding diu dong dou du "
    "duan dui dun duo e ei en eng er fa fan fang fei fen feng fiao fo fou fu ga gai gan gang gao ge gei gen geng gong "
    "gou gu gua guai guan guang gui gun guo ha hai han hang hao he hei hen heng hong hou hu hua huai huan huang hui "
    "hun huo ji jia jian jiang jiao jie jin jing jiong jiu ju juan jue jun ka kai kan kang kao ke kei ken keng kong "
    "kou ku kua kuai kuan kuang kui kun kuo la lai lan lang lao le lei leng li lia lian liang liao lie lin ling liu "
    "lo long lou lu luan lun luo lv lve ma mai man mang mao me mei men meng mi mian miao mie min ming miu mo mou mu "
    "na nai nan nang nao ne nei nen neng ni nian niang niao nie nin ning niu nong nou nu nuan nun nuo nv nve o ou pa "
    "pai pan pang pao pei pen peng pi pian piao pie pin ping po pou pu qi qia qian qiang qiao qie qin qing qiong qiu "
    "qu quan que qun ran rang rao re ren reng ri rong rou ru ruan rui run ruo sa sai san sang sao se sen seng sha "
    "shai shan shang shao she shei shen sheng shi shou shu shua shuai shuan shuang shui shun shuo si song sou su suan "
    "sui sun suo ta tai tan tang tao te teng ti tian tiao tie ting tong tou tu tuan tui tun tuo wa wai wan wang wei "
    "wen weng wo wong wu xi xia xian xiang xiao xie xin xing xiong xiu xu xuan xue xun ya yan yang yao ye yi yin ying "
    "yo yong you yu yuan yue yun za zai zan zang zao ze zei zen zeng zha zhai zhan zhang zhao zhe zhen zheng zhi "
    "zhong zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo zi zong zou zu zuan zui zun zuo";
// Readings of interjections that the character tables also give.
inline constexpr std::string_view kOtherSyllables = "hm hng m n ng";

// Pair codes: first * kSpan + second, with kEnd as the second after the last
// syllable of a phrase.
inline constexpr std::uint32_t kSpan = 512;
inline constexpr std::uint32_t kEnd = 0;
inline constexpr std::uint32_t kOddCode = 0;

inline std::uint32_t pairCode(std::uint32_t first, std::uint32_t second)
{
    return first * kSpan + second;
}

// The sorted syllables; a syllable's code is its place here plus one.
inline const std::vector<std::string_view>& alphabet()
{
    static const std::vector<std::string_view> sorted = [] {
        std::vector<std::string_view> all;
        for (const std::string_view list : {kTypedSyllables, kOtherSyllables})
            for (std::size_t start = 0; start < list.size();) {
                const std::size_t end = std::min(list.find(' ', start), list.size());
                all.push_back(list.substr(start, end - start));
                start = end + 1;
            }
        std::sort(all.begin(), all.end());
        return all;
    }();
    return sorted;
}

// A syllable of up to six letters as a number, in the order of the letters
// (0 for one that is longer or holds another character).
inline std::uint32_t packed(std::string_view syllable)
{
    if (syllable.empty() || syllable.size() > 6) return 0;
    std::uint32_t key = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        const char c = i < syllable.size() ? syllable[i] : 0;
        if (c && (c < 'a' || c > 'z')) return 0;
        key = key * 27 + static_cast<std::uint32_t>(c ? c - 'a' + 1 : 0);
    }
    return key;
}

// The code of a packed syllable; 0 for one outside the alphabet. Looked
// up in an open-addressed table of the packed syllables: this runs for
// every syllable of every poem while a collection is imported.
inline std::uint32_t packedCode(std::uint32_t key)
{
    static constexpr std::size_t kSlots = 2048;
    struct Slot {
        std::uint32_t key = 0, code = 0;
    };
    static const std::vector<Slot> slots = [] {
        std::vector<Slot> table(kSlots);
        std::uint32_t code = 0;
        for (const std::string_view known : alphabet()) {
            const std::uint32_t key = packed(known);
            std::size_t at = (key * 2654435761u) % kSlots;
            while (table[at].key) at = (at + 1) % kSlots;
            table[at] = {key, ++code};
        }
        return table;
    }();
    if (!key) return 0;
    for (std::size_t at = (key * 2654435761u) % kSlots;; at = (at + 1) % kSlots)
        if (slots[at].key == key || !slots[at].key) return slots[at].key ? slots[at].code : 0;
}

// The code of a toneless syllable; 0 for one outside the alphabet.
inline std::uint32_t syllableCode(std::string_view syllable)
{
    return packedCode(packed(syllable));
}

// The codes of the syllables beginning with `prefix`, first and last; the
// first above the last when there are none.
struct CodeRange {
    std::uint32_t first = 1, last = 0;
};
inline CodeRange prefixCodes(std::string_view prefix)
{
    const auto& all = alphabet();
    const auto from = std::lower_bound(all.begin(), all.end(), prefix);
    auto to = from;
    while (to != all.end() && to->starts_with(prefix)) ++to;
    return {static_cast<std::uint32_t>(from - all.begin() + 1), static_cast<std::uint32_t>(to - all.begin())};
}

// The letter of a marked vowel (or n, m) without its mark; 0 for any other
// code point.
inline char unmarked(char32_t code)
{
    switch (code) {
        case 0x101:
        case 0xe1:
        case 0x1ce:
        case 0xe0:
            return 'a';
        case 0x113:
        case 0xe9:
        case 0x11b:
        case 0xe8:
        case 0xea:
            return 'e';
        case 0x12b:
        case 0xed:
        case 0x1d0:
        case 0xec:
            return 'i';
        case 0x14d:
        case 0xf3:
        case 0x1d2:
        case 0xf2:
            return 'o';
        case 0x16b:
        case 0xfa:
        case 0x1d4:
        case 0xf9:
            return 'u';
        case 0x1d6:
        case 0x1d8:
        case 0x1da:
        case 0x1dc:
        case 0xfc:
            return 'v';
        case 0x144:
        case 0x148:
        case 0x1f9:
            return 'n';
        case 0x1e3f:
            return 'm';
        default:
            return 0;
    }
}

// The letter of the character at `at` (lower case, the mark dropped; 0 for
// other characters) and its length: a malformed one takes its lead byte and
// the continuation bytes after it.
inline std::size_t plainAt(std::string_view text, std::size_t at, char& letter)
{
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
        letter = c >= 'A' && c <= 'Z'   ? static_cast<char>(c - 'A' + 'a')
                 : c >= 'a' && c <= 'z' ? static_cast<char>(c)
                                        : 0;
        return 1;
    }
    const std::size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
    char32_t code = c & (0xffu >> (length + 1));
    std::size_t taken = 1;
    while (taken < length && at + taken < text.size() && (static_cast<unsigned char>(text[at + taken]) & 0xc0) == 0x80)
        code = (code << 6) | (static_cast<unsigned char>(text[at + taken++]) & 0x3fu);
    letter = taken == length && length > 1 ? unmarked(code) : 0;
    return taken;
}

// Appends the letter of the character at `at` to `out` and gives its length.
inline std::size_t appendPlainAt(std::string_view text, std::size_t at, std::string& out)
{
    char letter = 0;
    const std::size_t length = plainAt(text, at, letter);
    if (letter) out += letter;
    return length;
}

// Appends one syllable without its tone mark to `out`, lower case, "ü" as
// "v", other characters dropped.
inline void appendToneless(std::string_view syllable, std::string& out)
{
    for (std::size_t i = 0; i < syllable.size();) i += appendPlainAt(syllable, i, out);
}

inline std::string toneless(std::string_view syllable)
{
    std::string plain;
    appendToneless(syllable, plain);
    return plain;
}

// Walks a stored pinyin text: `syllable(toneless)` for each syllable in
// order, `phraseEnd()` after the last of each phrase. A piece between blanks
// and "#" that holds ASCII punctuation ends a phrase after its syllable; one
// that holds no letter (a lone mark such as "·") ends it too.
template <typename Syllable, typename PhraseEnd>
void walkPhrases(std::string_view pinyin, Syllable&& syllable, PhraseEnd&& phraseEnd)
{
    std::string plain;
    bool open = false, piece = false, punctuation = false;
    const auto endPhrase = [&] {
        if (open) phraseEnd();
        open = false;
    };
    for (std::size_t i = 0; i <= pinyin.size();) {
        const char c = i < pinyin.size() ? pinyin[i] : '#';
        if (c == ' ' || c == '#') {
            if (!plain.empty()) {
                syllable(std::string_view(plain));
                open = true;
            }
            if ((plain.empty() && piece) || punctuation || c == '#') endPhrase();
            plain.clear();
            piece = punctuation = false;
            ++i;
            continue;
        }
        piece = true;
        punctuation |= c == ',' || c == '.' || c == '?' || c == '!' || c == ';' || c == ':';
        i += appendPlainAt(pinyin, i, plain);
    }
    endPhrase();
}

// The same walk as walkPhrases with each syllable's code, packed on the way
// (this runs over every syllable of every poem at import and over the
// candidates of a long search): `code(c)` for each syllable in order, 0 for
// one outside the alphabet, `phraseEnd()` after the last of each phrase.
template <typename Code, typename PhraseEnd>
void walkCodes(std::string_view pinyin, Code&& code, PhraseEnd&& phraseEnd)
{
    std::uint32_t key = 0;
    std::size_t letters = 0;
    bool open = false, piece = false, punctuation = false;
    for (std::size_t i = 0; i <= pinyin.size();) {
        const char c = i < pinyin.size() ? pinyin[i] : '#';
        if (c == ' ' || c == '#') {
            if (letters) {
                for (std::size_t pad = letters; pad < 6; ++pad) key *= 27;
                code(letters <= 6 ? packedCode(key) : 0);
                open = true;
            }
            if ((!letters && piece) || punctuation || c == '#') {
                if (open) phraseEnd();
                open = false;
            }
            key = 0;
            letters = 0;
            piece = punctuation = false;
            ++i;
            continue;
        }
        piece = true;
        punctuation |= c == ',' || c == '.' || c == '?' || c == '!' || c == ';' || c == ':';
        char letter = 0;
        i += plainAt(pinyin, i, letter);
        if (!letter) continue;
        if (++letters <= 6) key = key * 27 + static_cast<std::uint32_t>(letter - 'a' + 1);
    }
    if (open) phraseEnd();
}

// The phrases of a stored pinyin text, each a list of toneless syllables.
inline std::vector<std::vector<std::string>> phrases(std::string_view pinyin)
{
    std::vector<std::vector<std::string>> result(1);
    walkPhrases(
        pinyin, [&](std::string_view syllable) { result.back().emplace_back(syllable); },
        [&] { result.emplace_back(); });
    result.pop_back();
    return result;
}

// The pair codes of a stored pinyin text, ascending, each once; only
// kOddCode when one of its syllables is outside the alphabet.
inline std::vector<std::uint32_t> pairCodes(std::string_view pinyin)
{
    std::vector<std::uint32_t> codes;
    std::uint32_t previous = 0;
    bool odd = false;
    walkCodes(
        pinyin,
        [&](std::uint32_t code) {
            odd |= code == 0;
            if (previous) codes.push_back(pairCode(previous, code));
            previous = code;
        },
        [&] {
            codes.push_back(pairCode(previous, kEnd));
            previous = 0;
        });
    if (odd) return {kOddCode};
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

// Poem ids as the rows hold them, ascending, in Elias-Fano form: a varint
// (seven bits a byte, low bits first, the high bit set on all but the last
// byte) of the count times 64 plus a width w, then the low w bits of each id
// packed one after the other (low bits first), then the rest of each id in
// unary: for the i-th id (from 0), bit (id >> w) + i of the last part is set.
// Each id takes about 2 + log2(span / count) bits.
namespace ids_detail {

inline constexpr unsigned kMaxWidth = 48;

// The bytes of the low parts and of the unary parts of `count` ids up to `last` at width `width`.
inline std::size_t lowBytes(std::size_t count, unsigned width)
{
    return (count * width + 7) / 8;
}
inline std::size_t highBytes(std::size_t count, unsigned long long last, unsigned width)
{
    return static_cast<std::size_t>(((last >> width) + count + 7) / 8);
}

// Eight bytes from `at` on as a little-endian number, those past `size` as zero.
inline std::uint64_t load(const unsigned char* data, std::size_t size, std::size_t at)
{
    std::uint64_t word = 0;
    if (at + 8 <= size) {
        std::memcpy(&word, data + at, 8);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        return word;
    }
    for (std::size_t k = 0; at + k < size; ++k) word |= static_cast<std::uint64_t>(data[at + k]) << (8 * k);
    return word;
}

}  // namespace ids_detail

// The row of ascending ids, none negative; empty for none.
inline std::string encodedIds(const std::vector<long long>& ids)
{
    using namespace ids_detail;
    if (ids.empty()) return {};
    const std::size_t count = ids.size();
    const auto last = static_cast<unsigned long long>(ids.back());
    // The width that makes the row shortest.
    unsigned width = 0;
    for (unsigned w = 1; w <= kMaxWidth && (last >> (w - 1)) != 0; ++w)
        if (lowBytes(count, w) + highBytes(count, last, w) < lowBytes(count, width) + highBytes(count, last, width))
            width = w;
    std::string blob;
    varint::append(blob, static_cast<std::uint64_t>(count) * 64 + width);
    const std::size_t low = blob.size(), high = low + lowBytes(count, width);
    blob.resize(high + highBytes(count, last, width), '\0');
    const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const auto id = static_cast<std::uint64_t>(ids[i]);
        const std::size_t bit = i * width;
        std::uint64_t bits = (id & mask) << (bit % 8);
        for (std::size_t at = low + bit / 8; bits; ++at, bits >>= 8)
            blob[at] = static_cast<char>(blob[at] | (bits & 0xff));
        const std::size_t place = static_cast<std::size_t>(id >> width) + i;
        blob[high + place / 8] = static_cast<char>(blob[high + place / 8] | (1 << (place % 8)));
    }
    return blob;
}

// The ids of a row, handed to `visit` in order. A row whose parts do not
// fit its size or count gives none; ids that stop ascending end it.
template <typename Visit>
void readIds(const unsigned char* data, std::size_t size, Visit&& visit)
{
    using namespace ids_detail;
    std::uint64_t header = 0;
    const unsigned char* after = data;
    if (!varint::read(after, data + size, header, 9)) return;
    const auto at = static_cast<std::size_t>(after - data);
    const unsigned width = static_cast<unsigned>(header % 64);
    const std::uint64_t count = header / 64;
    const std::size_t rest = size - at;
    // Every id sets one bit of the unary part.
    if (count == 0 || width > kMaxWidth || count > rest * 8) return;
    const std::size_t lowSize = lowBytes(static_cast<std::size_t>(count), width);
    if (lowSize >= rest) return;
    const unsigned char* low = data + at;
    const unsigned char* high = low + lowSize;
    const std::size_t highSize = rest - lowSize;
    std::size_t ones = 0;
    for (std::size_t byte = 0; byte < highSize; byte += 8)
        ones += static_cast<std::size_t>(std::popcount(load(high, highSize, byte)));
    if (ones != count) return;
    const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
    std::size_t i = 0;
    long long previous = -1;
    for (std::size_t byte = 0; byte < highSize; byte += 8)
        for (std::uint64_t word = load(high, highSize, byte); word; word &= word - 1) {
            const std::uint64_t top = byte * 8 + static_cast<std::size_t>(std::countr_zero(word)) - i;
            if (top >> (62 - width)) return;
            const std::size_t bit = i * width;
            const std::uint64_t id = (top << width) | ((load(low, lowSize, bit / 8) >> (bit % 8)) & mask);
            if (static_cast<long long>(id) <= previous) return;
            previous = static_cast<long long>(id);
            visit(previous);
            ++i;
        }
}

// An author's initials for LIKE: each phrase's first letters framed by
// blanks (" lb ").
inline std::string framedInitials(std::string_view pinyin)
{
    std::string out = " ";
    walkPhrases(
        pinyin, [&](std::string_view syllable) { out += syllable.front(); }, [&] { out += ' '; });
    return out;
}

}  // namespace pinyin_search_index
