// Writes a small content database with the poem schema into a real SQLite
// file, for tests of the poem queries and screens.
#pragma once

#include <string>
#include <vector>

struct FixturePoem {
    int id = 0;
    std::string title;
    int authorId = 0;  // 0: no author row
    std::string fileName;
    std::string content;
    std::string translation, notes, appreciation;
    std::string titlePinyin = "py", contentPinyin = "py";
    bool variant = false;  // listed in t_variant
};

struct FixtureAuthor {
    int id = 0;
    std::string name;
    std::string biography;
};

// Creates (or replaces) the database file at `path`.
void writePoemDb(const std::string& path, const std::vector<FixtureAuthor>& authors,
                 const std::vector<FixturePoem>& poems);
