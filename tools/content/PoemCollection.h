#pragma once

#include <string>
#include <vector>

namespace versolark::content {

// One row of t_author.
struct Author {
    int id = 0;
    std::string name;
    std::string namePinyin;
    std::string dynasty;
    std::string biography;
};

// One row of t_shici. `content` and `contentPinyin` hold the verses joined by "#";
// `fileName` is the recording's base name, empty when the poem has none;
// `authorId` 0 is a poem without author, which has no t_author row.
struct Poem {
    int id = 0;
    std::string title;
    std::string titlePinyin;
    int authorId = 0;
    std::string content;
    std::string contentPinyin;
    std::string translation;
    std::string notes;
    std::string appreciation;
    std::string fileName;
    bool variant = false;  // another text of a poem listed before it (shown as 异文)
};

// Everything one content database holds.
struct PoemCollection {
    std::vector<Author> authors;
    std::vector<Poem> poems;
};

}  // namespace versolark::content
