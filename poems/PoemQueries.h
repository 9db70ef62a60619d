// The two queries of the poem modules: the list query (poems matching the
// non-empty search texts, typed text always bound as parameters) and the
// poem query (every column of one poem and its author).
#pragma once

#include "data/Row.h"
#include "poems/PoemModuleDescriptor.h"
#include "poems/PoemSettings.h"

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

// The poem of that id; empty texts when the database does not open or the
// poem is not there.
PoemRecord loadPoem(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, int id);

}  // namespace poem_queries
