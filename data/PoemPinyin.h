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
#include <unordered_map>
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
// a coded part.
inline constexpr std::size_t kMaxReadings = 64;
inline constexpr std::size_t kMaxReadingBytes = 32;
inline constexpr std::size_t kMaxCodedChars = 1 << 14;

// t_pinyin_readings: the code point of a character, its readings separated
// by single blanks, the usual one first.
std::string readingsTableSql();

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

// A poem's texts (valid during the visit) and their pinyin.
struct PoemPinyin {
    long long id = 0;
    std::string_view title, content;
    std::string titlePinyin, contentPinyin;
    // False when the codes or the readings they need are damaged (or past
    // the bounds above): a part coded then has no pinyin.
    bool sound = true;
};

class Reader {
public:
    // Pinyin longer than `maxPinyinBytes` is cut there (a renderer never
    // makes more than that of a damaged text).
    explicit Reader(Scan scan, std::size_t maxPinyinBytes = SIZE_MAX);

    // Each poem of "t_shici s" where `condition` holds (SQL of our own:
    // "s.id = 7", "s.id in (1, 2)", "1 order by s.id"), in the query's order,
    // its codes rendered a few hundred rows at a time. False when the poem
    // table cannot be read.
    bool each(const std::string& condition, const std::function<void(const PoemPinyin&)>& visit);

    // Whether every row of t_pinyin_readings is well-formed (none at all in a
    // database without codes).
    bool readingsSound();

private:
    struct Row {
        long long id;
        std::string title, titlePinyin, content, contentPinyin, codes;
    };
    void flush(const std::function<void(const PoemPinyin&)>& visit);
    void fetchReadings(const std::vector<Row>& rows);
    PoemPinyin render(const Row& row);

    Scan scan_;
    std::size_t maxPinyinBytes_;
    std::vector<Row> rows_;
    std::size_t rowChars_ = 0;
    // Readings by character (none: the table has no sound row for it), read
    // from the table as the rows need them, at most a bounded number held.
    std::unordered_map<char32_t, std::vector<std::string>> readings_;
};

}  // namespace poem_pinyin
