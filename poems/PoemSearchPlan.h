// How the list query finds its poems fast: over the search indexes the
// importer builds (data/ContentSearchIndex.h), when their stamp shows they
// still agree with the tables, the texts narrow the candidates through the
// FTS tables of character and pair tokens (exactly for one or two
// characters, narrowed by the pairs for more) or the author index, and every condition of the plain list
// query is still applied to the candidates, so the indexes can only make
// the answer faster, never different. Otherwise, and for a text holding %
// or _, the plain list query runs as it stands.
#pragma once

#include <optional>
#include <string>

#include "poems/PoemModuleDescriptor.h"
#include "poems/PoemQueries.h"
#include "poems/PoemSettings.h"

class ResourcesDbSqliteManager;

namespace poem_search_plan {

// Whether the open database has search indexes that agree with its tables.
bool indexesAgree(ResourcesDbSqliteManager& db);

// The order table that holds the list by position: for a search without
// texts over sound indexes; empty otherwise.
std::string orderTable(const PoemModuleDescriptor& module, const PoemSearch& search, bool indexed);

// For a search that the character tables answer exactly (only one- and
// two-character title and line texts), in a module listed by recording
// name:
// the query of its poem ids in id order, to be put in the list's order by
// walking the order table. None otherwise.
std::optional<SqlQuery> exactCandidates(const PoemModuleDescriptor& module, const PoemSearch& search, bool indexed);

// For a search that one character table answers exactly (one one- or
// two-character title or line text): the table of the module's order and
// the phrase, whose matching rowids in ascending order are the list. None
// otherwise.
std::optional<TokenMatches> tokenMatches(const PoemModuleDescriptor& module, const PoemSearch& search, bool indexed);

// The poem ids of the list query, in its order: over the indexes when
// `indexed`, else the plain list query itself (its first column is the id).
SqlQuery idQuery(const PoemModuleDescriptor& module, const PoemSearch& search, bool indexed);

}  // namespace poem_search_plan
