#include "poems/PoemSearchPlan.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "data/ContentSearchIndex.h"
#include "data/ResourcesDbSqliteManager.h"

namespace poem_search_plan {
namespace {

namespace index = content_search_index;

bool hasWildcard(const std::string& text)
{
    return text.find_first_of("%_") != std::string::npos;
}

std::size_t characters(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return count;
}

void addUnique(std::vector<std::string>& tokens, std::vector<std::string> more)
{
    for (std::string& token : more)
        if (std::find(tokens.begin(), tokens.end(), token) == tokens.end()) tokens.push_back(std::move(token));
}

// A title or line box. The token of a one- or two-character text finds
// exactly the poems whose column holds it (LIKE's ASCII case included);
// the pairs of a longer one, or the pieces between the wildcards of a text
// holding % or _, may find more, which the condition on the row removes, as
// it does for a pair held in a bucket. A text of wildcards alone holds
// every row (%: the columns are never null) or every row holding as many
// characters as it has _, which the token of a filled column answers for
// one. A malformed text is left to the condition alone.
void addText(BoxPlan& plan, const std::string& column, const std::string& text, const PairTokens& pairs)
{
    if (text.empty()) return;
    const std::vector<std::string> names = index::charNames(text);
    const bool wellFormed = names.size() == characters(text);
    const auto blanks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '_'));
    const bool onlyWildcards = text.find_first_not_of("%_") == std::string::npos;
    if (onlyWildcards && blanks == 0) return;
    if (onlyWildcards) plan.tokens.push_back(std::string(index::tokenPrefix(column)) + index::kFilledToken);
    bool bucketed = false;
    const auto add = [&](std::vector<std::string> tokens) {
        bucketed = pairs.hold(tokens) || bucketed;
        addUnique(plan.tokens, std::move(tokens));
    };
    if (wellFormed && !hasWildcard(text)) add(index::textTokens(column, names));
    // The wildcards are single bytes, never inside a well-formed character.
    for (std::size_t start = 0; wellFormed && hasWildcard(text) && start <= text.size();) {
        const std::size_t end = std::min(text.find_first_of("%_", start), text.size());
        add(index::textTokens(column, index::charNames(text.substr(start, end - start))));
        start = end + 1;
    }
    const bool exact = (wellFormed && !hasWildcard(text) && names.size() <= 2) || (onlyWildcards && blanks == 1);
    if (exact && !bucketed) return;
    plan.conditions.push_back("s." + column + " like ?");
    plan.parameters.push_back("%" + text + "%");
}

// The stamp's poem count when the stamp is sound and valid, the index
// objects are the importer's own (triggers included) and the tables reach
// as far as the stamp and the recorded row counts say. Only steps of
// logarithmic cost: the triggers see every change to the tables, so their
// ends stand for their contents.
std::vector<long long> stampedRows(ResourcesDbSqliteManager& db)
{
    std::vector<std::string> parameters{std::to_string(index::kVersion), index::kRowsTableSql, index::kMarksTableSql};
    // The order by id is its table and the table's triggers, or the view of
    // ids without gaps (which has no triggers): the stamp's poem count is
    // then its last id. The view counts for the table and its triggers.
    std::vector<std::string> idOrderTable;
    for (const index::OrderTable& table : index::kOrderTables)
        (std::string_view(table.name) == index::kIdOrderTable ? idOrderTable : parameters)
            .push_back(index::orderTableSql(table));
    const std::string rows = index::kRowsTable;
    std::string extents =
        " and st.max_poem_id = (select coalesce(max(id), 0) from t_shici) and st.max_author_id = (select "
        "coalesce(max(id), 0) from t_author) and st.poem_rows = (select coalesce(max(pos), 0) from t_search_order_id)"
        " and (select count(*) from " +
        rows + ") = " + std::to_string(std::size(index::kFtsTables));
    for (const index::FtsTable& table : index::kFtsTables) {
        parameters.push_back(index::ftsTableSql(table));
        const std::string recorded = "(select row_count from " + rows + " where name = '" + table.name + "')";
        const std::string orderEnd =
            table.order ? std::string("(select coalesce(max(pos), 0) from ") + table.order + ")" : "st.poem_rows";
        extents += " and " + recorded + " = " + orderEnd;
    }
    for (const char* table : index::kWatchedTables)
        for (const char* change : index::kWatchedChanges)
            (std::string_view(table) == index::kIdOrderTable ? idOrderTable : parameters)
                .push_back(index::staleTriggerSql(table, change));
    const std::size_t objects = parameters.size() - 1 + idOrderTable.size();
    parameters.insert(parameters.end(), idOrderTable.begin(), idOrderTable.end());
    parameters.push_back(index::kIdOrderViewSql);
    std::string schema = "?2";
    for (std::size_t i = 3; i <= parameters.size(); ++i) schema += ", ?" + std::to_string(i);
    const std::string objectsFound = "(select sum(case when sql = ?" + std::to_string(parameters.size()) + " then " +
                                     std::to_string(idOrderTable.size()) +
                                     " else 1 end) from sqlite_master where sql in (" + schema + "))";
    const std::string state = index::kStateTable;
    return db.searchIntegers("select st.poem_rows from " + state +
                                 " st where st.version = ?1 and st.valid = 1 and (select count(*) from " + state +
                                 ") = 1" + extents + " and " + objectsFound + " = " + std::to_string(objects),
                             parameters);
}

// The number of rows an FTS5 table counts itself: the first varint of its
// totals record, which every insert and delete through the table updates,
// so that a row deleted through the table alone is seen. A table that never
// held a row has an empty record: no rows.
long long ftsRowCount(ResourcesDbSqliteManager& db, const index::FtsTable& table)
{
    const Rows rows =
        db.searchData(std::string("select hex(block) as block from ") + table.name + "_data where id = 1");
    if (rows.empty()) return -1;
    const std::string& hex = rows.front().at("block");
    if (hex.empty()) return 0;
    unsigned long long value = 0;
    for (std::size_t i = 0; i + 1 < hex.size() && i < 18; i += 2) {
        const auto byte = static_cast<unsigned>(std::stoul(hex.substr(i, 2), nullptr, 16));
        if (i == 16) return static_cast<long long>((value << 8) | byte);
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80)) return static_cast<long long>(value);
    }
    return -1;
}

std::string listOrder(const PoemModuleDescriptor& module)
{
    // Ties of d_filename in the id order that its index gives them.
    return module.orderByFileName ? " order by s.d_filename, s.id" : " order by s.id";
}

// Poem ids written into the text of one query at most: a list of many
// poems is tested a part at a time.
constexpr std::size_t kIdsPerQuery = 512;

// Up to this many authors are each read along their own poems; more are
// met along the list's order, each row's author tested.
constexpr std::size_t kSeekAuthors = 32;

// The authors whose name holds the text: their ids, or none when there are
// more than are read one by one.
std::optional<std::vector<long long>> fewAuthors(ResourcesDbSqliteManager& db, const std::string& pattern)
{
    std::vector<long long> authors = db.searchIntegers(
        "select id from t_author where d_name like ? limit " + std::to_string(kSeekAuthors + 1), {pattern});
    if (authors.size() > kSeekAuthors) return std::nullopt;
    return authors;
}

// Authors' poems that are more than this share of all poems are met along
// the recording order rather than sorted.
constexpr long long kWalkShare = 4;

// The ids of the poems of the authors whose name holds the text, in the
// list's order.
std::vector<long long> authorPoems(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                   const std::string& author)
{
    const SqlQuery query = authorPoemsQuery(module, author);
    if (!module.orderByFileName) {
        std::vector<long long> ids = db.searchIntegers(query.text, query.parameters);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // In recording order the authors' poems are sorted, unless they are a
    // good part of all poems: then they are met along the order table, each
    // row's author tested.
    for (const index::OrderTable& table : index::kOrderTables) {
        if (!table.byFileName) continue;
        // No poem has a recording: nothing to read.
        const std::vector<long long> recorded =
            db.searchIntegers(std::string("select coalesce(max(pos), 0) from ") + table.name, {});
        if (recorded.empty() || recorded.front() == 0) return {};
        // Counted in the author index alone, against every poem.
        const std::vector<long long> poems = db.searchIntegers(
            "select count(*) from t_author a cross join t_shici s on s.fk_author_id = a.id where a.d_name like ?",
            query.parameters);
        const std::vector<long long> all =
            db.searchIntegers("select coalesce(max(poem_rows), 0) from " + std::string(index::kStateTable), {});
        if (poems.empty() || all.empty() || poems.front() * kWalkShare < all.front()) continue;
        return db.searchIntegers(std::string("select o.id from ") + table.name +
                                     " o cross join t_shici s on s.id = o.id where +s.fk_author_id in (select id "
                                     "from t_author where d_name like ?) order by o.pos",
                                 query.parameters);
    }
    return db.searchIntegers(query.text + listOrder(module), query.parameters);
}

// Those of `ids` whose rows meet every condition, in the order given.
std::vector<long long> meeting(ResourcesDbSqliteManager& db, const std::vector<long long>& ids,
                               const std::vector<std::string>& conditions, const std::vector<std::string>& parameters)
{
    if (conditions.empty()) return ids;
    std::vector<long long> passed;
    for (std::size_t start = 0; start < ids.size() && !db.cutShort(); start += kIdsPerQuery) {
        // The ids are this program's own numbers, written into the query as such.
        std::string text = "select s.id from t_shici s where s.id in (";
        for (std::size_t i = start; i < std::min(start + kIdsPerQuery, ids.size()); ++i)
            text += (i > start ? ", " : "") + std::to_string(ids[i]);
        text += ")";
        for (const std::string& condition : conditions) text += " and " + condition;
        const std::vector<long long> part = db.searchIntegers(text, parameters);
        passed.insert(passed.end(), part.begin(), part.end());
    }
    std::sort(passed.begin(), passed.end());
    std::vector<long long> kept;
    for (const long long id : ids)
        if (std::binary_search(passed.begin(), passed.end(), id)) kept.push_back(id);
    return kept;
}

// Those of `ids` (ascending) that hold every token, walking the table's
// matches from the first id to the last beside them.
std::vector<long long> holdingAll(ResourcesDbSqliteManager& db, const std::vector<long long>& ids,
                                  const std::vector<std::string>& tokens)
{
    if (ids.empty() || tokens.empty()) return ids;
    const std::string table = index::kFtsTables[0].name;
    std::vector<long long> common;
    std::size_t at = 0;
    // The ids are this program's own numbers, written into the query as such.
    db.scanIntegers("select rowid from " + table + " where " + table + " match ? and rowid between " +
                        std::to_string(ids.front()) + " and " + std::to_string(ids.back()) + " order by rowid",
                    {index::allOf(tokens)}, [&](long long rowid) {
                        while (at < ids.size() && ids[at] < rowid) ++at;
                        if (at < ids.size() && ids[at] == rowid) common.push_back(rowid);
                    });
    return common;
}

// The fewest matches of any of the tokens, by the last marks of the dense
// ones; none when one of them has fewer than a mark's stride.
std::optional<long long> fewestMatches(ResourcesDbSqliteManager& db, const std::vector<std::string>& tokens)
{
    std::optional<long long> fewest;
    for (const std::string& token : tokens) {
        const std::vector<long long> last = db.searchIntegers(std::string("select coalesce(max(position), 0) from ") +
                                                                  index::kMarksTable + " where name = ? and token = ?",
                                                              {index::kFtsTables[0].name, token});
        if (last.empty() || last.front() == 0) return std::nullopt;
        fewest = std::min(fewest.value_or(last.front()), last.front());
    }
    return fewest;
}

// An author's poems are tested on their rows, rather than met along the
// tokens' matches, when the matches are more than this many times as many.
constexpr long long kRowTestRatio = 20;

// The list query's own conditions of the title and line boxes, tested on
// the rows as they stand.
void addBoxConditions(const PoemSearch& search, std::vector<std::string>& conditions,
                      std::vector<std::string>& parameters)
{
    for (const auto& [column, text] : {std::pair{"s.d_title", &search.title}, std::pair{"s.d_content", &search.line}}) {
        if (text->empty()) continue;
        conditions.push_back(std::string(column) + " like ?");
        parameters.push_back("%" + *text + "%");
    }
}

// The poems of an author box and how the other boxes are tested on them:
// along the tokens' matches, or on their rows (the list query's own
// conditions) when the matches are far more than the author's poems.
struct AuthorList {
    std::vector<long long> poems;  // ascending ids
    std::vector<std::string> tokens, conditions, parameters;

    AuthorList(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const BoxPlan& plan,
               const PoemSearch& search)
        : poems(authorPoems(db, module, plan.author)),
          tokens(plan.tokens),
          conditions(plan.conditions),
          parameters(plan.parameters)
    {
        const std::optional<long long> fewest = poems.empty() ? std::nullopt : fewestMatches(db, tokens);
        if (!fewest || *fewest <= kRowTestRatio * static_cast<long long>(poems.size())) return;
        tokens.clear();
        conditions.clear();
        parameters.clear();
        addBoxConditions(search, conditions, parameters);
    }

    // Those of `ids` (among the poems, in the list's order) in the list.
    std::vector<long long> kept(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                const std::vector<long long>& ids) const
    {
        std::vector<long long> ascending = ids;
        if (module.orderByFileName) std::sort(ascending.begin(), ascending.end());
        std::vector<long long> holding = holdingAll(db, ascending, tokens);
        if (module.orderByFileName) {
            std::vector<long long> inOrder;
            for (const long long id : ids)
                if (std::binary_search(holding.begin(), holding.end(), id)) inOrder.push_back(id);
            holding = std::move(inOrder);
        }
        return meeting(db, holding, conditions, parameters);
    }
};

// Author poems tested at a time when stepping from one of them.
constexpr std::size_t kStepChunk = 64;

// A poem's place in the list's order: its recording's name (in recording
// order) and its id.
struct Place {
    std::string fileName;
    long long id = 0;
    auto operator<=>(const Place&) const = default;
};

// The places of the poems of those authors (all whose name holds the
// pattern, for none) that come next after (or before) `from` in the list's
// order, or from that end of the list without one; at most `count`, nearest
// first. Each author's poems are read from where the step stands, so a step
// costs what it shows, however many poems the authors wrote.
std::vector<Place> authorPoemsBeside(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                     const std::optional<std::vector<long long>>& authors, const std::string& pattern,
                                     const std::optional<Place>& from, bool forward, std::size_t count)
{
    const bool byFile = module.orderByFileName;
    std::string where = module.onlyWithRecording ? " and s.d_filename <> ''" : "";
    std::vector<std::string> parameters;
    if (from) {
        // The ids are this program's own numbers, written into the query as such.
        const std::string beyond = forward ? " > " : " < ";
        where += byFile ? " and (s.d_filename, s.id)" + beyond + "(?, " + std::to_string(from->id) + ")"
                        : " and s.id" + beyond + std::to_string(from->id);
        if (byFile) parameters.push_back(from->fileName);
    }
    const std::string direction = forward ? "" : " desc";
    const std::string order = (byFile ? " order by s.d_filename" + direction + ", s.id" : " order by s.id") +
                              direction + " limit " + std::to_string(count);
    // In id order the author index alone answers.
    const std::string select =
        byFile ? "select s.id, s.d_filename from t_shici s where " : "select s.id from t_shici s where ";
    std::vector<Place> places;
    const auto add = [&](const Rows& rows) {
        for (const Row& row : rows)
            places.push_back(
                {byFile ? row.at("d_filename") : std::string(), std::strtoll(row.at("id").c_str(), nullptr, 10)});
    };
    if (!authors) {
        // The author is not the index's first column: the rows come in the
        // list's order, from where the step stands.
        parameters.push_back(pattern);
        add(db.searchData(
            select + "1" + where + " and +s.fk_author_id in (select id from t_author where d_name like ?)" + order,
            parameters));
        return places;
    }
    for (const long long id : *authors)
        add(db.searchData(select + "s.fk_author_id = " + std::to_string(id) + where + order, parameters));
    if (forward)
        std::sort(places.begin(), places.end());
    else
        std::sort(places.begin(), places.end(), std::greater<>());
    if (places.size() > count) places.resize(count);
    return places;
}

// The first poem of an author list after (or before) `from`, or from an
// end without one; an empty value when there is none that way, none when
// the time limit stopped the search.
std::optional<std::optional<long long>> listedBeside(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                                     const std::optional<std::vector<long long>>& authors,
                                                     const std::string& pattern,
                                                     const std::vector<std::string>& conditions,
                                                     const std::vector<std::string>& parameters,
                                                     std::optional<Place> from, bool forward)
{
    while (!db.cutShort()) {
        const std::vector<Place> beside = authorPoemsBeside(db, module, authors, pattern, from, forward, kStepChunk);
        std::vector<long long> ids;
        for (const Place& place : beside) ids.push_back(place.id);
        const std::vector<long long> found = meeting(db, ids, conditions, parameters);
        if (!found.empty()) return found.front();
        if (beside.size() < kStepChunk) break;
        from = beside.back();
    }
    if (db.cutShort()) return std::nullopt;
    return std::optional<long long>();
}

}  // namespace

bool indexesAgree(ResourcesDbSqliteManager& db)
{
    if (stampedRows(db).size() != 1) return false;
    for (const index::FtsTable& table : index::kFtsTables) {
        const std::vector<long long> recorded = db.searchIntegers(
            std::string("select row_count from ") + index::kRowsTable + " where name = ?", {table.name});
        if (recorded.size() != 1 || ftsRowCount(db, table) != recorded.front()) return false;
    }
    return true;
}

std::string orderTable(const PoemModuleDescriptor& module, const PoemSearch& search, bool indexed)
{
    if (!indexed) return {};
    // Boxes of % alone ask nothing of the rows.
    const BoxPlan plan = planBoxes(search);
    if (!plan.author.empty() || !plan.tokens.empty() || !plan.conditions.empty()) return {};
    for (const index::OrderTable& table : index::kOrderTables)
        if (table.byFileName == module.orderByFileName && table.byFileName == module.onlyWithRecording)
            return table.name;
    return {};
}

const index::FtsTable* keyTable(const PoemModuleDescriptor& module)
{
    // The table in the recording order holds the recorded poems only.
    if (module.orderByFileName != module.onlyWithRecording) return nullptr;
    return &index::kFtsTables[module.orderByFileName ? 1 : 0];
}

// Pair tokens looked up in one query at most.
constexpr std::size_t kPairsPerQuery = 500;

PairTokens::PairTokens(ResourcesDbSqliteManager& db, const std::vector<std::string>& tokens)
{
    std::vector<std::string> pairs;
    for (const std::string& token : tokens)
        if (index::pairPrefixLength(token) != std::string::npos) pairs.push_back(token);
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    if (pairs.empty()) return;
    // Whether the table holds each pair's own token, beside the number of
    // buckets, in one query for each part of the pairs (a result row has
    // at most 2000 columns).
    const std::string table = index::kFtsTables[0].name;
    long long buckets = 0;
    std::vector<std::string> own;
    for (std::size_t first = 0; first < pairs.size(); first += kPairsPerQuery) {
        const std::size_t count = std::min(kPairsPerQuery, pairs.size() - first);
        std::string text =
            std::string("select (select ") + index::kBucketsColumn + " from " + index::kStateTable + ") as buckets";
        std::vector<std::string> phrases;
        for (std::size_t i = 0; i < count; ++i) {
            text += ", exists (select 1 from " + table + " where " + table + " match ?" + std::to_string(i + 1) +
                    ") as p" + std::to_string(i);
            phrases.push_back(index::allOf({pairs[first + i]}));
        }
        const Rows found = db.searchData(text, phrases);
        if (found.size() != 1) return;
        const Row& row = found.front();
        buckets = std::strtoll(row.at("buckets").c_str(), nullptr, 10);
        for (std::size_t i = 0; i < count; ++i)
            if (row.at("p" + std::to_string(i)) == "1") own.push_back(pairs[first + i]);
    }
    buckets_ = buckets;
    own_ = std::move(own);
}

bool PairTokens::hold(std::vector<std::string>& tokens) const
{
    bool bucketed = false;
    for (std::string& token : tokens) {
        if (buckets_ <= 0 || index::pairPrefixLength(token) == std::string::npos ||
            std::binary_search(own_.begin(), own_.end(), token))
            continue;
        token = index::bucketToken(token, buckets_);
        bucketed = true;
    }
    return bucketed;
}

PairTokens heldPairTokens(ResourcesDbSqliteManager& db, const PoemSearch& search)
{
    return PairTokens(db, planBoxes(search).tokens);
}

BoxPlan planBoxes(const PoemSearch& search, const PairTokens& pairs)
{
    BoxPlan plan;
    addText(plan, "d_title", search.title, pairs);
    addText(plan, "d_content", search.line, pairs);
    // An author text with wildcards is tested on the rows of the other
    // boxes' tokens; alone, or with no token, its poems come from the author
    // index, which matches any text as the list query does.
    if (hasWildcard(search.author) && !plan.tokens.empty()) {
        plan.conditions.push_back("a.d_name like ?");
        plan.parameters.push_back("%" + search.author + "%");
    } else {
        plan.author = search.author;
    }
    return plan;
}

std::optional<TokenMatches> tokenMatches(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                         const PoemSearch& search, bool indexed)
{
    const index::FtsTable* table = indexed ? keyTable(module) : nullptr;
    if (!table) return std::nullopt;
    const auto exact = [](const BoxPlan& plan) {
        return !plan.tokens.empty() && plan.conditions.empty() && plan.author.empty();
    };
    // Pairs in buckets only ever add conditions: they are looked up for the
    // plans that have none.
    if (!exact(planBoxes(search))) return std::nullopt;
    const BoxPlan plan = planBoxes(search, heldPairTokens(db, search));
    if (!exact(plan)) return std::nullopt;
    return TokenMatches{table->name, index::allOf(plan.tokens), table->order ? table->order : "",
                        plan.tokens.size() == 1 ? plan.tokens.front() : ""};
}

std::optional<ConfirmedMatches> confirmedMatches(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                                 const PoemSearch& search, bool indexed)
{
    const index::FtsTable* table = indexed ? keyTable(module) : nullptr;
    if (!table) return std::nullopt;
    const BoxPlan shape = planBoxes(search);
    if (shape.tokens.empty() || !shape.author.empty()) return std::nullopt;
    BoxPlan plan = planBoxes(search, heldPairTokens(db, search));
    if (plan.tokens.size() < (plan.conditions.empty() ? 2u : 1u)) return std::nullopt;
    return ConfirmedMatches{table, std::move(plan)};
}

std::optional<std::vector<long long>> listIds(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                              const PoemSearch& search, bool indexed)
{
    const index::FtsTable* table = indexed ? keyTable(module) : nullptr;
    if (!table) return std::nullopt;
    const BoxPlan plan = planBoxes(search, heldPairTokens(db, search));
    if (!plan.author.empty()) {
        const AuthorList list(db, module, plan, search);
        return list.kept(db, module, list.poems);
    }
    if (plan.tokens.empty()) return std::nullopt;
    const SqlQuery query = matchedRowsQuery(*table, plan);
    return db.searchIntegers(query.text, query.parameters);
}

std::optional<poem_queries::PoemStep> authorStep(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                                 const PoemSearch& search, bool indexed, int position, bool forward,
                                                 long long id)
{
    if (!indexed || !keyTable(module) || position < 1 || (!forward && position == 1)) return std::nullopt;
    const BoxPlan plan = planBoxes(search);
    if (plan.author.empty()) return std::nullopt;
    const std::string pattern = "%" + plan.author + "%";
    // The few rows beside the step are tested with the list query's own
    // conditions.
    std::vector<std::string> conditions, parameters;
    addBoxConditions(search, conditions, parameters);
    const Rows own = db.searchData(
        "select s.d_filename from t_shici s cross join t_author a on a.id = s.fk_author_id where s.id = " +
            std::to_string(id) + " and a.d_name like ?" + (module.onlyWithRecording ? " and s.d_filename <> ''" : ""),
        {pattern});
    if (own.empty() || meeting(db, {id}, conditions, parameters).empty()) return std::nullopt;
    const Place from{module.orderByFileName ? own.front().at("d_filename") : std::string(), id};
    const std::optional<std::vector<long long>> authors = fewAuthors(db, pattern);
    const auto near = listedBeside(db, module, authors, pattern, conditions, parameters, from, forward);
    if (!near) return std::nullopt;
    if (*near) return poem_queries::PoemStep{forward ? position + 1 : position - 1, **near};
    if (!forward) return std::nullopt;
    // Past the last, round to the first.
    const auto first = listedBeside(db, module, authors, pattern, conditions, parameters, std::nullopt, true);
    if (!first || !*first) return std::nullopt;
    return poem_queries::PoemStep{1, **first};
}

SqlQuery walkQuery(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const PoemSearch& search)
{
    const index::FtsTable* table = keyTable(module);
    const BoxPlan plan = planBoxes(search, heldPairTokens(db, search));
    if (!table) return poem_queries::listQuery(module, search);
    if (const std::string whole = orderTable(module, search, true); !whole.empty())
        return {"select id from " + whole + " order by pos", {}};
    if (plan.author.empty() && !plan.tokens.empty()) return matchedRowsQuery(*table, plan);
    if (plan.author.empty()) return poem_queries::listQuery(module, search);
    SqlQuery query = authorPoemsQuery(module, plan.author);
    std::vector<std::string> conditions;
    addBoxConditions(search, conditions, query.parameters);
    for (const std::string& condition : conditions) query.text += " and " + condition;
    query.text += listOrder(module);
    return query;
}

SqlQuery authorPoemsQuery(const PoemModuleDescriptor& module, const std::string& author)
{
    return {std::string("select s.id from t_author a cross join t_shici s on s.fk_author_id = a.id where a.d_name "
                        "like ?") +
                (module.onlyWithRecording ? " and s.d_filename <> ''" : ""),
            {"%" + author + "%"}};
}

namespace {

// The join of the poems' authors, where a condition of the plan reads them.
std::string authorJoin(const BoxPlan& plan)
{
    const bool readsAuthor = std::any_of(plan.conditions.begin(), plan.conditions.end(),
                                         [](const std::string& condition) { return condition.starts_with("a."); });
    return readsAuthor ? " left join t_author a on s.fk_author_id = a.id" : "";
}

}  // namespace

SqlQuery matchedRowsQuery(const content_search_index::FtsTable& table, const BoxPlan& plan, const std::string& rowids,
                          bool descending, int limit)
{
    // The rows holding every token, in the list's order as the table gives
    // them, confirmed on their rows: no sort.
    const std::string name = table.name;
    SqlQuery query{"select s.id from " + name + " c", {index::allOf(plan.tokens)}};
    query.text += table.order ? std::string(" cross join ") + table.order +
                                    " o on o.pos = c.rowid cross join t_shici s on s.id = o.id"
                              : " cross join t_shici s on s.id = c.rowid";
    query.text += authorJoin(plan);
    query.text += " where c." + name + " match ?";
    for (const std::string& condition : plan.conditions) query.text += " and " + condition;
    if (!rowids.empty()) query.text += " and c.rowid " + rowids;
    query.text += descending ? " order by c.rowid desc" : " order by c.rowid";
    if (limit > 0) query.text += " limit " + std::to_string(limit);
    query.parameters.insert(query.parameters.end(), plan.parameters.begin(), plan.parameters.end());
    return query;
}

SqlQuery stretchQuery(const content_search_index::FtsTable& table, const BoxPlan& plan, std::optional<long long> after,
                      int matches)
{
    // Every match of the stretch gives a row, so that its last rowid is
    // known, with the poem's id where its row meets the conditions. The
    // conditions' parameters come first in the text, the tokens' last.
    const std::string name = table.name;
    // The rowids are the table's own numbers, written into the query as such.
    const std::string stretch = "(select rowid from " + name + " where " + name + " match ?" +
                                (after ? " and rowid > " + std::to_string(*after) : std::string()) +
                                " order by rowid limit " + std::to_string(matches) + ") c";
    if (plan.conditions.empty()) {
        // Nothing to test on the rows: the matches are the list.
        return {table.order ? "select c.rowid, o.id from " + stretch + " left join " + table.order +
                                  " o on o.pos = c.rowid order by c.rowid"
                            : "select c.rowid, c.rowid from " + stretch + " order by c.rowid",
                {index::allOf(plan.tokens)}};
    }
    SqlQuery query{"select c.rowid, case when s.id is not null", plan.parameters};
    for (const std::string& condition : plan.conditions) query.text += " and " + condition;
    query.text += " then s.id end from " + stretch;
    query.text += table.order ? std::string(" left join ") + table.order +
                                    " o on o.pos = c.rowid left join t_shici s on s.id = o.id"
                              : " left join t_shici s on s.id = c.rowid";
    query.text += authorJoin(plan);
    query.text += " order by c.rowid";
    query.parameters.push_back(index::allOf(plan.tokens));
    return query;
}

}  // namespace poem_search_plan
