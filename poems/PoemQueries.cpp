#include "poems/PoemQueries.h"

#include "data/ResourcesDbSqliteManager.h"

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
