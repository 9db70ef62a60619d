// Today's path: five stops made from what the current child has done, the
// same all day. A poem to hear (the first of the recited poems' list the
// child has not heard to its end; the list holds the children's canon
// first), a poem to recite (the last heard to its end and not yet recited,
// else the first stop's), two characters to write (the next one not yet
// written, and the one most in need of practice, else the next new one)
// and the next pinyin card not yet seen. Each stop is done by the record
// its own screen keeps on the path's date.
#pragma once

#include <string>
#include <vector>

class LearnedRecords;
class ResourcesDbSqliteManager;

struct TodayStop {
    enum class Kind { Hear, Recite, Write, Pinyin };
    Kind kind = Kind::Hear;
    std::string item = {};    // as the module's item visit opens it ("" when there is none)
    std::string record = {};  // the item as the records name it
    std::string title = {};   // a poem's title
};

class TodayPlan {
public:
    static constexpr int kStops = 5;

    // The path of `date` from the child's records and the recited poems.
    static TodayPlan make(const std::string& date, const LearnedRecords& records, ResourcesDbSqliteManager& poems);
    // The stored form; a text that is not one gives none.
    std::string stored() const;
    static bool read(const std::string& text, TodayPlan& plan);

    bool done(const TodayStop& stop, const LearnedRecords& records) const;

    std::string date;
    std::vector<TodayStop> stops;
};
