// The two queries of the poem modules: the list query (poems matching the
// non-empty search texts, typed text always bound as parameters) and the
// poem query (every column of one poem and its author).
#pragma once

#include "data/Row.h"
#include "poems/PoemModuleDescriptor.h"
#include "poems/PoemSettings.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ResourcesDbSqliteManager;

struct SqlQuery {
    std::string text;
    std::vector<std::string> parameters;
};

// The poems of one FTS table holding every token of a phrase, by rowid:
// the poem id, or the poem's position in `positionsIn` when that order
// table is named. `token` is the phrase's token when it is one, whose marks
// along the matches the table of marks holds when it is dense; empty for
// several.
struct TokenMatches {
    std::string table, phrase, positionsIn, token;
};

// The texts of a poem that the player shows or plays.
struct PoemRecord {
    std::string fileName, title, titlePinyin, author, authorPinyin, content, contentPinyin, translation, notes,
        appreciation, biography;
    bool variant = false;  // another text of a poem listed before it: shown as 异文 beside the title
};

namespace poem_queries {

SqlQuery listQuery(const PoemModuleDescriptor& module, const PoemSearch& search);

// Opens the module's database, runs the list query, closes it; no rows when
// the database does not open.
Rows searchList(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const PoemSearch& search);

// A result of the list query: its length, and its ids in order when they
// are held (searches); a whole list is read by position from its order
// table instead, however long it is, and a list that is one character
// table's matches from that table in rowid order, a stretch at a time.
struct PoemList {
    int count = 0;
    // False when a query was stopped at the time limit: `count` and the ids
    // are only the part found by then.
    bool complete = true;
    std::vector<long long> ids;
    std::string orderTable;
    std::optional<TokenMatches> matches;
    // Of `matches`: positions already read and their rowids, from which the
    // next stretch is read on instead of from an end of the list.
    mutable std::map<int, long long> known;
    // Of a list of matches confirmed on their rows (a box holding a
    // wildcard, or a longer text) that is still being read, a stretch at a
    // time (readOn): its search, and the rowid of the last match read.
    // `complete` stays false while it is read.
    PoemSearch search;
    std::optional<long long> readFrom;
    // The time spent reading it so far: reading stops at the query budget.
    std::chrono::steady_clock::duration readTime{};
};

// The list query's result through the search indexes where the database
// has sound ones; empty when it does not open.
PoemList openList(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const PoemSearch& search);

// Reads on a list that is still being read (`readFrom`): the next
// stretches of its matches tested on their rows, the ids found added. At the end, or
// once the reading has taken the query budget (the list then stays
// incomplete), it stops. False when there is nothing more to read.
bool readOn(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, PoemList& list);

// The ids at the 1-based positions first .. first + count - 1 of the list,
// fewer at its end.
std::vector<long long> listIdsAt(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const PoemList& list,
                                 int first, int count);

// The list query's rows ("id", "d_title", "d_name") of these poems, in the
// order given; a poem no longer there gives a row holding only its id.
Rows listRows(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const std::vector<long long>& ids);

// One step of the player through the list: the position it moves to and
// the poem there.
struct PoemStep {
    int position = 0;
    long long id = 0;
};

// The step after (or before) `position`, wrapping at the ends as the player
// walks the list; found from the list's length and that one poem, without
// reading the list. Given the id of the poem at `position`, a list of
// matches is stepped from it, reading no more than the neighbour. None for
// an empty list.
std::optional<PoemStep> stepFrom(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                 const PoemSearch& search, int position, bool forward,
                                 std::optional<long long> currentId = std::nullopt);

// The poem of that id; empty texts when the database does not open or the
// poem is not there.
PoemRecord loadPoem(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, int id);

}  // namespace poem_queries
