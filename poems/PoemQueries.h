// The two queries of the poem modules: the list query (poems matching the
// non-empty search texts, typed text always bound as parameters) and the
// poem query (every column of one poem and its author).
#pragma once

#include "data/Row.h"
#include "poems/PoemModuleDescriptor.h"
#include "poems/PoemSettings.h"

#include <optional>
#include <string>
#include <vector>

class ResourcesDbSqliteManager;

struct SqlQuery {
    std::string text;
    std::vector<std::string> parameters;
};

// The texts of a poem that the player shows or plays.
struct PoemRecord {
    std::string fileName, title, titlePinyin, author, authorPinyin, content, contentPinyin, translation, notes,
        appreciation, biography;
};

namespace poem_queries {

SqlQuery listQuery(const PoemModuleDescriptor& module, const PoemSearch& search);

// Opens the module's database, runs the list query, closes it; no rows when
// the database does not open.
Rows searchList(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const PoemSearch& search);

// The ids of the list query's poems in its order, through the search
// indexes where the database has sound ones; none when it does not open.
std::vector<long long> listIds(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                               const PoemSearch& search);

// The list query's rows ("id", "d_title", "d_name") of these poems, in the
// order given; a poem no longer there gives a row holding only its id.
Rows listRows(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const std::vector<long long>& ids);

// The number of poems of the list query, and the id at a 1-based position,
// without reading the list itself.
int listCount(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const PoemSearch& search);
std::optional<long long> listIdAt(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                  const PoemSearch& search, int position);

// The poem of that id; empty texts when the database does not open or the
// poem is not there.
PoemRecord loadPoem(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, int id);

}  // namespace poem_queries
