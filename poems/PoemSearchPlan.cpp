#include "poems/PoemSearchPlan.h"

#include <algorithm>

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

// The FTS query of a text: the one token of a one- or two-character text,
// or every pair of a longer one (each once), all of which its rows hold.
std::string phrase(const std::vector<std::string>& names)
{
    if (names.size() <= 2) return "\"" + index::shortTextToken(names, 0, names.size()) + "\"";
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        std::string pair = index::shortTextToken(names, i, 2);
        if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(std::move(pair));
    }
    std::string query;
    for (const std::string& pair : pairs) query += (query.empty() ? "\"" : " \"") + pair + "\"";
    return query;
}

std::string orderOf(const index::FtsTable& table)
{
    return table.order ? table.order : "";
}

const index::FtsTable& tableFor(const std::string& column, const std::string& order)
{
    for (const index::FtsTable& table : index::kFtsTables)
        if (column == table.column && orderOf(table) == order) return table;
    return index::kFtsTables[0];
}

// The query being put together: candidate poems from the FTS tables, and
// the conditions still to be tested on their rows.
struct Plan {
    std::vector<std::string> candidates, conditions;
    std::vector<std::string> candidateParameters, conditionParameters;
    std::vector<std::string> candidateTables;
    // The token of each candidate text of one or two characters; empty for a longer one.
    std::vector<std::string> candidateTokens;
    // The order table whose positions the character tables' rowids are to
    // be; empty for poem ids.
    std::string order;

    void like(const std::string& column, const std::string& text)
    {
        conditions.push_back(column + " like ?");
        conditionParameters.push_back("%" + text + "%");
    }
    // A title or line text: narrowed by its FTS table. The token of a one-
    // or two-character text finds exactly the poems whose column holds it
    // (LIKE's ASCII case included); the pairs of a longer one may find more,
    // which the condition removes.
    void text(const std::string& column, const std::string& text)
    {
        if (text.empty()) return;
        // A malformed text is left to the condition alone.
        const std::vector<std::string> names = index::charNames(text);
        if (hasWildcard(text) || names.size() != characters(text)) return like("s." + column, text);
        const bool narrowedOnly = names.size() >= 3;
        const std::string table = tableFor(column, narrowedOnly ? "" : order).name;
        candidates.push_back("select rowid as id from " + table + " where " + table + " match ?");
        candidateParameters.push_back(phrase(names));
        candidateTables.push_back(table);
        candidateTokens.push_back(narrowedOnly ? "" : index::shortTextToken(names, 0, names.size()));
        if (narrowedOnly) like("s." + column, text);
    }
};

// The stamp's poem count when the stamp is sound and valid, the index
// objects are the importer's own (triggers included) and the tables reach
// as far as the stamp and the recorded row counts say. Only steps of
// logarithmic cost: the triggers see every change to the tables, so their
// ends stand for their contents.
std::vector<long long> stampedRows(ResourcesDbSqliteManager& db)
{
    std::vector<std::string> parameters{std::to_string(index::kVersion), index::kIdIndexSql, index::kRowsTableSql,
                                        index::kMarksTableSql};
    for (const index::OrderTable& table : index::kOrderTables) parameters.push_back(index::orderTableSql(table));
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
        extents += std::string(" and (select coalesce(max(id), 0) from ") + table.name +
                   "_docsize) = " + (table.order ? orderEnd : std::string("st.max_poem_id")) + " and " + recorded +
                   " = " + orderEnd;
    }
    for (const char* table : index::kWatchedTables)
        for (const char* change : index::kWatchedChanges) parameters.push_back(index::staleTriggerSql(table, change));
    std::string schema = "?2";
    for (std::size_t i = 3; i <= parameters.size(); ++i) schema += ", ?" + std::to_string(i);
    const std::string state = index::kStateTable;
    return db.searchIntegers("select st.poem_rows from " + state +
                                 " st where st.version = ?1 and st.valid = 1 and (select count(*) from " + state +
                                 ") = 1" + extents + " and (select count(*) from sqlite_master where sql in (" +
                                 schema + ")) = " + std::to_string(parameters.size() - 1),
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

std::string order(const PoemModuleDescriptor& module)
{
    // Ties of d_filename in the id order that its index gives them.
    return module.orderByFileName ? " order by s.d_filename, s.id" : " order by s.id";
}

std::string joined(const std::vector<std::string>& parts, const std::string& glue)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? glue : "") + parts[i];
    return text;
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
    if (!indexed || !search.author.empty() || !search.title.empty() || !search.line.empty()) return {};
    for (const index::OrderTable& table : index::kOrderTables)
        if (table.byFileName == module.orderByFileName && table.byFileName == module.onlyWithRecording)
            return table.name;
    return {};
}

std::optional<SqlQuery> exactCandidates(const PoemModuleDescriptor& module, const PoemSearch& search, bool indexed)
{
    // In id order the candidates come out of the tables already in place.
    if (!indexed || !module.orderByFileName || !search.author.empty() || orderTable(module, {}, indexed).empty())
        return std::nullopt;
    Plan plan;
    plan.text("d_title", search.title);
    plan.text("d_content", search.line);
    if (plan.candidates.empty() || !plan.conditions.empty()) return std::nullopt;
    return SqlQuery{joined(plan.candidates, " intersect "), plan.candidateParameters};
}

std::optional<TokenMatches> tokenMatches(const PoemModuleDescriptor& module, const PoemSearch& search, bool indexed)
{
    const std::string order = orderTable(module, {}, indexed);
    if (order.empty() || !search.author.empty()) return std::nullopt;
    Plan plan;
    // A list by id is every poem in id order: the poem ids are in place.
    if (module.orderByFileName) plan.order = order;
    plan.text("d_title", search.title);
    plan.text("d_content", search.line);
    // Candidates of a longer text are only narrowed, so they leave a condition.
    if (plan.candidates.size() != 1 || !plan.conditions.empty()) return std::nullopt;
    return TokenMatches{plan.candidateTables.front(), plan.candidateParameters.front(), plan.order,
                        plan.candidateTokens.front()};
}

SqlQuery idQuery(const PoemModuleDescriptor& module, const PoemSearch& search, bool indexed)
{
    SqlQuery plain = poem_queries::listQuery(module, search);
    if (!indexed) return plain;
    Plan plan;
    if (module.onlyWithRecording) plan.conditions.push_back("s.d_filename <> ''");
    const bool byAuthor = !search.author.empty();
    if (byAuthor) plan.like("a.d_name", search.author);
    plan.text("d_title", search.title);
    plan.text("d_content", search.line);

    SqlQuery query;
    query.parameters = plan.candidateParameters;
    const std::string where = plan.conditions.empty() ? "" : " where " + joined(plan.conditions, " and ");
    if (!plan.candidates.empty()) {
        const std::string candidates = joined(plan.candidates, " intersect ");
        const bool onlyFixed = plan.conditions.size() == (module.onlyWithRecording ? 1u : 0u);
        if (onlyFixed) {
            // Every text was answered exactly by the character tables: what
            // is left, the recording name, is in the id index.
            query.text = "select c.id from (" + candidates + ") c";
            query.text += module.orderByFileName || module.onlyWithRecording
                              ? " cross join t_shici s indexed by i_search_id on s.id = c.id" + where + order(module)
                              : std::string(" order by c.id");
        } else {
            // The cross join keeps the few candidates outside.
            query.text = "select s.id from (" + candidates +
                         ") c cross join t_shici s on s.id = c.id left join t_author a on s.fk_author_id = a.id" +
                         where + order(module);
        }
    } else if (byAuthor && !hasWildcard(search.author)) {
        // The author condition drops poems without an author, so the inner
        // join from the matching authors loses none.
        query.text =
            "select s.id from t_author a cross join t_shici s on s.fk_author_id = a.id" + where + order(module);
    } else if (!plain.parameters.empty()) {
        // Only texts with wildcards: nothing narrows them.
        return plain;
    } else {
        query.text = "select s.id from t_shici s" + where + order(module);
        if (!module.orderByFileName) query.text = "select s.id from t_shici s indexed by i_search_id order by s.id";
    }
    query.parameters.insert(query.parameters.end(), plan.conditionParameters.begin(), plan.conditionParameters.end());
    return query;
}

}  // namespace poem_search_plan
