#include "poems/PoemQueries.h"

#include "data/ResourcesDbSqliteManager.h"
#include "poems/PoemSearchPlan.h"

#include <cstdlib>
#include <unordered_map>

namespace poem_queries {
namespace {

std::string column(const Row& row, const char* name)
{
    const auto found = row.find(name);
    return found == row.end() ? std::string() : found->second;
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

// The id query of the search, chosen on the open database.
SqlQuery openIdQuery(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const PoemSearch& search)
{
    return poem_search_plan::idQuery(module, search, poem_search_plan::indexesAgree(db));
}

std::vector<long long> listIds(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                               const PoemSearch& search)
{
    if (!db.openSqliteDatebase(std::string(module.dbFile))) return {};
    const SqlQuery query = openIdQuery(db, module, search);
    std::vector<long long> ids = db.searchIntegers(query.text, query.parameters);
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
    db.closeDataBase();
    std::unordered_map<long long, const Row*> byId;
    for (const Row& row : found) byId.try_emplace(std::strtoll(row.at("id").c_str(), nullptr, 10), &row);
    for (const long long id : ids) {
        const auto it = byId.find(id);
        rows.push_back(it != byId.end() ? *it->second
                                        : Row{{"id", std::to_string(id)}, {"d_title", ""}, {"d_name", ""}});
    }
    return rows;
}

int listCount(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const PoemSearch& search)
{
    if (!db.openSqliteDatebase(std::string(module.dbFile))) return 0;
    const SqlQuery query = openIdQuery(db, module, search);
    const std::vector<long long> count =
        db.searchIntegers("select count(*) from (" + query.text + ")", query.parameters);
    db.closeDataBase();
    return count.empty() ? 0 : static_cast<int>(count.front());
}

std::optional<long long> listIdAt(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                  const PoemSearch& search, int position)
{
    if (position < 1 || !db.openSqliteDatebase(std::string(module.dbFile))) return std::nullopt;
    const SqlQuery query = openIdQuery(db, module, search);
    const std::vector<long long> id =
        db.searchIntegers(query.text + " limit 1 offset " + std::to_string(position - 1), query.parameters);
    db.closeDataBase();
    if (id.empty()) return std::nullopt;
    return id.front();
}

PoemRecord loadPoem(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, int id)
{
    if (!db.openSqliteDatebase(std::string(module.dbFile))) return {};
    const Rows rows = db.searchData(
        "select * from t_shici s left join t_author a on s.fk_author_id = a.id where s.id =" + std::to_string(id));
    db.closeDataBase();
    if (rows.empty()) return {};
    const Row& row = rows.front();
    return {column(row, "d_filename"), column(row, "d_title"),   column(row, "d_title_py"),   column(row, "d_name"),
            column(row, "d_name_py"),  column(row, "d_content"), column(row, "d_content_py"), column(row, "d_yiwen"),
            column(row, "d_zhushi"),   column(row, "d_shangxi"), column(row, "d_jianjie")};
}

}  // namespace poem_queries
