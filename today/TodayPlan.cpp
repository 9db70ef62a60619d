/*
 * Builds the day's path of five stops and converts it to and from its stored text. make takes a
 * poem to hear and one to recite from the poem database, then two characters and a pinyin card
 * from the learned records and the modules' own item order. Poems are matched to records by a key
 * that includes title, author and first line, not by database id. Where nothing can be offered, a
 * stop keeps its kind but has no item, so the path still has five. Progress is not part of the
 * path: done looks it up in the records.
 */
#include "today/TodayPlan.h"

#include "app/Learning.h"
#include "app/ModuleRegistry.h"
#include "data/LearnedRecords.h"
#include "data/PinyinAlignment.h"
#include "data/ResourcesDbSqliteManager.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

// The names the modules' screens keep their records under.
constexpr const char* kRecitedModule = "game638";
constexpr const char* kCharacterModule = "game301";
constexpr const char* kPinyinModule = "game404";
constexpr const char* kPoemColumns =
    "select s.id, s.d_title, a.d_name, s.d_content from t_shici s left join t_author a on s.fk_author_id = a.id ";
// The list is walked a stretch at a time, and no further than this: a child
// who heard more poems than that starts over at the first.
constexpr int kStretch = 200, kMostWalked = 5000;
// Far more written cards than any module holds.
constexpr int kMostPositions = 10000;

// A missing column counts as empty text, and a poem without content gets an empty first line. The
// result must equal the key in the heard and recited records, since whole strings are compared.
std::string keyOf(const Row& row)
{
    const std::vector<std::string> lines =
        pinyin_alignment::splitLines(row.count("d_content") ? row.at("d_content") : "");
    const auto column = [&](const char* name) { return row.count(name) ? row.at(name) : std::string(); };
    return learning::poemKey(column("d_title"), column("d_name"), lines.empty() ? "" : lines.front());
}

// The item is the database id that opens the poem, the record its lasting key. The row must hold
// an id, which kPoemColumns selects.
TodayStop poemStop(TodayStop::Kind kind, const Row& row)
{
    return {kind, row.at("id"), keyOf(row), row.count("d_title") ? row.at("d_title") : ""};
}

// The first poem of the list the child has not heard, else the first.
std::optional<Row> poemToHear(ResourcesDbSqliteManager& poems, const std::set<std::string>& heard)
{
    std::optional<Row> first;
    // Each query asks for ids above the last one seen, so the order by id is what keeps poems from
    // being skipped or repeated. At 200 rows a time, 5000 is reached after 25 queries.
    std::string after = "0";
    for (int walked = 0; walked < kMostWalked; walked += kStretch) {
        const Rows rows = poems.searchData(
            std::string(kPoemColumns) + "where s.id > ? order by s.id limit " + std::to_string(kStretch), {after});
        for (const Row& row : rows) {
            if (!first) first = row;
            if (!heard.count(keyOf(row))) return row;
        }
        // Fewer than 200 rows means the list has ended. This also protects rows.back() below from
        // an empty result.
        if (rows.size() < static_cast<std::size_t>(kStretch)) break;
        after = rows.back().at("id");
    }
    return first;
}

// The poem of a lasting key in the list, if it is there.
std::optional<Row> poemOfKey(ResourcesDbSqliteManager& poems, const std::string& key)
{
    // The first two tabs cut the key into title, author and the rest; a key with fewer tabs finds
    // no poem.
    const std::size_t tab = key.find('\t');
    const std::size_t tab2 = tab == std::string::npos ? tab : key.find('\t', tab + 1);
    if (tab2 == std::string::npos) return std::nullopt;
    const Rows rows = poems.searchData(std::string(kPoemColumns) + "where s.d_title = ? and a.d_name = ? limit 50",
                                       {key.substr(0, tab), key.substr(tab + 1, tab2 - tab - 1)});
    // One author can have several poems of the same title, so the whole key decides.
    for (const Row& row : rows)
        if (keyOf(row) == key) return row;
    return std::nullopt;
}

// The last poem heard to its end that is not yet recited.
std::optional<Row> poemToRecite(ResourcesDbSqliteManager& poems, const LearnedRecords& records)
{
    const std::set<std::string> recited = records.itemsOf("recited", kRecitedModule);
    std::set<std::string> tried;
    for (const LearnedRecords::Row& row : records.latest("heard", kMostWalked)) {
        const std::string& key = row.happening.item;
        if (row.happening.module != kRecitedModule || recited.count(key) || !tried.insert(key).second) continue;
        if (auto poem = poemOfKey(poems, key)) return poem;
    }
    return std::nullopt;
}

// The first items in the module's order that `taken` does not hold.
std::vector<std::string> nextNew(std::string_view module, const std::set<std::string>& taken, std::size_t count)
{
    std::vector<std::string> found;
    const auto itemAt = module_registry::itemVisitOf(module).itemAt;
    if (!itemAt) return found;
    // Positions count from 1 and the first empty item ends the module, so fewer than count items
    // may come back.
    for (int position = 1; position <= kMostPositions && found.size() < count; ++position) {
        const std::string item = itemAt(position);
        if (item.empty()) break;
        if (!taken.count(item)) found.push_back(item);
    }
    return found;
}

std::vector<TodayStop> characterStops(const LearnedRecords& records)
{
    const std::map<int, LearnedRecords::Practice> practice = records.practiceOf(kCharacterModule);
    std::set<std::string> written;
    // The practice map has cards as numbers, the module's order as strings.
    for (const auto& [card, ignored] : practice) written.insert(std::to_string(card));
    std::vector<std::string> chosen = nextNew("characters", written, 2);
    // Fewest stars first, then the most strokes drawn for the child; three
    // stars without help needs no more practice.
    const auto neediest = std::min_element(practice.begin(), practice.end(), [](const auto& a, const auto& b) {
        if (a.second.bestStars != b.second.bestStars) return a.second.bestStars < b.second.bestStars;
        // Of cards with 2 stars and 0 helped, 2 stars and 4 helped, and 3 stars and 9 helped, the
        // second is chosen: stars decide, help breaks the tie.
        return a.second.helped > b.second.helped;
    });
    const bool inNeed = neediest != practice.end() && (neediest->second.bestStars < 3 || neediest->second.helped > 0);
    if (inNeed) {
        // One new card stays in front of the needy one. Without the min, resizing an empty list to
        // 1 would add an empty item.
        chosen.resize(std::min<std::size_t>(chosen.size(), 1));
        chosen.push_back(std::to_string(neediest->first));
    }
    if (chosen.empty()) chosen = nextNew("characters", {}, 2);  // every card written well: start over
    // If only one card was chosen, a blank stop takes the second place, because read accepts
    // exactly five stops.
    std::vector<TodayStop> stops;
    for (const std::string& card : chosen) stops.push_back({TodayStop::Kind::Write, card, card, ""});
    while (stops.size() < 2) stops.push_back({TodayStop::Kind::Write, "", "", ""});
    return stops;
}

TodayStop pinyinStop(const LearnedRecords& records)
{
    std::vector<std::string> next = nextNew("pinyin", records.itemsOf("pinyin", kPinyinModule), 1);
    if (next.empty()) next = nextNew("pinyin", {}, 1);
    const std::string card = next.empty() ? "" : next.front();
    return {TodayStop::Kind::Pinyin, card, card, ""};
}

}  // namespace

TodayPlan TodayPlan::make(const std::string& date, const LearnedRecords& records, ResourcesDbSqliteManager& poems)
{
    TodayPlan plan;
    plan.date = date;
    // If the database does not open, both poem stops stay blank and the rest of the path is still
    // made.
    const bool open = poems.openSqliteDatebase(std::string(module_table::entry("recite").contentDatabases.front()));
    const std::optional<Row> toHear = open ? poemToHear(poems, records.itemsOf("heard", kRecitedModule)) : std::nullopt;
    std::optional<Row> toRecite = open ? poemToRecite(poems, records) : std::nullopt;
    if (!toRecite) toRecite = toHear;
    if (open) poems.closeDataBase();
    plan.stops.push_back(toHear ? poemStop(TodayStop::Kind::Hear, *toHear) : TodayStop{TodayStop::Kind::Hear});
    plan.stops.push_back(toRecite ? poemStop(TodayStop::Kind::Recite, *toRecite) : TodayStop{TodayStop::Kind::Recite});
    for (TodayStop& stop : characterStops(records)) plan.stops.push_back(std::move(stop));
    plan.stops.push_back(pinyinStop(records));
    return plan;
}

bool TodayPlan::done(const TodayStop& stop, const LearnedRecords& records) const
{
    // A blank stop has nothing to look up, so it does not count as done.
    if (stop.record.empty()) return false;
    switch (stop.kind) {
        case TodayStop::Kind::Hear:
            return records.holds("heard", kRecitedModule, stop.record, date);
        case TodayStop::Kind::Recite:
            return records.holds("recited", "", stop.record, date);
        case TodayStop::Kind::Write:
            return records.holds("written", kCharacterModule, stop.record, date, 1);
        case TodayStop::Kind::Pinyin:
            return records.holds("pinyin", kPinyinModule, stop.record, date);
    }
    return false;
}

// One line for the date, then one line a stop: kind, item, record, title,
// separated by the unit separator, which none of them holds.
std::string TodayPlan::stored() const
{
    // Kind is written as its number in the enum, so reordering Kind would change what stored paths
    // mean.
    std::string text = date + "\n";
    for (const TodayStop& stop : stops)
        text += std::to_string(static_cast<int>(stop.kind)) + "\x1f" + stop.item + "\x1f" + stop.record + "\x1f" +
                stop.title + "\n";
    return text;
}

// Parses into a local plan and moves it out only at the end, so a rejected text leaves the
// caller's plan as it was.
bool TodayPlan::read(const std::string& text, TodayPlan& plan)
{
    std::istringstream lines(text);
    TodayPlan read;
    if (!std::getline(lines, read.date) || read.date.empty()) return false;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t end; (end = line.find('\x1f', start)) != std::string::npos; start = end + 1)
            fields.push_back(line.substr(start, end - start));
        // The title follows the last separator and is kept even when empty: a stop to write card
        // 12 gives 2, 12, 12 and an empty title, which makes the four fields.
        fields.push_back(line.substr(start));
        if (fields.size() != 4 || fields[0].size() != 1 || fields[0][0] < '0' || fields[0][0] > '3') return false;
        read.stops.push_back({static_cast<TodayStop::Kind>(fields[0][0] - '0'), fields[1], fields[2], fields[3]});
    }
    if (read.stops.size() != static_cast<std::size_t>(kStops)) return false;
    plan = std::move(read);
    return true;
}
