// What a child did, kept in the table t_learned of the child's records
// database "user_record.db3": one row per happening, (id, kind, module,
// item, local_date, seconds, stars, helped). Kinds: "heard" (a poem to its
// end), "recited", "written" (a character: stars, strokes drawn for the
// child), "pinyin" (a card seen, a practice saved), "minutes" (one row per
// date: the seconds of use that day) and "day" (older days folded: seconds
// of use, and in `stars` how many happenings were folded). A poem's item
// is its title, author and first line joined by tabs, which a new import
// keeps; a character's is its card number. Rows older than two years are
// folded into one "day" row per date. Each call opens, runs its statements
// and closes; values are bound, and each write is one transaction.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class LearnedRecords {
public:
    static constexpr int kKeptDays = 730;
    static constexpr int kSecondsPerDay = 86400;

    struct Happening {
        std::string kind, module, item, date = {};
        int seconds = 0, stars = 0, helped = 0;
    };
    struct Row {
        std::int64_t id = 0;
        Happening happening;
    };

    // The database lives in the folder of the one using the app (Files::getUserPath).
    LearnedRecords();
    // The database lives in `directory` (ending in a separator).
    explicit LearnedRecords(std::string directory);

    bool record(const Happening& happening);
    // Adds `seconds` of use to `date`'s "minutes" row.
    bool addUse(const std::string& date, int seconds);
    // Rows dated before `today` minus kKeptDays become one "day" row per
    // date (its use bounded as usePerDay reads it, whatever the rows held).
    bool foldBefore(const std::string& today);

    // Seconds of use of each date from `from` to `to` (inclusive) that has
    // some, 0 to a day's seconds whatever a damaged file holds.
    std::map<std::string, int> usePerDay(const std::string& from, const std::string& to) const;
    int useOn(const std::string& date) const;
    // Up to `count` rows of `kind`, newest first.
    std::vector<Row> latest(const std::string& kind, int count) const;
    // Whether a row of `kind` names `item` on `date` with at least `stars`
    // stars; of `module` only unless that is empty.
    bool holds(const std::string& kind, const std::string& module, const std::string& item, const std::string& date,
               int stars = 0) const;
    // The items of `kind` and `module` that any row names.
    std::set<std::string> itemsOf(const std::string& kind, const std::string& module) const;
    // For each character card written (module `module`): the best stars and
    // the strokes drawn for the child over all its writings.
    struct Practice {
        int bestStars = 0, helped = 0, times = 0;
    };
    std::map<int, Practice> practiceOf(const std::string& module) const;

private:
    std::string path() const;
    std::string directory_;
};
