#include "poems/PinyinSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "data/ContentSearchIndex.h"
#include "data/PinyinAlignment.h"
#include "data/PinyinSearchIndex.h"
#include "data/PoemPinyin.h"
#include "data/ResourcesDbSqliteManager.h"
#include "poems/PoemQueries.h"
#include "poems/PoemSearchPlan.h"

namespace pinyin_search {
namespace {

namespace index = pinyin_search_index;

// Cuts of one text beyond these are not tried: they only come from long
// texts of vowels, which no one types.
constexpr std::size_t kMaxReadings = 16;
constexpr std::size_t kLongestSyllable = 6;

struct Inventory {
    std::unordered_set<std::string_view> whole, begun;
    Inventory()
    {
        const std::string_view all = index::kTypedSyllables;
        for (std::size_t start = 0; start < all.size();) {
            const std::size_t end = std::min(all.find(' ', start), all.size());
            const std::string_view syllable = all.substr(start, end - start);
            whole.insert(syllable);
            for (std::size_t n = 1; n <= syllable.size(); ++n) begun.insert(syllable.substr(0, n));
            start = end + 1;
        }
    }
};

const Inventory& inventory()
{
    static const Inventory syllables;
    return syllables;
}

// How "lüe" and "nüe" are usually typed.
std::string spelled(std::string_view syllable)
{
    if (syllable == "lue") return "lve";
    if (syllable == "nue") return "nve";
    return std::string(syllable);
}

bool isWhole(std::string_view letters)
{
    return inventory().whole.count(letters) || letters == "lue" || letters == "nue";
}

using Cuts = std::vector<std::vector<std::string>>;

// Whether `head`, the letters from some place to `end`, is a syllable there.
bool syllableAt(std::string_view head, bool atEnd, bool lastBegun)
{
    return isWhole(head) || (lastBegun && atEnd && inventory().begun.count(head));
}

// Every cut of `letters` into syllables from `at` on, appended to `units`;
// the last may be only begun when `lastBegun`. Only places from which the
// rest can be cut are entered (`cuttable`), so that a long text that has no
// cut takes no longer than one that has.
void cut(std::string_view letters, std::size_t at, bool lastBegun, const std::vector<bool>& cuttable,
         std::vector<std::string>& units, Cuts& out)
{
    if (out.size() >= kMaxReadings) return;
    if (at == letters.size()) return out.push_back(units);
    for (std::size_t n = std::min(kLongestSyllable, letters.size() - at); n >= 1; --n) {
        const std::string_view head = letters.substr(at, n);
        if (!cuttable[at + n] || !syllableAt(head, at + n == letters.size(), lastBegun)) continue;
        units.push_back(spelled(head));
        cut(letters, at + n, lastBegun, cuttable, units, out);
        units.pop_back();
    }
}

void cut(std::string_view letters, bool lastBegun, std::vector<std::string>& units, Cuts& out)
{
    std::vector<bool> cuttable(letters.size() + 1, false);
    cuttable[letters.size()] = true;
    for (std::size_t at = letters.size(); at-- > 0;)
        for (std::size_t n = 1; n <= std::min(kLongestSyllable, letters.size() - at) && !cuttable[at]; ++n)
            cuttable[at] = cuttable[at + n] && syllableAt(letters.substr(at, n), at + n == letters.size(), lastBegun);
    if (cuttable[0]) cut(letters, 0, lastBegun, cuttable, units, out);
}

// The cuts of the parts one after the other, each part cut on its own.
Cuts cutParts(const std::vector<std::string>& parts, bool lastBegun)
{
    Cuts whole{{}};
    for (std::size_t p = 0; p < parts.size(); ++p) {
        Cuts own, joined;
        std::vector<std::string> units;
        cut(parts[p], lastBegun && p + 1 == parts.size(), units, own);
        for (const auto& before : whole)
            for (const auto& after : own) {
                if (joined.size() >= kMaxReadings) break;
                joined.push_back(before);
                joined.back().insert(joined.back().end(), after.begin(), after.end());
            }
        whole = std::move(joined);
    }
    return whole;
}

std::vector<std::string> parts(const std::string& text)
{
    std::vector<std::string> out(1);
    for (const char c : text) {
        if (c == ' ' || c == '\'') {
            if (!out.back().empty()) out.emplace_back();
            continue;
        }
        out.back() += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

bool holdsAt(const std::vector<std::string>& syllables, std::size_t at, const Reading& reading)
{
    for (std::size_t i = 0; i < reading.units.size(); ++i) {
        const Unit& unit = reading.units[i];
        if (unit.begun ? !syllables[at + i].starts_with(unit.text) : syllables[at + i] != unit.text) return false;
    }
    return true;
}

struct Box {
    const char* table;  // its pair table; null for the author
    const std::string* text;
    const char* column;         // its pinyin in the rows
    const char* literalColumn;  // its text in the list query
};

// The poem table's column of a title or line box.
std::string poemColumn(const Box& box)
{
    return std::string(box.literalColumn).substr(2);
}

using Ids = std::vector<long long>;  // ascending, each once

// The numbers of our own written into a query as such.
std::string listed(const Ids& ids, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t i = from; i < to; ++i) text += (i > from ? ", " : "") + std::to_string(ids[i]);
    return text;
}

Ids sortedIds(std::vector<long long> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

Ids intersected(const Ids& a, const Ids& b)
{
    Ids both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both;
}

Ids united(const Ids& a, const Ids& b)
{
    Ids either;
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(either));
    return either;
}

// Ids marked from any number of lists, read back ascending: a bit per id
// below kMarkedLimit, the rare others kept aside.
class IdMarks {
public:
    void mark(long long id)
    {
        if (id < 0 || id >= kMarkedLimit) return others_.push_back(id);
        const auto word = static_cast<std::size_t>(id >> 6);
        if (word >= bits_.size()) bits_.resize(word + 1);
        bits_[word] |= 1ull << (id & 63);
    }
    // Keeps only the ids that `other` marks too.
    void keepOnly(IdMarks& other)
    {
        bits_.resize(std::min(bits_.size(), other.bits_.size()));
        bool any = false;
        for (std::size_t word = 0; word < bits_.size(); ++word) any |= (bits_[word] &= other.bits_[word]) != 0;
        if (!any) bits_.clear();
        others_ = intersected(sortedIds(std::move(others_)), sortedIds(std::move(other.others_)));
        other.bits_.clear();
        other.others_.clear();
    }
    bool empty() const { return bits_.empty() && others_.empty(); }
    Ids take()
    {
        Ids ids = sortedIds(std::move(others_));
        others_.clear();
        Ids marked;
        for (std::size_t word = 0; word < bits_.size(); ++word)
            for (std::uint64_t bits = bits_[word]; bits; bits &= bits - 1)
                marked.push_back(static_cast<long long>(word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))));
        ids.insert(std::lower_bound(ids.begin(), ids.end(), 0), marked.begin(), marked.end());
        bits_.clear();
        return ids;
    }

private:
    static constexpr long long kMarkedLimit = 1ll << 28;
    std::vector<std::uint64_t> bits_;
    std::vector<long long> others_;
};

index::CodeRange codesOf(const Unit& unit)
{
    if (unit.begun) return index::prefixCodes(unit.text);
    const std::uint32_t code = index::syllableCode(unit.text);
    return {code ? code : 1, code};
}

// The poems of a pair table under the pair codes whose first syllable is in
// `first` and whose second is in `second` (any, the phrase end included,
// when null).
void markPairs(ResourcesDbSqliteManager& db, const char* table, const index::CodeRange& first,
               const index::CodeRange* second, IdMarks& marks)
{
    if (first.first > first.last || (second && second->first > second->last)) return;
    const std::uint32_t low = index::pairCode(first.first, second ? second->first : 0);
    const std::uint32_t high = index::pairCode(first.last, second ? second->last : index::kSpan - 1);
    std::string text = std::string("select code, poems from ") + table + " where code between " + std::to_string(low) +
                       " and " + std::to_string(high);
    if (second && first.first != first.last)
        text += " and code % " + std::to_string(index::kSpan) + " between " + std::to_string(second->first) + " and " +
                std::to_string(second->last);
    db.scanBlobs(text, {}, [&](long long, const unsigned char* data, std::size_t size) {
        index::readIds(data, size, [&](long long id) { marks.mark(id); });
    });
}

// The poems holding a reading: exactly, for one or two syllables; else
// those holding each of its pairs, to be confirmed on their rows.
Ids readingPoems(ResourcesDbSqliteManager& db, const char* table, const Reading& reading, bool& exact)
{
    IdMarks marks;
    exact = reading.units.size() <= 2;
    if (reading.units.size() == 1) {
        markPairs(db, table, codesOf(reading.units.front()), nullptr, marks);
        return marks.take();
    }
    // Each pair once, its poems marked and kept where the others' are.
    std::vector<std::pair<std::string, std::string>> seen;
    IdMarks pair;
    for (std::size_t i = 0; i + 1 < reading.units.size(); ++i) {
        std::pair<std::string, std::string> names{reading.units[i].text + (reading.units[i].begun ? "*" : ""),
                                                  reading.units[i + 1].text + (reading.units[i + 1].begun ? "*" : "")};
        if (std::find(seen.begin(), seen.end(), names) != seen.end()) continue;
        const index::CodeRange second = codesOf(reading.units[i + 1]);
        markPairs(db, table, codesOf(reading.units[i]), &second, seen.empty() ? marks : pair);
        if (!seen.empty()) marks.keepOnly(pair);
        seen.push_back(std::move(names));
        if (marks.empty()) break;
    }
    return marks.take();
}

// Poems read for their pinyin at a time.
constexpr std::size_t kStretch = 500;

// Whether a poem's pinyin of the title or text holds one of the readings,
// each as the codes of its units: read from its syllables' codes without
// making a string of them.
bool holdsCodes(poem_pinyin::Reader& reader, const poem_pinyin::PoemPinyin& poem, poem_pinyin::Part part,
                const std::vector<std::vector<index::CodeRange>>& coded, const std::vector<Reading>& readings)
{
    std::vector<std::uint32_t> codes;  // kEnd after each phrase
    bool odd = false;
    const bool read = reader.walkCodes(
        poem, part,
        [&](std::uint32_t code) {
            codes.push_back(code);
            odd |= code == 0;
        },
        [&] { codes.push_back(index::kEnd); });
    if (!read) return false;
    if (odd) {
        const std::optional<std::string_view> pinyin = reader.pinyin(poem, part);
        return pinyin && holds(std::string(*pinyin), readings);
    }
    for (const auto& units : coded)
        for (std::size_t at = 0; at + units.size() <= codes.size(); ++at) {
            std::size_t i = 0;
            while (i < units.size() && codes[at + i] >= units[i].first && codes[at + i] <= units[i].last) ++i;
            if (i == units.size()) return true;
        }
    return false;
}

bool isTitleColumn(std::string_view column)
{
    return column == index::kPairTables[0].column;
}

// A poem's pinyin of the title or line box whose pinyin column is `column`.
std::string_view pinyinOf(const poem_pinyin::PoemPinyin& poem, std::string_view column)
{
    return isTitleColumn(column) ? poem.titlePinyin : poem.contentPinyin;
}

// The part of the poems a title or line box reads.
poem_pinyin::Parts partOf(std::string_view column)
{
    return isTitleColumn(column) ? poem_pinyin::kTitle : poem_pinyin::kContent;
}

// Those of `ids` whose pinyin in `column` holds one of the readings.
Ids confirmed(ResourcesDbSqliteManager& db, const char* column, const Ids& ids, const std::vector<Reading>& readings)
{
    std::vector<std::vector<index::CodeRange>> coded;
    for (const Reading& reading : readings) {
        coded.emplace_back();
        for (const Unit& unit : reading.units) coded.back().push_back(codesOf(unit));
    }
    Ids kept;
    poem_pinyin::Reader reader(db.valueScan(), &db.pinyinReadings());
    for (std::size_t start = 0; start < ids.size(); start += kStretch) {
        const std::size_t end = std::min(ids.size(), start + kStretch);
        const poem_pinyin::Part part = isTitleColumn(column) ? poem_pinyin::Part::title : poem_pinyin::Part::content;
        reader.eachUnrendered(
            "s.id in (" + listed(ids, start, end) + ")",
            [&](const poem_pinyin::PoemPinyin& poem) {
                if (holdsCodes(reader, poem, part, coded, readings)) kept.push_back(poem.id);
            },
            partOf(column));
    }
    return sortedIds(std::move(kept));
}

// Poems with a syllable outside the alphabet, listed under the odd code only.
Ids oddPoems(ResourcesDbSqliteManager& db, const char* table)
{
    IdMarks odd;
    db.scanBlobs(std::string("select code, poems from ") + table + " where code = " + std::to_string(index::kOddCode),
                 {}, [&](long long, const unsigned char* data, std::size_t size) {
                     index::readIds(data, size, [&](long long id) { odd.mark(id); });
                 });
    return odd.take();
}

// The poems whose title or line box, read as pinyin, their pinyin holds.
Ids pinyinPoems(ResourcesDbSqliteManager& db, const Box& box, const std::vector<Reading>& readings)
{
    Ids exact, unsure;
    for (const Reading& reading : readings) {
        bool sure = false;
        Ids found = readingPoems(db, box.table, reading, sure);
        (sure ? exact : unsure) = united(sure ? exact : unsure, found);
    }
    // Poems with a syllable outside the alphabet are only under the odd code.
    unsure = united(unsure, oddPoems(db, box.table));
    Ids toConfirm;
    std::set_difference(unsure.begin(), unsure.end(), exact.begin(), exact.end(), std::back_inserter(toConfirm));
    return united(exact, confirmed(db, box.column, toConfirm, readings));
}

Ids poemsOfAuthors(ResourcesDbSqliteManager& db, const Ids& authors)
{
    Ids poems;
    for (std::size_t start = 0; start < authors.size(); start += kStretch)
        for (const long long id :
             db.searchIntegers("select id from t_shici where fk_author_id in (" +
                                   listed(authors, start, std::min(authors.size(), start + kStretch)) + ")",
                               {}))
            poems.push_back(id);
    return sortedIds(std::move(poems));
}

// The poems of authors whose pinyin holds one of the readings: narrowed by
// their initials, confirmed on their pinyin.
Ids authorPinyinPoems(ResourcesDbSqliteManager& db, const std::vector<Reading>& readings)
{
    std::string test;
    std::vector<std::string> parameters;
    for (const Reading& reading : readings) {
        std::string initials;
        for (const Unit& unit : reading.units) initials += unit.text.front();
        test += std::string(test.empty() ? "" : " or ") + "p.initials like ?";
        parameters.push_back("%" + initials + "%");
    }
    const Rows authors = db.searchData(std::string("select a.id, a.d_name_py from ") + index::kAuthorTable +
                                           " p cross join t_author a on a.id = p.id where " + test,
                                       parameters);
    Ids ids;
    for (const Row& author : authors)
        if (holds(author.at("d_name_py"), readings)) ids.push_back(std::strtoll(author.at("id").c_str(), nullptr, 10));
    return poemsOfAuthors(db, sortedIds(std::move(ids)));
}

// The poems whose title or line holds `text` by the character table:
// exactly for one or two characters whose token the table holds, else
// narrowed to the rows holding all of its pairs (or their buckets), which
// `like` (when given) then confirms on the rows.
Ids charTablePoems(ResourcesDbSqliteManager& db, const std::string& column, const std::string& text,
                   const std::string* like)
{
    namespace chars = content_search_index;
    const std::vector<std::string> names = chars::charNames(text);
    std::vector<std::string> tokens = chars::textTokens(column, names);
    const bool bucketed = poem_search_plan::PairTokens(db, tokens).hold(tokens);
    const std::string phrase = chars::allOf(tokens);
    const std::string name = chars::kFtsTables[0].name;
    if ((names.size() <= 2 && !bucketed) || !like)
        return sortedIds(db.searchIntegers("select rowid from " + name + " where " + name + " match ?", {phrase}));
    return sortedIds(db.searchIntegers("select s.id from " + name + " cross join t_shici s on s.id = " + name +
                                           ".rowid where " + name + " match ? and s." + column + " like ?",
                                       {phrase, *like}));
}

// The poems whose column holds the box text as it is, as the list query's
// LIKE finds them.
Ids literalPoems(ResourcesDbSqliteManager& db, const Box& box)
{
    const std::string pattern = "%" + *box.text + "%";
    if (!box.table)
        return sortedIds(db.searchIntegers(
            "select id from t_shici where fk_author_id in (select id from t_author where d_name like ?)", {pattern}));
    return charTablePoems(db, poemColumn(box), *box.text, &pattern);
}

// The runs of a mixed reading: Han characters, or syllables, one after the
// other.
std::vector<Reading> runsOf(const Reading& reading)
{
    std::vector<Reading> runs;
    for (std::size_t i = 0; i < reading.units.size(); ++i) {
        if (i == 0 || reading.units[i].han != reading.units[i - 1].han) runs.emplace_back();
        runs.back().units.push_back(reading.units[i]);
    }
    return runs;
}

// The poems whose title or line holds a mixed text: narrowed by its Han
// characters through the character table and by its syllables through the
// pair table, confirmed on the rows' text and pinyin.
Ids mixedPoems(ResourcesDbSqliteManager& db, const Box& box, const std::vector<Reading>& readings)
{
    const Ids odd = oddPoems(db, box.table);
    Ids candidates;
    for (const Reading& reading : readings) {
        std::optional<Ids> han, syllables;
        for (const Reading& run : runsOf(reading)) {
            std::string characters;
            for (const Unit& unit : run.units) characters += unit.text;
            bool exact = false;
            Ids found = run.units.front().han ? charTablePoems(db, poemColumn(box), characters, nullptr)
                                              : readingPoems(db, box.table, run, exact);
            std::optional<Ids>& into = run.units.front().han ? han : syllables;
            into = into ? intersected(*into, found) : std::move(found);
        }
        Ids poems = united(syllables ? *syllables : Ids(), odd);
        if (han) poems = intersected(poems, *han);
        candidates = united(candidates, poems);
    }
    Ids kept;
    poem_pinyin::Reader reader(db.valueScan(), &db.pinyinReadings());
    for (std::size_t start = 0; start < candidates.size(); start += kStretch) {
        const std::size_t end = std::min(candidates.size(), start + kStretch);
        reader.each(
            "s.id in (" + listed(candidates, start, end) + ")",
            [&](const poem_pinyin::PoemPinyin& poem) {
                const std::string_view text = isTitleColumn(box.column) ? poem.title : poem.content;
                if (holdsMixed(std::string(text), std::string(pinyinOf(poem, box.column)), readings))
                    kept.push_back(poem.id);
            },
            partOf(box.column));
    }
    return sortedIds(std::move(kept));
}

// The poems of authors whose name holds a mixed text: narrowed by its Han
// characters, confirmed on the name and its pinyin.
Ids authorMixedPoems(ResourcesDbSqliteManager& db, const std::vector<Reading>& readings)
{
    std::string test;
    std::vector<std::string> parameters;
    for (const Unit& unit : readings.front().units)
        if (unit.han) {
            test += std::string(test.empty() ? "" : " and ") + "d_name like ?";
            parameters.push_back("%" + unit.text + "%");
        }
    Ids authors;
    for (const Row& author : db.searchData("select id, d_name, d_name_py from t_author where " + test, parameters))
        if (holdsMixed(author.at("d_name"), author.at("d_name_py"), readings))
            authors.push_back(std::strtoll(author.at("id").c_str(), nullptr, 10));
    return poemsOfAuthors(db, sortedIds(std::move(authors)));
}

// Whether the box text is in `text` as LIKE finds it: ASCII letters in any case.
bool holdsLiterally(const std::string& text, const std::string& wanted)
{
    const auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    return lower(text).find(lower(wanted)) != std::string::npos;
}

std::string order(const PoemModuleDescriptor& module)
{
    return module.orderByFileName ? " order by s.d_filename, s.id" : " order by s.id";
}

// Poems of the pinyin boxes up to which the other conditions are tested on
// their rows; beyond, the list of the other boxes is walked instead.
constexpr std::size_t kRowTestLimit = 4000;

std::vector<long long> indexedIds(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                  const std::vector<Box>& boxes)
{
    std::optional<Ids> poems;
    PoemSearch others;
    std::vector<std::string> conditions, parameters;
    if (module.onlyWithRecording) conditions.push_back("s.d_filename <> ''");
    for (const Box& box : boxes) {
        if (box.text->empty()) continue;
        if (!readsPinyin(*box.text)) {
            conditions.push_back(std::string(box.literalColumn) + " like ?");
            parameters.push_back("%" + *box.text + "%");
            std::string& other = !box.table ? others.author : box.text == boxes[1].text ? others.title : others.line;
            other = *box.text;
            continue;
        }
        if (poems && poems->empty()) continue;
        const std::vector<Reading> found = readings(*box.text);
        Ids matching = literalPoems(db, box);
        if (!found.empty() && isMixed(*box.text))
            matching = united(matching, box.table ? mixedPoems(db, box, found) : authorMixedPoems(db, found));
        else if (!found.empty())
            matching = united(matching, box.table ? pinyinPoems(db, box, found) : authorPinyinPoems(db, found));
        poems = poems ? intersected(*poems, matching) : std::move(matching);
    }
    if (!poems || poems->empty()) return {};
    // A list by id of every poem: the pinyin boxes' poems as they are.
    if (conditions.empty() && !module.orderByFileName) return *poems;
    if (poems->size() > kRowTestLimit) {
        const SqlQuery rest = poem_search_plan::walkQuery(db, module, others);
        Ids kept;
        db.scanIntegers(rest.text, rest.parameters, [&](long long id) {
            if (std::binary_search(poems->begin(), poems->end(), id)) kept.push_back(id);
        });
        return kept;
    }
    std::string text = "select s.id from t_shici s left join t_author a on s.fk_author_id = a.id where s.id in (" +
                       listed(*poems, 0, poems->size()) + ")";
    for (const std::string& condition : conditions) text += " and " + condition;
    return db.searchIntegers(text + order(module), parameters);
}

std::vector<Box> boxesOf(const PoemSearch& search)
{
    return {{nullptr, &search.author, "d_name_py", "a.d_name"},
            {index::kPairTables[0].name, &search.title, index::kPairTables[0].column, "s.d_title"},
            {index::kPairTables[1].name, &search.line, index::kPairTables[1].column, "s.d_content"}};
}

}  // namespace

std::vector<long long> unindexedListIds(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                        const PoemSearch& search)
{
    const std::vector<Box> boxes = boxesOf(search);
    PoemSearch chinese = search;
    for (std::string* text : {&chinese.author, &chinese.title, &chinese.line})
        if (readsPinyin(*text)) text->clear();
    std::vector<std::pair<const Box*, std::vector<Reading>>> tests;
    for (const Box& box : boxes)
        if (readsPinyin(*box.text)) tests.emplace_back(&box, readings(*box.text));
    const SqlQuery plain = poem_queries::listQuery(module, chinese);
    const std::vector<long long> all = db.searchIntegers(plain.text, plain.parameters);
    std::vector<long long> kept;
    for (std::size_t start = 0; start < all.size(); start += kStretch) {
        const std::size_t end = std::min(all.size(), start + kStretch);
        std::unordered_map<long long, Row> rows;
        const std::string stretch = "s.id in (" + listed(all, start, end) + ")";
        for (Row& row : db.searchData("select s.id, a.d_name, a.d_name_py from t_shici s left join t_author a on "
                                      "s.fk_author_id = a.id where " +
                                      stretch))
            rows.emplace(std::strtoll(row["id"].c_str(), nullptr, 10), std::move(row));
        poem_pinyin::Reader(db.valueScan(), &db.pinyinReadings())
            .each(stretch, [&](const poem_pinyin::PoemPinyin& poem) {
                const auto row = rows.find(poem.id);
                if (row == rows.end()) return;
                row->second["d_title"] = poem.title;
                row->second["d_title_py"] = poem.titlePinyin;
                row->second["d_content"] = poem.content;
                row->second["d_content_py"] = poem.contentPinyin;
            });
        for (std::size_t i = start; i < end; ++i) {
            const auto row = rows.find(all[i]);
            if (row == rows.end()) continue;
            const bool matches = std::all_of(tests.begin(), tests.end(), [&](const auto& test) {
                Row& values = row->second;
                const std::string& text = values[poemColumn(*test.first)];
                return holdsLiterally(text, *test.first->text) ||
                       (isMixed(*test.first->text) ? holdsMixed(text, values[test.first->column], test.second)
                                                   : holds(values[test.first->column], test.second));
            });
            if (matches) kept.push_back(all[i]);
        }
    }
    return kept;
}

bool isPinyin(const std::string& text)
{
    bool letter = false;
    for (const char c : text) {
        const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!isLetter && c != ' ' && c != '\'') return false;
        letter |= isLetter;
    }
    return letter;
}

namespace {

std::vector<Reading> pinyinReadings(const std::string& text)
{
    const std::vector<std::string> letters = parts(text);
    if (letters.empty()) return {};
    std::vector<Reading> found;
    for (const bool lastBegun : {false, true}) {
        for (auto& cut : cutParts(letters, lastBegun)) {
            Reading reading;
            for (auto& syllable : cut) reading.units.push_back({std::move(syllable), false});
            reading.units.back().begun = lastBegun;
            found.push_back(std::move(reading));
        }
        if (!found.empty()) return found;
    }
    // No syllable begins with these.
    const auto noInitial = [](char c) { return c == 'i' || c == 'u' || c == 'v'; };
    Reading initials;
    for (const auto& part : letters)
        for (const char c : part) initials.units.push_back({std::string(1, c), true});
    if (std::none_of(initials.units.begin(), initials.units.end(),
                     [&](const Unit& unit) { return noInitial(unit.text.front()); })) {
        if (!initials.units.empty()) found.push_back(std::move(initials));
        return found;
    }
    // Whole syllables where they begin, the longest first; letters between.
    Reading mixed;
    for (const std::string& part : letters)
        for (std::size_t at = 0; at < part.size();) {
            std::size_t n = std::min(kLongestSyllable, part.size() - at);
            for (; n >= 2; --n) {
                const std::string_view head = std::string_view(part).substr(at, n);
                if (isWhole(head)) break;
            }
            const std::string_view head = std::string_view(part).substr(at, n);
            const bool whole = isWhole(head);
            if (!whole && noInitial(head.front())) return {};
            mixed.units.push_back({spelled(head), !whole});
            at += n;
        }
    found.push_back(std::move(mixed));
    return found;
}

// The characters of a UTF-8 text: each a Han character, or one byte.
std::vector<std::pair<std::string, bool>> characters(const std::string& text)
{
    std::vector<std::pair<std::string, bool>> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        char32_t code = length == 1 ? lead : lead & (0xffu >> (length + 1));
        bool wellFormed = i + length <= text.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            wellFormed = (next & 0xc0) == 0x80;
            code = (code << 6) | (next & 0x3fu);
        }
        const bool han = wellFormed && length > 1 && pinyin_alignment::isHan(code);
        out.emplace_back(text.substr(i, han ? length : 1), han);
        i += han ? length : 1;
    }
    return out;
}

}  // namespace

bool isMixed(const std::string& text)
{
    bool han = false, letters = false;
    for (const auto& [character, isHan] : characters(text)) {
        han |= isHan;
        if (!isHan && !isPinyin(character) && character != " " && character != "'") return false;
        letters |= !isHan && isPinyin(character);
    }
    return han && letters;
}

bool readsPinyin(const std::string& text)
{
    return isPinyin(text) || isMixed(text);
}

std::vector<Reading> readings(const std::string& text)
{
    if (!isMixed(text)) return pinyinReadings(text);
    // Each Han character as it is, each run of letters read on its own.
    std::vector<Reading> found{{}};
    std::string letters;
    const auto addLetters = [&] {
        if (letters.empty()) return true;
        const std::vector<Reading> own = pinyinReadings(letters);
        letters.clear();
        std::vector<Reading> joined;
        for (const Reading& before : found)
            for (const Reading& after : own) {
                if (joined.size() >= kMaxReadings) break;
                joined.push_back(before);
                joined.back().units.insert(joined.back().units.end(), after.units.begin(), after.units.end());
            }
        found = std::move(joined);
        return !found.empty();
    };
    for (const auto& [character, han] : characters(text)) {
        if (!han) {
            letters += character;
            continue;
        }
        if (!addLetters()) return {};
        for (Reading& reading : found) reading.units.push_back({character, false, true});
    }
    if (!addLetters()) return {};
    return found;
}

bool holds(const std::string& pinyin, const std::vector<Reading>& readings)
{
    const auto phrases = index::phrases(pinyin);
    for (const Reading& reading : readings)
        for (const auto& phrase : phrases)
            for (std::size_t at = 0; at + reading.units.size() <= phrase.size(); ++at)
                if (holdsAt(phrase, at, reading)) return true;
    return false;
}

bool holdsMixed(const std::string& text, const std::string& pinyin, const std::vector<Reading>& readings)
{
    const auto matches = [](const pinyin_alignment::RubyCell& cell, const Unit& unit) {
        if (unit.han) return cell.character == unit.text;
        if (cell.syllable.empty()) return false;
        const std::string syllable = index::toneless(cell.syllable);
        return unit.begun ? syllable.starts_with(unit.text) : syllable == unit.text;
    };
    for (const auto& line : pinyin_alignment::alignLines(text, pinyin))
        for (const Reading& reading : readings)
            for (std::size_t at = 0; at + reading.units.size() <= line.size(); ++at) {
                std::size_t i = 0;
                while (i < reading.units.size() && matches(line[at + i], reading.units[i])) ++i;
                if (i == reading.units.size()) return true;
            }
    return false;
}

bool tablesAgree(ResourcesDbSqliteManager& db)
{
    if (!poem_search_plan::indexesAgree(db)) return false;
    std::vector<std::string> schema{index::authorTableSql(), index::stateTableSql()};
    for (const index::PairTable& table : index::kPairTables) schema.push_back(index::pairTableSql(table));
    std::string places = "?1";
    for (std::size_t i = 2; i <= schema.size(); ++i) places += ", ?" + std::to_string(i);
    const std::string state = index::kStateTable;
    // The version and the count are this program's own numbers, written into the query as such.
    return db.searchIntegers("select 1 from " + state + " st where st.version = " + std::to_string(index::kVersion) +
                                 " and (select count(*) from " + state +
                                 ") = 1 and st.poems = (select coalesce(max(pos), 0) from t_search_order_id) and "
                                 "(select count(*) from sqlite_master where sql in (" +
                                 places + ")) = " + std::to_string(schema.size()),
                             schema)
               .size() == 1;
}

std::optional<std::vector<long long>> listIds(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                              const PoemSearch& search)
{
    if (!readsPinyin(search.author) && !readsPinyin(search.title) && !readsPinyin(search.line)) return std::nullopt;
    return tablesAgree(db) ? indexedIds(db, module, boxesOf(search)) : unindexedListIds(db, module, search);
}

}  // namespace pinyin_search
