#include "poems/PoemQueries.h"

#include "data/ContentSearchIndex.h"
#include "data/PoemPinyin.h"
#include "data/ResourcesDbSqliteManager.h"
#include "engine/ui/Utf8.h"
#include "poems/PinyinSearch.h"
#include "poems/PoemNavigation.h"
#include "poems/PoemSearchPlan.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace poem_queries {
namespace {

std::string column(const Row& row, const char* name)
{
    const auto found = row.find(name);
    return found == row.end() ? std::string() : found->second;
}

// The player lays out a poem's texts whole, a label a character, so a
// damaged database's endless text must not reach it. The longest poem of the
// public collection has about 6,200 characters (its pinyin about 20,500) and
// its longest title 250: real texts stay whole.
constexpr std::size_t kMaxNameChars = 300;
constexpr std::size_t kMaxTextChars = 20000;
constexpr std::size_t kPinyinCharsPerChar = 4;

std::string cappedColumn(const Row& row, const char* name, std::size_t maxChars)
{
    return lark::ui::utf8::prefix(column(row, name), maxChars);
}

void addLike(SqlQuery& query, std::vector<std::string>& conditions, const char* column, const std::string& text)
{
    if (text.empty()) return;
    conditions.push_back(std::string(column) + " like ?");
    query.parameters.push_back("%" + text + "%");
}

}  // namespace

SqlQuery listQuery(const PoemModuleDescriptor& module, const PoemSearch& search)
{
    SqlQuery query{"select s.id, s.d_title, a.d_name from t_shici s left join t_author a on s.fk_author_id = a.id", {}};
    std::vector<std::string> conditions;
    if (module.onlyWithRecording) conditions.push_back("s.d_filename <> ''");
    addLike(query, conditions, "a.d_name", search.author);
    addLike(query, conditions, "s.d_title", search.title);
    addLike(query, conditions, "s.d_content", search.line);
    for (std::size_t i = 0; i < conditions.size(); ++i) query.text += (i == 0 ? " where " : " and ") + conditions[i];
    query.text += module.orderByFileName ? " order by s.d_filename asc" : " order by s.id asc";
    return query;
}

Rows searchList(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const PoemSearch& search)
{
    if (!db.openSqliteDatebase(std::string(module.dbFile))) return {};
    const SqlQuery query = listQuery(module, search);
    Rows rows = db.searchData(query.text, query.parameters);
    db.closeDataBase();
    return rows;
}

namespace {

// How many poems hold the tokens: a dense token's last mark, else counted
// inside the table, no id read out.
int matchCount(ResourcesDbSqliteManager& db, const TokenMatches& matches)
{
    const std::vector<long long> marked =
        db.searchIntegers(std::string("select coalesce(max(position), 0) from ") + content_search_index::kMarksTable +
                              " where name = ? and token = ?",
                          {matches.table, matches.token});
    if (!marked.empty() && marked.front() > 0) return static_cast<int>(marked.front());
    const std::vector<long long> count = db.searchIntegers(
        "select count(*) from " + matches.table + " where " + matches.table + " match ?", {matches.phrase});
    return count.empty() ? 0 : static_cast<int>(count.front());
}

std::string matchesQuery(const TokenMatches& matches)
{
    return "select rowid from " + matches.table + " where " + matches.table + " match ?";
}

// The mark of a dense token's matches nearest before `position`, or after
// it: its position and rowid. None for a token without marks there.
std::optional<std::pair<int, long long>> markNear(ResourcesDbSqliteManager& db, const TokenMatches& matches,
                                                  int position, bool before)
{
    const Rows rows =
        db.searchData(std::string("select position, match_rowid from ") + content_search_index::kMarksTable +
                          " where name = ? and token = ? and position " + (before ? "< " : "> ") +
                          std::to_string(position) + " order by position " + (before ? "desc" : "asc") + " limit 1",
                      {matches.table, matches.token});
    if (rows.empty()) return std::nullopt;
    return std::pair{static_cast<int>(std::strtol(rows.front().at("position").c_str(), nullptr, 10)),
                     std::strtoll(rows.front().at("match_rowid").c_str(), nullptr, 10)};
}

// Positions read from a list of matches that are kept to read on from.
constexpr std::size_t kKnownLimit = 256;

// The rowids of the matches at positions from .. to, read on from the
// nearest known or marked position before or after them (or an end of the
// list): moving through the list reads what it shows, however many poems
// match. The first and the last read become known.
std::vector<long long> matchesBetween(ResourcesDbSqliteManager& db, const PoemList& list, int from, int to)
{
    const TokenMatches& matches = *list.matches;
    int before = 0, after = list.count + 1;
    long long beforeRowid = 0, afterRowid = 0;
    if (auto it = list.known.lower_bound(from); it != list.known.begin())
        std::tie(before, beforeRowid) = *std::prev(it);
    if (auto it = list.known.upper_bound(to); it != list.known.end()) std::tie(after, afterRowid) = *it;
    if (const auto mark = markNear(db, matches, from, true); mark && mark->first > before)
        std::tie(before, beforeRowid) = *mark;
    if (const auto mark = markNear(db, matches, to, false); mark && mark->first < after)
        std::tie(after, afterRowid) = *mark;
    const bool forward = from - before <= after - to;
    // The rowids and counts are numbers of our own, written into the query as such.
    std::string text = matchesQuery(matches);
    if (forward && before > 0) text += " and rowid > " + std::to_string(beforeRowid);
    if (!forward && after <= list.count) text += " and rowid < " + std::to_string(afterRowid);
    text += forward ? " order by rowid" : " order by rowid desc";
    text += " limit " + std::to_string(to - from + 1) + " offset " +
            std::to_string(forward ? from - before - 1 : after - to - 1);
    std::vector<long long> rowids = db.searchIntegers(text, {matches.phrase});
    if (!forward) std::reverse(rowids.begin(), rowids.end());
    if (rowids.size() != static_cast<std::size_t>(to - from + 1)) return rowids;
    if (list.known.size() + 2 > kKnownLimit) list.known.clear();
    list.known[from] = rowids.front();
    list.known[to] = rowids.back();
    return rowids;
}

// The poems of these rowids of a list of matches, in the same order.
std::vector<long long> poemsAt(ResourcesDbSqliteManager& db, const TokenMatches& matches, std::vector<long long> rowids)
{
    if (matches.positionsIn.empty() || rowids.empty()) return rowids;
    // The positions are the table's own numbers, written into the query as such.
    std::string text = "select id from " + matches.positionsIn + " where pos in (";
    for (std::size_t i = 0; i < rowids.size(); ++i) text += (i ? ", " : "") + std::to_string(rowids[i]);
    return db.searchIntegers(text + ") order by pos", {});
}

// Matches tested on their rows in one stretch of a list read a stretch at
// a time: one as the list opens, a few each time it reads on.
constexpr int kStretchMatches = 2048;
constexpr int kStretchesReadOn = 4;

// One stretch of a list of matches confirmed on their rows, on the open
// database, after the rowid it was read to (from its start without one).
// False at the end of the list, or when the reading stopped at the time
// limit (the list then stays incomplete).
bool readStretch(ResourcesDbSqliteManager& db, PoemList& list, const poem_search_plan::ConfirmedMatches& confirmed,
                 std::optional<long long> from)
{
    const auto started = std::chrono::steady_clock::now();
    list.readFrom.reset();
    if (list.readTime >= ResourcesDbSqliteManager::kQueryBudget) {
        list.complete = false;
        return false;
    }
    const SqlQuery query = poem_search_plan::stretchQuery(*confirmed.table, confirmed.plan, from, kStretchMatches);
    int matches = 0;
    long long last = 0;
    db.scanBlobs(query.text, query.parameters, [&](long long rowid, const unsigned char* id, std::size_t size) {
        ++matches;
        last = rowid;
        if (size > 0)
            list.ids.push_back(std::strtoll(std::string(reinterpret_cast<const char*>(id), size).c_str(), nullptr, 10));
    });
    list.count = static_cast<int>(list.ids.size());
    if (matches == kStretchMatches) list.readFrom = last;
    list.readTime += std::chrono::steady_clock::now() - started;
    if (db.cutShort() || list.readTime >= ResourcesDbSqliteManager::kQueryBudget) {
        list.readFrom.reset();
        list.complete = false;
        return false;
    }
    if (!list.readFrom) list.complete = true;
    return list.readFrom.has_value();
}

}  // namespace

PoemList openList(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const PoemSearch& search)
{
    PoemList list;
    if (!db.openSqliteDatebase(std::string(module.dbFile))) return list;
    if (auto ids = pinyin_search::listIds(db, module, search)) {
        list.ids = std::move(*ids);
        list.count = static_cast<int>(list.ids.size());
        list.complete = !db.cutShort();
        db.closeDataBase();
        return list;
    }
    const bool indexed = poem_search_plan::indexesAgree(db);
    list.orderTable = poem_search_plan::orderTable(module, search, indexed);
    list.matches = poem_search_plan::tokenMatches(db, module, search, indexed);
    // The matches of several tokens have no marks to count them by: they
    // are read a stretch at a time too.
    if (list.matches && list.matches->token.empty()) list.matches.reset();
    if (list.matches) {
        list.count = matchCount(db, *list.matches);
    } else if (!list.orderTable.empty()) {
        const std::vector<long long> last =
            db.searchIntegers("select coalesce(max(pos), 0) from " + list.orderTable, {});
        list.count = last.empty() ? 0 : static_cast<int>(last.front());
    } else if (const auto confirmed = poem_search_plan::confirmedMatches(db, module, search, indexed)) {
        // The first stretch at once, the rest as the list screen reads on.
        list.search = search;
        readStretch(db, list, *confirmed, std::nullopt);
    } else if (auto ids = poem_search_plan::listIds(db, module, search, indexed)) {
        list.ids = std::move(*ids);
    } else {
        const SqlQuery query = listQuery(module, search);
        list.ids = db.searchIntegers(query.text, query.parameters);
    }
    if (list.orderTable.empty() && !list.matches) list.count = static_cast<int>(list.ids.size());
    list.complete = list.complete && !db.cutShort() && !list.readFrom;
    db.closeDataBase();
    return list;
}

bool readOn(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, PoemList& list)
{
    if (!list.readFrom) return false;
    if (!db.openSqliteDatebase(std::string(module.dbFile))) {
        list.readFrom.reset();
        list.complete = false;
        return false;
    }
    const auto confirmed = poem_search_plan::indexesAgree(db)
                               ? poem_search_plan::confirmedMatches(db, module, list.search, true)
                               : std::nullopt;
    bool more = confirmed.has_value();
    for (int i = 0; more && i < kStretchesReadOn; ++i) more = readStretch(db, list, *confirmed, list.readFrom);
    if (!confirmed) {
        list.readFrom.reset();
        list.complete = false;
    }
    db.closeDataBase();
    return more;
}

std::vector<long long> listIdsAt(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const PoemList& list,
                                 int first, int count)
{
    const int from = std::max(first, 1);
    const int to = std::min(first + count - 1, list.count);
    if (from > to) return {};
    if (list.orderTable.empty() && !list.matches) return {list.ids.begin() + (from - 1), list.ids.begin() + to};
    if (!db.openSqliteDatebase(std::string(module.dbFile))) return {};
    std::vector<long long> ids =
        list.matches ? poemsAt(db, *list.matches, matchesBetween(db, list, from, to))
                     : db.searchIntegers("select id from " + list.orderTable + " where pos between " +
                                             std::to_string(from) + " and " + std::to_string(to) + " order by pos",
                                         {});
    db.closeDataBase();
    return ids;
}

Rows listRows(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const std::vector<long long>& ids)
{
    Rows rows;
    if (ids.empty() || !db.openSqliteDatebase(std::string(module.dbFile))) return rows;
    std::string text =
        "select s.id, s.d_title, a.d_name from t_shici s left join t_author a on s.fk_author_id = a.id where s.id in (";
    // The ids are this program's own numbers, written into the query as such.
    for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? ", " : "") + std::to_string(ids[i]);
    const Rows found = db.searchData(text + ")");
    // Which of them are variants; a database without the table has none.
    std::string variants = "select fk_shici_id from t_variant where fk_shici_id in (";
    for (std::size_t i = 0; i < ids.size(); ++i) variants += (i ? ", " : "") + std::to_string(ids[i]);
    std::unordered_set<long long> variantIds;
    for (const Row& row : db.searchData(variants + ")"))
        variantIds.insert(std::strtoll(row.at("fk_shici_id").c_str(), nullptr, 10));
    db.closeDataBase();
    std::unordered_map<long long, const Row*> byId;
    for (const Row& row : found) byId.try_emplace(std::strtoll(row.at("id").c_str(), nullptr, 10), &row);
    for (const long long id : ids) {
        const auto it = byId.find(id);
        rows.push_back(it != byId.end() ? *it->second
                                        : Row{{"id", std::to_string(id)}, {"d_title", ""}, {"d_name", ""}});
        if (variantIds.contains(id)) rows.back()["variant"] = "1";
    }
    return rows;
}

namespace {

// One step over a search's result in one pass that keeps nothing but the
// length and the three poems a step can reach: the neighbour, the first and
// the last.
std::optional<PoemStep> stepThroughQuery(ResourcesDbSqliteManager& db, const SqlQuery& query, int position,
                                         bool forward)
{
    const int guess = forward ? position + 1 : position - 1;
    int length = 0;
    long long first = 0, last = 0, neighbour = 0;
    db.scanIntegers(query.text, query.parameters, [&](long long id) {
        if (++length == 1) first = id;
        if (length == guess) neighbour = id;
        last = id;
    });
    const std::optional<int> target =
        forward ? poem_navigation::nextPosition(position, length) : poem_navigation::previousPosition(position, length);
    if (!target) return std::nullopt;
    const long long id = *target == guess ? neighbour : *target == 1 ? first : last;
    return PoemStep{*target, id};
}

// The same over an order table: its length and the poem at one position.
std::optional<PoemStep> stepThroughOrder(ResourcesDbSqliteManager& db, const std::string& table, int position,
                                         bool forward)
{
    const std::vector<long long> count = db.searchIntegers("select coalesce(max(pos), 0) from " + table, {});
    const int length = count.empty() ? 0 : static_cast<int>(count.front());
    const std::optional<int> target =
        forward ? poem_navigation::nextPosition(position, length) : poem_navigation::previousPosition(position, length);
    if (!target) return std::nullopt;
    const std::vector<long long> id =
        db.searchIntegers("select id from " + table + " where pos = " + std::to_string(*target), {});
    if (id.empty()) return std::nullopt;
    return PoemStep{*target, id.front()};
}

// The same over the list's ids in order.
std::optional<PoemStep> stepThroughIds(const std::vector<long long>& ids, int position, bool forward)
{
    const int length = static_cast<int>(ids.size());
    const std::optional<int> target =
        forward ? poem_navigation::nextPosition(position, length) : poem_navigation::previousPosition(position, length);
    if (!target) return std::nullopt;
    return PoemStep{*target, ids[static_cast<std::size_t>(*target - 1)]};
}

// The same over a list of matches: its length and the poem at one
// position, read on from the nearest mark.
std::optional<PoemStep> stepThroughMatches(ResourcesDbSqliteManager& db, const TokenMatches& matches, int position,
                                           bool forward)
{
    PoemList list;
    list.matches = matches;
    list.count = matchCount(db, matches);
    const std::optional<int> target = forward ? poem_navigation::nextPosition(position, list.count)
                                              : poem_navigation::previousPosition(position, list.count);
    if (!target) return std::nullopt;
    const std::vector<long long> id = poemsAt(db, matches, matchesBetween(db, list, *target, *target));
    if (id.empty()) return std::nullopt;
    return PoemStep{*target, id.front()};
}

// The rowid of poem `id` among the matches: the id itself, or its position
// in the order table, found by halving the table along the order its
// positions follow (d_filename, then id). None when the poem is not among
// them.
std::optional<long long> keyOf(ResourcesDbSqliteManager& db, const TokenMatches& matches, long long id)
{
    long long key = id;
    if (!matches.positionsIn.empty()) {
        const Rows own = db.searchData("select d_filename from t_shici where id = " + std::to_string(id));
        const std::vector<long long> length =
            db.searchIntegers("select coalesce(max(pos), 0) from " + matches.positionsIn, {});
        if (own.empty() || length.empty()) return std::nullopt;
        const std::pair<std::string, long long> wanted{own.front().at("d_filename"), id};
        long long low = 1, high = length.front();
        while (low < high) {
            const long long middle = low + (high - low) / 2;
            const Rows at =
                db.searchData("select s.d_filename, o.id from " + matches.positionsIn +
                              " o cross join t_shici s on s.id = o.id where o.pos = " + std::to_string(middle));
            if (at.empty()) return std::nullopt;
            const std::pair<std::string, long long> there{at.front().at("d_filename"),
                                                          std::strtoll(at.front().at("id").c_str(), nullptr, 10)};
            if (there < wanted)
                low = middle + 1;
            else
                high = middle;
        }
        key = low;
    }
    const std::vector<long long> found =
        db.searchIntegers(matchesQuery(matches) + " and rowid = " + std::to_string(key), {matches.phrase});
    if (found.empty()) return std::nullopt;
    if (!matches.positionsIn.empty() && poemsAt(db, matches, {key}) != std::vector<long long>{id}) return std::nullopt;
    return key;
}

// The same step from the poem at `position`, by its id: the match after (or
// before) its rowid, or, past an end, the first (or the last) match. None
// when the id is not among the matches; `position` is taken as its place.
std::optional<PoemStep> stepAlongMatches(ResourcesDbSqliteManager& db, const TokenMatches& matches, int position,
                                         bool forward, long long id)
{
    const std::optional<long long> key = keyOf(db, matches, id);
    if (!key || position < 1) return std::nullopt;
    const std::string text = matchesQuery(matches);
    std::vector<long long> rowid =
        db.searchIntegers(text + " and rowid " + (forward ? "> " : "< ") + std::to_string(*key) + " order by rowid" +
                              (forward ? "" : " desc") + " limit 1",
                          {matches.phrase});
    int target = forward ? position + 1 : position - 1;
    if (rowid.empty()) {
        rowid = db.searchIntegers(text + " order by rowid" + (forward ? "" : " desc") + " limit 1", {matches.phrase});
        target = forward ? 1 : matchCount(db, matches);
    }
    if (rowid.empty() || target < 1) return std::nullopt;
    const std::vector<long long> poem = poemsAt(db, matches, rowid);
    if (poem.empty()) return std::nullopt;
    return PoemStep{target, poem.front()};
}

// The same for a list of matches confirmed on their rows (a box holding a
// wildcard, or a longer text): the confirmed match beside the poem shown,
// or past the last the first. None where that does not answer: another
// list, the poem not in it, previous from the first (round to the last,
// whose position is the list's length), or a search stopped at the time
// limit.
std::optional<PoemStep> stepAlongConfirmed(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                           const PoemSearch& search, bool indexed, int position, bool forward,
                                           long long id)
{
    if (position < 1 || (!forward && position == 1)) return std::nullopt;
    const auto confirmed = poem_search_plan::confirmedMatches(db, module, search, indexed);
    if (!confirmed) return std::nullopt;
    const content_search_index::FtsTable& table = *confirmed->table;
    const TokenMatches matches{table.name, content_search_index::allOf(confirmed->plan.tokens),
                               table.order ? table.order : "", ""};
    const std::optional<long long> key = keyOf(db, matches, id);
    // The rowids are the table's own numbers, written into the query as such.
    const auto rows = [&](const std::string& rowids, bool descending) {
        const SqlQuery query = poem_search_plan::matchedRowsQuery(table, confirmed->plan, rowids, descending, 1);
        return db.searchIntegers(query.text, query.parameters);
    };
    if (!key || rows("= " + std::to_string(*key), false) != std::vector<long long>{id}) return std::nullopt;
    std::vector<long long> poem = rows((forward ? "> " : "< ") + std::to_string(*key), !forward);
    int target = forward ? position + 1 : position - 1;
    if (poem.empty() && forward && !db.cutShort()) {
        poem = rows("", false);
        target = 1;
    }
    if (poem.empty() || db.cutShort()) return std::nullopt;
    return PoemStep{target, poem.front()};
}

// The same over the whole list, read again.
std::optional<PoemStep> stepThroughList(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                        const PoemSearch& search, bool indexed, int position, bool forward)
{
    if (const auto ids = poem_search_plan::listIds(db, module, search, indexed))
        return stepThroughIds(*ids, position, forward);
    return stepThroughQuery(db, listQuery(module, search), position, forward);
}

}  // namespace

std::optional<PoemStep> stepFrom(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                 const PoemSearch& search, int position, bool forward,
                                 std::optional<long long> currentId)
{
    if (!db.openSqliteDatebase(std::string(module.dbFile))) return std::nullopt;
    if (const auto ids = pinyin_search::listIds(db, module, search)) {
        std::optional<PoemStep> step = stepThroughIds(*ids, position, forward);
        db.closeDataBase();
        return step;
    }
    const bool indexed = poem_search_plan::indexesAgree(db);
    const std::string table = poem_search_plan::orderTable(module, search, indexed);
    const std::optional<TokenMatches> matches = poem_search_plan::tokenMatches(db, module, search, indexed);
    std::optional<PoemStep> step;
    if (matches) {
        // A dense token's marks find any position at once; the matches of
        // several tokens are stepped from the poem shown.
        if (currentId && matches->token.empty()) step = stepAlongMatches(db, *matches, position, forward, *currentId);
        if (!step) step = stepThroughMatches(db, *matches, position, forward);
    } else if (!table.empty()) {
        step = stepThroughOrder(db, table, position, forward);
    } else {
        if (currentId) step = poem_search_plan::authorStep(db, module, search, indexed, position, forward, *currentId);
        if (currentId && !step) step = stepAlongConfirmed(db, module, search, indexed, position, forward, *currentId);
        if (!step) step = stepThroughList(db, module, search, indexed, position, forward);
    }
    db.closeDataBase();
    return step;
}

PoemRecord loadPoem(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, int id)
{
    if (!db.openSqliteDatebase(std::string(module.dbFile))) return {};
    const Rows rows = db.searchData(
        "select * from t_shici s left join t_author a on s.fk_author_id = a.id where s.id =" + std::to_string(id));
    const bool variant =
        !rows.empty() &&
        !db.searchData("select fk_shici_id from t_variant where fk_shici_id = " + std::to_string(id)).empty();
    std::string titlePinyin, contentPinyin;
    if (!rows.empty())
        poem_pinyin::Reader(db.valueScan(), &db.pinyinReadings(), 4 * kPinyinCharsPerChar * kMaxTextChars)
            .each("s.id = " + std::to_string(id), [&](const poem_pinyin::PoemPinyin& poem) {
                titlePinyin =
                    lark::ui::utf8::prefix(std::string(poem.titlePinyin), kPinyinCharsPerChar * kMaxNameChars);
                contentPinyin =
                    lark::ui::utf8::prefix(std::string(poem.contentPinyin), kPinyinCharsPerChar * kMaxTextChars);
            });
    db.closeDataBase();
    if (rows.empty()) return {};
    const Row& row = rows.front();
    const auto name = [&](const char* key) { return cappedColumn(row, key, kMaxNameChars); };
    const auto namePinyin = [&](const char* key) {
        return cappedColumn(row, key, kPinyinCharsPerChar * kMaxNameChars);
    };
    const auto text = [&](const char* key) { return cappedColumn(row, key, kMaxTextChars); };
    return {name("d_filename"),      name("d_title"),   titlePinyin,       name("d_name"),
            namePinyin("d_name_py"), text("d_content"), contentPinyin,     text("d_yiwen"),
            text("d_zhushi"),        text("d_shangxi"), text("d_jianjie"), variant};
}

}  // namespace poem_queries
