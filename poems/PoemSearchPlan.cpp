#include "poems/PoemSearchPlan.h"

#include "data/ContentSearchIndex.h"
#include "data/ResourcesDbSqliteManager.h"

#include <string_view>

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

// One FTS phrase: the text's trigrams, or its character tokens.
std::string phrase(const std::string& text, bool trigram)
{
    if (!trigram) return "\"" + index::charTokens(text) + "\"";
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The match expressions for the trigram and the character table.
struct Matches {
    std::string trigram, chars;
    void add(const char* column, const std::string& text)
    {
        if (text.empty() || hasWildcard(text)) return;
        const bool trigramText = characters(text) >= 3;
        std::string& into = trigramText ? trigram : chars;
        into += (into.empty() ? "" : " AND ") + std::string(column) + " : " + phrase(text, trigramText);
    }
};

std::string candidates(const Matches& matches, std::vector<std::string>& parameters)
{
    std::vector<std::string> parts;
    const auto add = [&](const char* table, const std::string& match) {
        if (match.empty()) return;
        parts.push_back(std::string("select rowid as id from ") + table + " where " + table + " match ?");
        parameters.push_back(match);
    };
    add(index::kTrigramTable, matches.trigram);
    add(index::kCharTable, matches.chars);
    return parts.size() == 2 ? parts[0] + " intersect " + parts[1] : parts.empty() ? "" : parts[0];
}

// The plain query's conditions, the patterns bound in its order.
std::string conditions(const SqlQuery& plain)
{
    const std::size_t where = plain.text.find(" where ");
    const std::size_t order = plain.text.rfind(" order by ");
    if (where == std::string::npos) return "";
    return plain.text.substr(where, order - where);
}

std::string order(const PoemModuleDescriptor& module)
{
    // Ties of d_filename in the id order that its index gives them.
    return module.orderByFileName ? " order by s.d_filename, s.id" : " order by s.id";
}

}  // namespace

bool indexesAgree(ResourcesDbSqliteManager& db)
{
    std::vector<std::string> parameters{std::to_string(index::kVersion), index::trigramTableSql(),
                                        index::charTableSql()};
    for (const char* table : index::kWatchedTables)
        for (const char* change : index::kWatchedChanges) parameters.push_back(index::staleTriggerSql(table, change));
    const std::string state = index::kStateTable, trigram = index::kTrigramTable, chars = index::kCharTable;
    const std::string query =
        "select count(*) from " + state + " st where st.version = ?1 and st.valid = 1 and (select count(*) from " +
        state +
        ") = 1 and st.poem_rows = (select count(*) from t_shici) and st.max_poem_id = (select coalesce(max(id), "
        "0) from t_shici) and st.author_rows = (select count(*) from t_author) and st.max_author_id = (select "
        "coalesce(max(id), 0) from t_author) and (select count(*) from " +
        trigram + "_docsize) = st.poem_rows and (select count(*) from " + chars +
        "_docsize) = st.poem_rows and (select count(*) from sqlite_master where sql in (?2, ?3, ?4, ?5, ?6, ?7, "
        "?8, ?9)) = 8";
    const std::vector<long long> agree = db.searchIntegers(query, parameters);
    return agree.size() == 1 && agree.front() == 1;
}

SqlQuery idQuery(const PoemModuleDescriptor& module, const PoemSearch& search, bool indexed)
{
    SqlQuery plain = poem_queries::listQuery(module, search);
    if (!indexed) return plain;
    Matches matches;
    matches.add("d_title", search.title);
    matches.add("d_content", search.line);
    SqlQuery query;
    const std::string from = candidates(matches, query.parameters);
    const bool byAuthor = !search.author.empty() && !hasWildcard(search.author);
    if (from.empty() && !byAuthor) {
        // Nothing to narrow by: the whole list from the order index, or the
        // plain scan for texts with wildcards.
        if (!plain.parameters.empty()) return plain;
        query.text = "select s.id from t_shici s" +
                     (module.onlyWithRecording ? std::string(" where s.d_filename <> ''") : std::string()) +
                     order(module);
        return query;
    }
    // The cross joins keep the narrow side outside; the author condition of
    // the plain query drops poems without an author, so the inner join to
    // the authors loses none.
    if (!from.empty())
        query.text = "select s.id from (" + from +
                     ") c cross join t_shici s on s.id = c.id left join t_author a on s.fk_author_id = a.id";
    else
        query.text = "select s.id from t_author a cross join t_shici s on s.fk_author_id = a.id";
    query.text += conditions(plain) + order(module);
    query.parameters.insert(query.parameters.end(), plain.parameters.begin(), plain.parameters.end());
    return query;
}

}  // namespace poem_search_plan
