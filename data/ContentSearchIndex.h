// The search indexes of a content database, shared by the importer that
// builds them and the list query that uses them: their names, the stamp that
// says whether they still agree with the poem and author tables, and the
// character tokens of the short-text index.
//
// Contentless FTS5 tables hold the poems' titles and texts as a token for
// every character and every pair of neighbours: a one- or two-character
// text is found exactly by its token, a longer one narrowed to the rows
// holding all of its pairs, which a check on the row then confirms. Triggers
// on t_shici and t_author clear the stamp's `valid` on every change, so a
// database edited after the import falls back to the plain query.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/HanText.h"

namespace content_search_index {

inline constexpr int kVersion = 15;
inline constexpr const char* kStateTable = "t_search_state";
// The rows the importer put into each FTS table, by table name: what the
// tables must hold for the stamp to stand, an empty table included.
inline constexpr const char* kRowsTable = "t_search_rows";
inline constexpr const char* kRowsTableSql =
    "CREATE TABLE t_search_rows (name TEXT PRIMARY KEY, row_count INTEGER NOT NULL) WITHOUT ROWID";
// The whole list in each order of the list query (by d_filename, only poems
// with a recording; by id, every poem) as positions 1, 2, ... and the poem
// at each, so that a long list needs no reading to find its n-th poem.
struct OrderTable {
    const char* name;
    bool byFileName;
};
inline constexpr const char* kIdOrderTable = "t_search_order_id";
inline constexpr OrderTable kOrderTables[] = {{"t_search_order_file", true}, {kIdOrderTable, false}};

inline std::string orderTableSql(const OrderTable& table)
{
    return std::string("CREATE TABLE ") + table.name + " (pos INTEGER PRIMARY KEY, id INTEGER NOT NULL)";
}

// When the poems' ids are 1, 2, ... without a gap, each poem's position in
// id order is its id: the order by id is then this view, which stores
// nothing (and, being a view, has no triggers of its own: those of t_shici
// watch it), and a collection with gaps keeps the table.
inline constexpr const char* kIdOrderViewSql = "CREATE VIEW t_search_order_id AS SELECT id AS pos, id FROM t_shici";

// One trigger per table and change, all named "tr_search_stale_<table>_<change>".
inline constexpr const char* kWatchedTables[] = {"t_shici",           "t_author",      "t_search_order_file",
                                                 "t_search_order_id", "t_search_rows", "t_search_marks"};
inline constexpr const char* kWatchedChanges[] = {"insert", "update", "delete"};

// One contentless FTS5 table per order of the list, holding the title's and
// the text's tokens of each poem, the title's marked by a prefix: the
// matches of several boxes are then the rows holding all of their tokens,
// which FTS5 finds itself, stepping its lists together in rowid order. Its
// rowid is the poem's id, or, for the table of the list by recording name,
// the poem's position in that order table: the matches then come out of
// the table in the list's order, and the n-th of them is found without
// reading the others.
struct FtsTable {
    const char* name;
    const char* order;  // the order table whose positions are the rowids; null for poem ids
};
inline constexpr FtsTable kFtsTables[] = {
    {"t_search_chars", nullptr},
    {"t_search_chars_file", "t_search_order_file"},
};

// The poem columns the character tables hold, and the prefix of their tokens.
struct SearchedColumn {
    const char* name;
    const char* prefix;
};
inline constexpr SearchedColumn kSearchedColumns[] = {{"d_title", "t"}, {"d_content", ""}};

inline std::string_view tokenPrefix(std::string_view column)
{
    for (const SearchedColumn& searched : kSearchedColumns)
        if (column == searched.name) return searched.prefix;
    return {};
}

inline std::string ftsTableSql(const FtsTable& table)
{
    return std::string("CREATE VIRTUAL TABLE ") + table.name +
           " USING fts5(text, content='', tokenize='ascii', detail=none, columnsize=0)";
}

// Marks along the matches of every token that at least kMarkEvery poems
// hold, by FTS table: the rowid of every kMarkEvery-th match and of the
// last one. The n-th match of a dense token is then read on from the mark
// before it, and its count is its last mark's position, so that no step
// walks a list of hundreds of thousands of matches. A token without marks
// has fewer matches than that.
inline constexpr int kMarkEvery = 1024;
inline constexpr const char* kMarksTable = "t_search_marks";
inline constexpr const char* kMarksTableSql =
    "CREATE TABLE t_search_marks (name TEXT NOT NULL, token TEXT NOT NULL, position INTEGER NOT NULL, "
    "match_rowid INTEGER NOT NULL, PRIMARY KEY (name, token, position)) WITHOUT ROWID";

// The authors' names alone, so that an author box's LIKE reads them without
// the biographies beside them.
inline constexpr const char* kAuthorNameIndexSql = "CREATE INDEX i_search_author_name ON t_author (d_name)";

inline std::string staleTriggerSql(const std::string& table, const std::string& change)
{
    return "CREATE TRIGGER tr_search_stale_" + table + "_" + change + " AFTER " + change + " ON " + table +
           " BEGIN UPDATE " + kStateTable + " SET valid = 0; END";
}

// The name of each UTF-8 character of a text: the code point in hex after
// "u" (ASCII letters lowered, as LIKE ignores their case), or "b" and the
// byte for a byte that does not start a well-formed character.
inline std::vector<std::string> charNames(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::vector<std::string> names;
    const auto name = [](char kind, unsigned value) {
        std::string digits;
        do digits.insert(digits.begin(), kHex[value & 0xf]);
        while ((value >>= 4) != 0);
        return kind + digits;
    };
    for (std::size_t i = 0; i < text.size();) {
        const han_text::DecodedChar c = han_text::decodeAt(text, i);
        i += c.length;
        // A byte read as itself is well formed only below 0x80.
        if (c.length == 1 && c.code >= 0x80) {
            names.push_back(name('b', static_cast<unsigned>(c.code)));
            continue;
        }
        auto code = static_cast<unsigned>(c.code);
        if (code >= 'A' && code <= 'Z') code += 'a' - 'A';
        names.push_back(name('u', code));
    }
    return names;
}

// The token of a one- or two-character text: the character's name, or
// "v", the first name, "x" and the second.
inline std::string shortTextToken(const std::vector<std::string>& names, std::size_t at, std::size_t length)
{
    return length == 1 ? names[at] : "v" + names[at] + "x" + names[at + 1];
}

// Pairs that few poems hold have no token of their own in the character
// tables: each is held under the token of one of a number of buckets (the
// state table's kBucketsColumn), shared with other rare pairs, so that the
// tables spend no term on each of them. A row holding a bucket's token need
// not hold the pair, so the list query confirms the text on the row. A
// pair whose own token a table lacks is either rare or held by no poem; its
// bucket's rows answer both.
inline constexpr const char* kBucketsColumn = "pair_buckets";

// Which pair tokens (after their column's prefix) go to a bucket, and how
// many buckets there are.
struct PairBucketing {
    std::function<bool(std::string_view pairToken)> rare;
    long long buckets = 0;
};

// FNV-1a: the same on every machine, as the tables' tokens must be.
inline std::uint64_t tokenHash(std::string_view token)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : token) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return hash;
}

// The length of a pair token's column prefix; npos for another token.
inline std::size_t pairPrefixLength(std::string_view token)
{
    const std::size_t at = token.find('v');
    return at <= 1 && token.substr(0, at).find_first_not_of('t') == std::string_view::npos ? at
                                                                                           : std::string_view::npos;
}

// The token of the bucket holding a pair token: the prefix, "h" and the
// bucket's number in hex.
inline std::string bucketToken(std::string_view pairToken, long long buckets)
{
    static constexpr char kHex[] = "0123456789abcdef";
    auto bucket = tokenHash(pairToken) % static_cast<std::uint64_t>(buckets);
    std::string digits;
    do digits.insert(digits.begin(), kHex[bucket & 0xf]);
    while ((bucket >>= 4) != 0);
    return std::string(pairToken.substr(0, pairPrefixLength(pairToken))) + "h" + digits;
}

// What the character tables hold of a text, space-separated: a token for
// every character and for every pair of neighbours (or its bucket's), each
// after the column's prefix, so that a text holds a one- or two-character
// text exactly when it holds its token, and a longer one only when it holds
// the tokens of all its pairs.
inline void appendCharTokens(std::string_view text, std::string_view prefix, std::string& tokens,
                             const PairBucketing* bucketing = nullptr)
{
    const std::vector<std::string> names = charNames(text);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!tokens.empty()) tokens += ' ';
        tokens.append(prefix).append(names[i]);
        if (i + 1 == names.size()) continue;
        const std::string pair = std::string(prefix) + shortTextToken(names, i, 2);
        tokens.append(" ").append(bucketing && bucketing->rare(pair) ? bucketToken(pair, bucketing->buckets) : pair);
    }
}

// Each pair token of a text, after the column's prefix.
template <class Each>
void eachPairToken(std::string_view text, std::string_view prefix, Each&& each)
{
    const std::vector<std::string> names = charNames(text);
    for (std::size_t i = 0; i + 1 < names.size(); ++i) each(std::string(prefix) + shortTextToken(names, i, 2));
}

inline std::string charTokens(std::string_view text, std::string_view prefix = {})
{
    std::string tokens;
    appendCharTokens(text, prefix, tokens);
    return tokens;
}

// The token of a column that holds at least one character, after the
// column's prefix: what a text of wildcards holding one _ asks.
inline constexpr const char* kFilledToken = "f";

// A poem's row of the character tables: its title's tokens and its text's.
inline std::string poemTokens(std::string_view title, std::string_view content,
                              const PairBucketing* bucketing = nullptr)
{
    std::string tokens;
    for (const auto& [text, column] : {std::pair{title, "d_title"}, std::pair{content, "d_content"}}) {
        appendCharTokens(text, tokenPrefix(column), tokens, bucketing);
        if (!text.empty()) tokens.append(" ").append(tokenPrefix(column)).append(kFilledToken);
    }
    return tokens;
}

// The tokens a row must hold to hold a text in a column (the characters'
// names given): the one token of a one- or two-character text, or every
// pair of a longer one, each once.
inline std::vector<std::string> textTokens(std::string_view column, const std::vector<std::string>& names)
{
    const std::string prefix(tokenPrefix(column));
    if (names.empty()) return {};
    if (names.size() <= 2) return {prefix + shortTextToken(names, 0, names.size())};
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        std::string pair = prefix + shortTextToken(names, i, 2);
        bool seen = false;
        for (const std::string& token : tokens) seen = seen || token == pair;
        if (!seen) tokens.push_back(std::move(pair));
    }
    return tokens;
}

// The FTS query of rows holding every one of the tokens.
inline std::string allOf(const std::vector<std::string>& tokens)
{
    std::string query;
    for (const std::string& token : tokens) query += (query.empty() ? "\"" : " \"") + token + "\"";
    return query;
}

}  // namespace content_search_index
