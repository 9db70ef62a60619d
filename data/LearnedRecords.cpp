/*
 * Logs happenings as rows of one SQLite table and answers questions about them with grouped
 * queries. Writers open a connection that first creates the table or moves a differently laid out
 * one aside; readers open read-only and give an empty or zero result when the query cannot be
 * prepared. Use time is summed into one row per date, and old dates are later condensed to a
 * single row each. Dates are compared as text, so they must be in a form whose text order is date
 * order.
 */
#include "data/LearnedRecords.h"

#include "data/SqliteHandles.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/LocalDate.h"

#include <sqlite3.h>

#include <charconv>

namespace {

constexpr const char* kFileName = "user_record.db3";
constexpr const char* kCreate =
    "create table if not exists t_learned(id integer primary key autoincrement,kind text,module text,item text,"
    "local_date text,seconds integer,stars integer,helped integer)";
constexpr const char* kColumns[] = {"id", "kind", "module", "item", "local_date", "seconds", "stars", "helped"};

using sqlite_handles::Statement;

// Compares column names and their order, not their types. Counting goes on past the last expected
// name, so a table with a ninth column fails the final count, as does one with fewer.
bool laidOutAsOurs(sqlite3* db)
{
    Statement columns(db, "select name from pragma_table_info('t_learned') order by cid");
    std::size_t column = 0;
    bool same = true;
    while (columns.row()) {
        same = same && column < std::size(kColumns) && columns.textAt(0) == kColumns[column];
        ++column;
    }
    return columns && same && column == std::size(kColumns);
}

// A t_learned laid out otherwise (an older or a foreign table) is renamed
// aside, never dropped, and a new one made.
bool prepareTable(const sqlite_handles::Connection& db)
{
    if (!db.exec(kCreate)) return false;
    if (laidOutAsOurs(db.get())) return true;
    // The rename fails while a name is taken, so the next number is tried: with t_learned_aside_1
    // present, the old table becomes t_learned_aside_2. Creating again is needed because the first
    // create did nothing while the old table held the name.
    for (int n = 1; n < 1000; ++n) {
        const std::string rename = "alter table t_learned rename to t_learned_aside_" + std::to_string(n);
        if (db.exec(rename.c_str())) return db.exec(kCreate) && laidOutAsOurs(db.get());
    }
    return false;
}

// The child's records, for reading, or for writing with t_learned ready.
class Connection : public sqlite_handles::Connection {
public:
    Connection(const std::string& path, bool write)
        : sqlite_handles::Connection(path, write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY)
    {
        // Closed when the table cannot be made ready, so that no writer goes on to use a table of
        // another layout.
        if (get() && write && !prepareTable(*this)) close();
    }
};

// A card number from the item text; 0 when it is none.
int cardNumber(const std::string& item)
{
    // The whole text must be the number: "12" gives 12, while "12a", an empty text and a value too
    // large for an int give 0. A negative number comes through and is left to the caller to
    // reject.
    int number = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), number);
    return error == std::errc() && end == item.data() + item.size() ? number : 0;
}

}  // namespace

LearnedRecords::LearnedRecords() : LearnedRecords(lark::Engine::current().files().getUserPath()) {}

LearnedRecords::LearnedRecords(std::string directory) : directory_(std::move(directory)) {}

std::string LearnedRecords::path() const
{
    return directory_ + kFileName;
}

bool LearnedRecords::record(const Happening& happening)
{
    const Connection db(path(), true);
    Statement insert(db.get(),
                     "insert into t_learned(kind,module,item,local_date,seconds,stars,helped) values(?,?,?,?,?,?,?)");
    if (!insert) return false;
    insert.text(1, happening.kind).text(2, happening.module).text(3, happening.item).text(4, happening.date);
    insert.number(5, happening.seconds).number(6, happening.stars).number(7, happening.helped);
    return insert.done();
}

bool LearnedRecords::addUse(const std::string& date, int seconds)
{
    const Connection db(path(), true);
    // Takes the write lock before the update, so no other connection can add a row for the date
    // between the update and the insert below.
    if (!db.exec("begin immediate")) return false;
    // One row takes it, even where a damaged file holds more for the date.
    Statement update(db.get(),
                     "update t_learned set seconds=seconds+? where id="
                     "(select min(id) from t_learned where kind='minutes' and local_date=?)");
    bool stored = update && update.number(1, seconds).text(2, date).done();
    // With no row for the date, min(id) is null and the update succeeds without changing anything;
    // this is the date's first use and needs a row. The count must be read before another
    // statement changes it.
    if (stored && sqlite3_changes(db.get()) == 0) {
        Statement insert(db.get(),
                         "insert into t_learned(kind,module,item,local_date,seconds,stars,helped) "
                         "values('minutes','','',?,?,0,0)");
        stored = insert && insert.text(1, date).number(2, seconds).done();
    }
    // A rollback that succeeds also returns true, so the result needs `stored` as well.
    return db.exec(stored ? "commit" : "rollback") && stored;
}

// Two steps in one transaction: add a summary row per old date, then delete what it sums up.
// Module and item are not carried over, so holds, itemsOf and practiceOf no longer find the folded
// happenings.
bool LearnedRecords::foldBefore(const std::string& today)
{
    const auto day = lark::local_date::dayNumber(today);
    if (!day) return false;
    const std::string oldest = lark::local_date::dateOfDay(*day - kKeptDays);
    const Connection db(path(), true);
    if (!db.exec("begin immediate")) return false;
    // An earlier "day" row adds its own count, "minutes" adds none and any other row adds 1: 600
    // seconds of use, one poem and two characters become seconds 600, stars 3. If one more poem
    // turns up for that date, the next fold gives 4. The having clause passes over a date that is
    // already a single "day" row, so repeating the fold changes nothing. total() yields a float,
    // hence the bounds and the cast back to an integer.
    Statement fold(db.get(),
                   "insert into t_learned(kind,module,item,local_date,seconds,stars,helped) "
                   "select 'day','','',local_date,"
                   "cast(max(0,min(?,total(case when kind in ('minutes','day') then seconds else 0 end))) as integer),"
                   "cast(max(0,min(2147483647,total(case when kind='day' then stars when kind='minutes' then 0 "
                   "else 1 end))) as integer),0 "
                   "from t_learned where local_date<? group by local_date "
                   "having count(*)>1 or max(kind)<>'day'");
    // Relies on autoincrement: the row just inserted has the highest id of its date, so it stays
    // and an earlier "day" row goes with the rest.
    Statement drop(db.get(),
                   "delete from t_learned where local_date<? and id not in "
                   "(select max(id) from t_learned where local_date<? and kind='day' group by local_date)");
    // The delete runs only after the fold is done; otherwise old rows would go without a summary.
    const bool folded = fold && fold.number(1, kSecondsPerDay).text(2, oldest).done() && drop &&
                        drop.text(1, oldest).text(2, oldest).done();
    return db.exec(folded ? "commit" : "rollback") && folded;
}

std::map<std::string, int> LearnedRecords::usePerDay(const std::string& from, const std::string& to) const
{
    std::map<std::string, int> days;
    const Connection db(path(), false);
    // Adding "minutes" and "day" rows together keeps a date's use the same before and after
    // folding. A sum of 90000 seconds reads as 86400.
    Statement query(db.get(),
                    "select local_date,max(0,min(?,total(seconds))) from t_learned where kind in ('minutes','day') and "
                    "local_date between ? and ? group by local_date");
    if (!query) return days;
    query.number(1, kSecondsPerDay).text(2, from).text(3, to);
    while (query.row()) days[query.textAt(0)] = query.intAt(1);
    return days;
}

int LearnedRecords::useOn(const std::string& date) const
{
    const auto days = usePerDay(date, date);
    const auto found = days.find(date);
    return found == days.end() ? 0 : found->second;
}

// Newest means last inserted, by id: a row recorded late for an earlier date still comes first.
std::vector<LearnedRecords::Row> LearnedRecords::latest(const std::string& kind, int count) const
{
    std::vector<Row> rows;
    const Connection db(path(), false);
    Statement query(db.get(),
                    "select id,kind,module,item,local_date,seconds,stars,helped from t_learned where kind=? "
                    "order by id desc limit ?");
    if (!query) return rows;
    query.text(1, kind).number(2, count);
    while (query.row())
        rows.push_back({query.int64At(0),
                        {query.textAt(1), query.textAt(2), query.textAt(3), query.textAt(4), query.intAt(5),
                         query.intAt(6), query.intAt(7)}});
    return rows;
}

bool LearnedRecords::holds(const std::string& kind, const std::string& module, const std::string& item,
                           const std::string& date, int stars) const
{
    const Connection db(path(), false);
    Statement query(db.get(),
                    "select 1 from t_learned where kind=? and (?='' or module=?) and item=? and local_date=? "
                    "and stars>=? limit 1");
    if (!query) return false;
    // The module is bound twice, once for the test that it is empty and once for the comparison.
    query.text(1, kind).text(2, module).text(3, module).text(4, item).text(5, date).number(6, stars);
    return query.row();
}

std::set<std::string> LearnedRecords::itemsOf(const std::string& kind, const std::string& module) const
{
    std::set<std::string> items;
    const Connection db(path(), false);
    Statement query(db.get(), "select distinct item from t_learned where kind=? and module=?");
    if (!query) return items;
    query.text(1, kind).text(2, module);
    while (query.row()) items.insert(query.textAt(0));
    return items;
}

std::map<int, LearnedRecords::Practice> LearnedRecords::practiceOf(const std::string& module) const
{
    std::map<int, Practice> cards;
    const Connection db(path(), false);
    // Writings with stars 1, 3, 2 and helped 2, 0, 1 give best stars 3, helped 3 and times 3.
    Statement query(db.get(),
                    "select item,max(stars),sum(helped),count(*) from t_learned where kind='written' and module=? "
                    "group by item");
    if (!query) return cards;
    query.text(1, module);
    while (query.row()) {
        const int card = cardNumber(query.textAt(0));
        if (card > 0) cards[card] = {query.intAt(1), query.intAt(2), query.intAt(3)};
    }
    return cards;
}
