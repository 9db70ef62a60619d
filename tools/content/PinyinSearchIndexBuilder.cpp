#include "tools/content/PinyinSearchIndexBuilder.h"

#include <string>
#include <string_view>

#include "data/PinyinSearchIndex.h"
#include "tools/content/ContentError.h"

namespace versolark::content {
namespace {

namespace index = pinyin_search_index;

void exec(sqlite3* db, const std::string& sql)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw ContentError(std::string("pinyin search index: ") + sqlite3_errmsg(db));
}

using Form = std::string (*)(const std::vector<std::vector<std::string>>&, bool);

// pinyin_<form>(pinyin, initials): what the tables hold of a pinyin text.
template <Form form>
void formFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const std::string_view pinyin =
        text ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(values[0]))) : std::string_view();
    const std::string result = form(index::phrases(pinyin), sqlite3_value_int(values[1]) != 0);
    sqlite3_result_text(context, result.data(), static_cast<int>(result.size()), SQLITE_TRANSIENT);
}

void addFunction(sqlite3* db, const char* name, void (*function)(sqlite3_context*, int, sqlite3_value**))
{
    if (sqlite3_create_function(db, name, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, function, nullptr, nullptr) !=
        SQLITE_OK)
        throw ContentError(std::string("pinyin search index: ") + sqlite3_errmsg(db));
}

}  // namespace

void buildPinyinSearchIndex(sqlite3* db)
{
    addFunction(db, "pinyin_singles", &formFunction<&index::singles>);
    addFunction(db, "pinyin_pairs", &formFunction<&index::pairs>);
    addFunction(db, "pinyin_framed", &formFunction<&index::framed>);
    for (const index::FtsTable& table : index::kFtsTables) {
        exec(db, index::ftsTableSql(table));
        const std::string initials = table.initials ? "1" : "0";
        exec(db, std::string("INSERT INTO ") + table.name + " (rowid, one, two) SELECT id, pinyin_singles(" +
                     table.column + ", " + initials + "), pinyin_pairs(" + table.column + ", " + initials +
                     ") FROM t_shici");
    }
    exec(db, index::authorTableSql());
    exec(db, std::string("INSERT INTO ") + index::kAuthorTable +
                 " SELECT id, pinyin_framed(d_name_py, 0), pinyin_framed(d_name_py, 1) FROM t_author");
    exec(db, index::stateTableSql());
    exec(db, std::string("INSERT INTO ") + index::kStateTable + " VALUES (" + std::to_string(index::kVersion) +
                 ", (SELECT count(*) FROM t_shici))");
}

}  // namespace versolark::content
