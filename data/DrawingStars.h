// The stars a character drawing earned, kept in the user records database
// "user_record.db3" beside the drawing records, in a table of their own:
// t_stars_game301(record_id integer primary key, stars integer), keyed by
// the id of the drawing's row in t_font_game301 (whose table stays as it
// is). A drawing saved without finishing the character has no row there;
// a deleted drawing's stars go in the same transaction as its row. Each
// call opens, runs its statements and closes; values are bound.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct sqlite3;

class DrawingStars {
public:
    static constexpr int kMaxStars = 3;

    // The database lives in the folder of the one using the app (Files::getUserPath).
    DrawingStars();
    // The database lives in `directory` (ending in a separator).
    explicit DrawingStars(std::string directory);

    // Gives the newest drawing record of the file at `filePath` its stars
    // (1 to 3); false when nothing was written.
    bool store(const std::string& filePath, int stars);
    // The stars of each record id asked for that has some (1 to 3); ids
    // without, and values out of range, are left out.
    std::map<std::int64_t, int> starsOf(const std::vector<std::int64_t>& recordIds) const;
    // Removes the stars of the record `recordId` on the records' own
    // connection `db` (within the transaction that deletes its row); true
    // when it has none left, also when there is no table of stars.
    static bool forget(sqlite3* db, std::int64_t recordId);

private:
    std::string directory_;
};
