// How the list query finds its poems fast: over the search indexes the
// importer builds (data/ContentSearchIndex.h), when their stamp shows they
// still agree with the tables, the title and line boxes become tokens that
// every poem of the list holds (exactly for one or two characters, narrowed
// by the pairs for more, or by the pieces between wildcards), which one
// character table finds at once in the list's order; the author box comes
// from the author index. Every condition of the plain list query that the
// tokens do not answer exactly is still applied to the candidates, so the
// indexes can only make the answer faster, never different. Otherwise the
// plain list query runs as it stands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/ContentSearchIndex.h"
#include "poems/PoemModuleDescriptor.h"
#include "poems/PoemQueries.h"
#include "poems/PoemSettings.h"

class ResourcesDbSqliteManager;

namespace poem_search_plan {

// Whether the open database has search indexes that agree with its tables.
bool indexesAgree(ResourcesDbSqliteManager& db);

// The order table that holds the list by position: for a search without
// texts (or with boxes of % alone) over sound indexes; empty otherwise.
std::string orderTable(const PoemModuleDescriptor& module, const PoemSearch& search, bool indexed);

// The character table whose rowids are in the module's list order; none for
// a module whose order no table keeps.
const content_search_index::FtsTable* keyTable(const PoemModuleDescriptor& module);

// What the indexes make of a search's boxes.
struct BoxPlan {
    // Every poem of the list holds all of them in the character tables.
    std::vector<std::string> tokens;
    // Conditions of the list query still to be tested on the rows (s. the
    // poem, a. its author), and their parameters in order.
    std::vector<std::string> conditions, parameters;
    // An author text whose poems the author index gives; empty for none.
    std::string author;
};
// The tokens the character tables hold pair tokens under: a pair's own
// where they hold it, else its bucket's (data/ContentSearchIndex.h), which
// rows without the pair share.
class PairTokens {
public:
    // Every pair taken for its own token.
    PairTokens() = default;
    // The pair tokens among `tokens`, looked up in one query (for up to
    // 500 of them) over sound indexes of the open `db`.
    PairTokens(ResourcesDbSqliteManager& db, const std::vector<std::string>& tokens);

    // Puts each pair token of `tokens` as the tables hold it; true when one
    // of them is then a bucket's, so that holding the tokens no longer
    // shows that a row holds the text.
    bool hold(std::vector<std::string>& tokens) const;

private:
    long long buckets_ = 0;
    std::vector<std::string> own_;  // sorted: the pair tokens the tables hold
};

// The pair tokens of a search's title and line boxes, looked up.
PairTokens heldPairTokens(ResourcesDbSqliteManager& db, const PoemSearch& search);

// With `pairs`, a box whose pair the tables hold in a bucket is confirmed
// on the rows; without, the plan takes every pair for its own token: the
// same tokens for the other pairs and the same boxes giving tokens, and
// conditions only where the plan with `pairs` has them too.
BoxPlan planBoxes(const PoemSearch& search, const PairTokens& pairs = {});

// For a search that one character table answers exactly (title and line
// texts of one or two characters each, or of wildcards holding one _;
// nothing else): the table in the module's order and the tokens, whose
// matching rowids in ascending order are the list. None otherwise.
std::optional<TokenMatches> tokenMatches(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                         const PoemSearch& search, bool indexed);

// For a search whose list is the rows of the module's character table
// holding the plan's tokens that meet the plan's conditions (no author box;
// boxes holding a wildcard, or longer texts), or holding several tokens
// (boxes filled together): the table and the plan, read a stretch at a time.
// None for any other.
struct ConfirmedMatches {
    const content_search_index::FtsTable* table;
    BoxPlan plan;
};
std::optional<ConfirmedMatches> confirmedMatches(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                                 const PoemSearch& search, bool indexed);

// For any other search with a text over sound indexes: the list's poem
// ids in order, from the rows holding the tokens and the author's poems,
// the remaining conditions tested on their rows. None where the indexes do
// not help (no token and no author), for the plain list query.
std::optional<std::vector<long long>> listIds(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                              const PoemSearch& search, bool indexed);

// For the list of a search with an author box, the player's step from
// poem `id` at `position`: the poem after it (round to the first past the
// last) or before it, found among the authors' poems beside it. None where
// that does not answer: another list, `id` not in it, or previous from the
// first (round to the last, whose position is the list's length).
std::optional<poem_queries::PoemStep> authorStep(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                                 const PoemSearch& search, bool indexed, int position, bool forward,
                                                 long long id);

// One query of the list's ids in order, for walking a long list beside
// another; over sound indexes.
SqlQuery walkQuery(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, const PoemSearch& search);

// The queries listIds runs: the poems of the authors whose name holds the
// text, and the rows of a table holding the plan's tokens that meet its
// conditions, in the table's order; of those, the rows whose rowid meets
// `rowids` (such as "> 10"), from the last when `descending`, at most
// `limit` (none for 0).
SqlQuery authorPoemsQuery(const PoemModuleDescriptor& module, const std::string& author);
SqlQuery matchedRowsQuery(const content_search_index::FtsTable& table, const BoxPlan& plan,
                          const std::string& rowids = {}, bool descending = false, int limit = 0);

// One stretch of those rows: the next `matches` rows holding the tokens
// after rowid `after` (from the first without one), each giving its rowid
// and, where its row meets the conditions, the poem's id (else null).
SqlQuery stretchQuery(const content_search_index::FtsTable& table, const BoxPlan& plan, std::optional<long long> after,
                      int matches);

}  // namespace poem_search_plan
