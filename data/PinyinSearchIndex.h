// The pinyin search index of a content database, shared by the importer that
// builds it and the list query that reads it: table names, and how a stored
// pinyin text (tone marks, blanks between syllables, ASCII punctuation after
// a syllable, verses joined by "#") becomes what the tables hold.
//
// A text is cut into phrases at its punctuation and verse ends; a phrase is
// its syllables without tone marks ("ü" as "v"), or their first letters
// (the initials). Each FTS table holds, per poem, the syllables one by one
// in column `one` (empty in the initials tables: a letter alone is read as a
// begun syllable) and each pair of neighbours within a phrase in column
// `two` ("jing0ye ye0si"), so that a run of two or more is a phrase query on
// `two` and a single syllable a term of `one`. Authors, a few thousand,
// are a plain table of their phrases, blank-framed (" li bai ", " lb ").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pinyin_search_index {

inline constexpr int kVersion = 2;
inline constexpr const char* kStateTable = "t_pinyin_search_state";
inline constexpr const char* kAuthorTable = "t_pinyin_author";

struct FtsTable {
    const char* name;
    const char* column;  // of t_shici
    bool initials;
};
inline constexpr FtsTable kFtsTables[] = {
    {"t_pinyin_title_syllables", "d_title_py", false},
    {"t_pinyin_title_initials", "d_title_py", true},
    {"t_pinyin_content_syllables", "d_content_py", false},
    {"t_pinyin_content_initials", "d_content_py", true},
};

inline std::string ftsTableSql(const FtsTable& table)
{
    return std::string("CREATE VIRTUAL TABLE ") + table.name +
           " USING fts5(one, two, content='', tokenize='ascii', columnsize=0)";
}

inline std::string authorTableSql()
{
    return std::string("CREATE TABLE ") + kAuthorTable +
           " (id INTEGER PRIMARY KEY, syllables TEXT NOT NULL, initials TEXT NOT NULL)";
}

// The version of the tables and the poems they were built from.
inline std::string stateTableSql()
{
    return std::string("CREATE TABLE ") + kStateTable + " (version INTEGER NOT NULL, poems INTEGER NOT NULL)";
}

// One syllable without its tone mark, lower case, "ü" as "v"; empty for a
// piece that holds no letter (a lone mark such as "·").
inline std::string toneless(std::string_view syllable)
{
    static constexpr std::string_view kMarked[] = {
        "āáǎà", "ēéěèê", "īíǐì", "ōóǒò", "ūúǔù", "ǖǘǚǜü", "ńňǹ", "ḿ",
    };
    static constexpr char kPlain[] = {'a', 'e', 'i', 'o', 'u', 'v', 'n', 'm'};
    std::string plain;
    for (std::size_t i = 0; i < syllable.size();) {
        const unsigned char c = static_cast<unsigned char>(syllable[i]);
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z') plain += static_cast<char>(c - 'A' + 'a');
            if (c >= 'a' && c <= 'z') plain += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
        const std::string_view character = syllable.substr(i, length);
        for (std::size_t k = 0; k < std::size(kMarked); ++k)
            for (std::size_t at = 0; at < kMarked[k].size();) {
                const unsigned char lead = static_cast<unsigned char>(kMarked[k][at]);
                const std::size_t size = lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
                if (kMarked[k].substr(at, size) == character) plain += kPlain[k];
                at += size;
            }
        i += length;
    }
    return plain;
}

// The phrases of a stored pinyin text, each a list of toneless syllables.
inline std::vector<std::vector<std::string>> phrases(std::string_view pinyin)
{
    std::vector<std::vector<std::string>> result(1);
    const auto endPhrase = [&] {
        if (!result.back().empty()) result.emplace_back();
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i <= pinyin.size(); ++i) {
        const bool end = i == pinyin.size() || pinyin[i] == ' ' || pinyin[i] == '#';
        if (!end) continue;
        const std::string_view piece = pinyin.substr(start, i - start);
        std::string syllable = toneless(piece);
        const bool mark = syllable.empty();
        if (!mark) result.back().push_back(std::move(syllable));
        if ((mark && !piece.empty()) || piece.find_first_of(",.?!;:") != std::string_view::npos) endPhrase();
        if (i < pinyin.size() && pinyin[i] == '#') endPhrase();
        start = i + 1;
    }
    if (result.back().empty()) result.pop_back();
    return result;
}

// A syllable, or its first letter for the initials.
inline std::string unit(const std::string& syllable, bool initials)
{
    return initials ? syllable.substr(0, 1) : syllable;
}

// The `one` column: every unit, blank-separated.
inline std::string singles(const std::vector<std::vector<std::string>>& text, bool initials)
{
    std::string out;
    for (const auto& phrase : text)
        for (const auto& syllable : phrase) out += (out.empty() ? "" : " ") + unit(syllable, initials);
    return out;
}

// The name of two neighbouring units in the `two` column.
inline std::string pairToken(const std::string& first, const std::string& second)
{
    return first + "0" + second;
}

// Between the phrases of the `two` column, so that no run of pairs reaches
// from one phrase into the next.
inline constexpr const char* kPhraseBreak = "00";

// The `two` column: each pair of neighbours within a phrase, in order.
inline std::string pairs(const std::vector<std::vector<std::string>>& text, bool initials)
{
    std::string out;
    for (const auto& phrase : text) {
        if (!out.empty()) out += std::string(" ") + kPhraseBreak;
        for (std::size_t i = 0; i + 1 < phrase.size(); ++i)
            out += (out.empty() ? "" : " ") + pairToken(unit(phrase[i], initials), unit(phrase[i + 1], initials));
    }
    return out;
}

// An author's phrases for LIKE: each framed by blanks (" li bai "), the
// initials without blanks inside a phrase (" lb ").
inline std::string framed(const std::vector<std::vector<std::string>>& text, bool initials)
{
    std::string out = " ";
    for (const auto& phrase : text) {
        for (std::size_t i = 0; i < phrase.size(); ++i)
            out += (initials || i == 0 ? "" : " ") + unit(phrase[i], initials);
        out += " ";
    }
    return out;
}

}  // namespace pinyin_search_index
