// The pinyin of a poem's title and text as the content databases store it.
//
// The importer writes a pinyin text: one syllable with its tone mark per Han
// character, separated by single blanks, the ASCII mark of a punctuation mark
// right after the syllable before it, nothing for other characters, verses
// joined by "#" ("chuáng qián míng yuè guāng,#..."). Nearly every character
// takes its usual reading, so a part (title or text) whose pinyin the
// renderer below gives back exactly is stored as codes: its column
// (d_title_py, d_content_py) stays empty and the poem's d_pinyin_codes holds
// the places where a character takes another of its readings;
// t_pinyin_readings gives each character's readings, the usual one first.
// A part the renderer cannot give back keeps its text in the column, and so
// does every poem of a database without the codes (an older importer's).
// Every reader of a poem's pinyin goes through Reader.
//
// The codes of a poem: a byte of the parts coded (1 the title, 2 the text,
// 3 both); for the title its count of other readings; then each other
// reading of the title, then of the text, as two varints (seven bits a byte,
// low bits first, the high bit set on all but the last byte): the Han
// characters passed since the previous one (its place counted from the
// part's first Han character), and its reading's place in the character's
// readings less one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace poem_pinyin {

// The version of this layout: files made by one (benchmarks' databases)
// carry it in their names.
inline constexpr int kLayout = 1;

inline constexpr const char* kReadingsTable = "t_pinyin_readings";
inline constexpr const char* kCodesColumn = "d_pinyin_codes";

// Bounds of what is coded, and of what a reader takes from a table that may
// be damaged: readings of a character, bytes of a reading, Han characters of
// a coded part, bytes of the readings.
inline constexpr std::size_t kMaxReadings = 64;
inline constexpr std::size_t kMaxReadingBytes = 32;
inline constexpr std::size_t kMaxCodedChars = 1 << 14;
inline constexpr std::size_t kMaxReadingsBytes = 8 << 20;  // of all blocks a reader holds

// t_pinyin_readings: the readings of the characters of each block of 256
// code points (block: the code point >> 8) in a blob, read as the rendered
// characters need it: a 32-bit count of characters, then for each, by
// ascending code point, its code point and the end of its readings in the
// text after this index (32 bits each, low byte first); a character's
// readings are separated by single blanks, the usual one first.
std::string readingsTableSql();
// The rows of `readings` (characters ascending, each with its readings
// joined by blanks): block and blob.
std::vector<std::pair<long long, std::string>> readingsRows(
    const std::vector<std::pair<char32_t, std::string>>& readings);

// A title is read as one line, a text as verses joined by "#".
enum class Part { title, content };

// The Han characters of a stored pinyin's text with their syllables in
// order, when rendering these syllables gives the pinyin back exactly (and
// the part is within the bounds above); none otherwise.
struct HanSyllable {
    char32_t character;
    std::string_view syllable;
};
std::optional<std::vector<HanSyllable>> syllablesOf(std::string_view text, std::string_view pinyin, Part part);

// A Han character of a coded part that takes another reading than the
// first: its place among the part's Han characters and its reading's place
// (at least 1) in the character's readings, places ascending.
struct OtherReading {
    std::uint32_t position;
    std::uint32_t reading;
};
// The codes of a poem whose title and text (each null when not coded) take
// these other readings; empty when neither part is coded.
std::string codesOf(const std::vector<OtherReading>* title, const std::vector<OtherReading>* content);

// The columns of one result row as bytes, valid during the call.
using Values = std::span<const std::string_view>;
// Runs one query of our own, handing each row to `visit`; false when it
// cannot be prepared (a table or column missing).
using Scan = std::function<bool(const std::string& sql, const std::function<void(Values)>& visit)>;

// A scan on an open connection.
Scan scanOn(sqlite3* db);

// A poem's texts and their pinyin, valid during the visit.
struct PoemPinyin {
    long long id = 0;
    std::string_view title, content, titlePinyin, contentPinyin;
    std::string_view codes;  // as stored
    // False when the codes or the readings they need are damaged (or past
    // the bounds above): a part coded then has no pinyin.
    bool sound = true;
};

// The parts of the poems a reader reads (the others come empty).
enum Parts : unsigned { kTitle = 1, kContent = 2, kBothParts = 3 };

// The readings of the blocks the rendered characters fall in, each read on
// its first use through the scan a reader gives, and held (boundedly) for
// the next readers of the same database file: the owner of a connection
// keeps them (ResourcesDbSqliteManager), and lets them go when it opens
// another file.
class Readings {
public:
    Readings() = default;
    Readings(const Readings&) = delete;
    Readings& operator=(const Readings&) = delete;

    // Every block let go.
    void clear();
    // The scan the next blocks are read through; gives the one before.
    const Scan* use(const Scan* scan) { return std::exchange(scan_, scan); }

    // The character's reading at place `reading`; none when it has no
    // such reading or its entry is damaged.
    std::optional<std::string_view> of(char32_t character, std::uint32_t reading);
    // A reading as pinyin_search_index::walkCodes reads it.
    struct Syllable {
        std::uint32_t code = 0;
        bool letters = false, punctuation = false;
    };
    std::optional<Syllable> syllableOf(char32_t character, std::uint32_t reading);
    // The text whose characters are looked up next: the first block
    // missing reads the blocks of all of them not read yet, in one query.
    void within(std::string_view text) { text_ = text; }
    // Whether every block is sound (a database without codes has none).
    bool sound();

private:
    struct Entry {
        std::uint32_t begin = 0, end = 0;  // of its readings in the blob
        std::uint32_t firstEnd = 0;        // of its first reading, once looked at
        std::uint8_t state = 0;            // 0 not looked at yet, 1 sound, 2 damaged
        bool firstKnown = false;
        Syllable first;
    };
    struct Block {
        std::string blob;
        std::vector<std::uint32_t> slots;  // by the code point's low byte: its entry plus one (0: none)
        std::vector<Entry> entries;
    };
    static std::optional<Block> parsed(std::string_view blob, long long number);
    void take(std::size_t number, std::string_view blob);
    void need(std::string_view text);
    Block* block(std::size_t number);
    Entry* entryOf(char32_t character, Block*& block);

    const Scan* scan_ = nullptr;
    std::vector<std::int32_t> blockAt_;  // by block number: -1 not read yet, -2 none, else in `blocks_`
    std::vector<Block> blocks_;
    std::size_t heldBytes_ = 0;
    std::string_view text_;
};

class Reader {
public:
    // Pinyin longer than `maxPinyinBytes` is cut there (a renderer never
    // makes more than that of a damaged text).
    // `readings` (none: the reader's own) are those held for the database
    // `scan` reads.
    explicit Reader(Scan scan, Readings* readings = nullptr, std::size_t maxPinyinBytes = SIZE_MAX);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Each poem of "t_shici s" where `condition` holds (SQL of our own:
    // "s.id = 7", "s.id in (1, 2)", "1 order by s.id"), in the query's
    // order. False when the poem table cannot be read.
    bool each(const std::string& condition, const std::function<void(const PoemPinyin&)>& visit,
              Parts parts = kBothParts);

    // The same, the pinyin of coded parts left empty: a visit that only
    // walks their syllables (walkCodes) spares rendering them.
    bool eachUnrendered(const std::string& condition, const std::function<void(const PoemPinyin&)>& visit, Parts parts);

    // The part's syllables as pinyin_search_index::walkCodes gives them of
    // its pinyin (the code of each toneless syllable, 0 for one outside the
    // alphabet, and each phrase's end), read from the codes where the part
    // has them; false when they are damaged.
    bool walkCodes(const PoemPinyin& poem, Part part, const std::function<void(std::uint32_t)>& code,
                   const std::function<void()>& phraseEnd);

    // The part's pinyin, rendered when it has codes (valid until the next
    // call); none when they are damaged.
    std::optional<std::string_view> pinyin(const PoemPinyin& poem, Part part);

    // Whether the readings are well-formed, every one of them, and every
    // poem's codes read to their end within the bounds above (a database
    // without codes has none and is sound): all a check can tell without
    // rendering every poem, which would cost a first launch about half a
    // second on the public collection. Codes that name places past their
    // text, or readings a character lacks, give that poem no pinyin when it
    // is read.
    bool codesSound();

private:
    bool eachRow(const std::string& condition, const std::function<void(const PoemPinyin&)>& visit, Parts parts,
                 bool render);
    PoemPinyin read(Values values);

    Scan scan_;
    Readings own_;
    Readings& readings_;
    const Scan* scanBefore_;  // of a reader still reading these readings
    std::size_t maxPinyinBytes_;
    Parts parts_ = kBothParts;
    std::string titlePinyin_, contentPinyin_, asked_;  // rendered, for the poem visited
    bool render_ = true;
};

}  // namespace poem_pinyin
