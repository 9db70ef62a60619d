#pragma once

#include <string>

#include "tools/content/JsonRecord.h"

namespace versolark::content {

// One poem of the public chinese-poetry collection, whatever its layout.
struct PublicPoem {
    std::string title;
    std::string author;   // empty: the poem has no author
    std::string content;  // verses joined by "#"
    std::string dynasty;
    long long popularity = -1;  // summed search hits from the rank files; -1 without a rank
    std::string contentPinyin;  // the verses' "spells" where the record gives them, joined by "#"
};

// One entry of an author file of the public collection.
struct PublicAuthor {
    std::string name;
    std::string biography;
};

// The title of a poem whose record has an empty one.
inline constexpr const char* kUntitled = "无题";

// Reads a poem by the keys it has: "title", else "rhythmic" (the ci); "paragraphs",
// else "content" (the Book of Songs, the Chu ci), else "para" (Nalan Xingde);
// "author" when there is one, a dynasty in brackets before the name moved to
// the dynasty; "dynasty" where given (the Yuan qu), its romanised names
// written in Chinese. Empty verses are taken from the title after its tune
// ("尾・<verse>"); an empty title becomes kUntitled; "spells" where given
// (the Thousand Character Classic), unless malformed. Other keys ("chapter",
// "section", "id", ...) are not imported. Throws ContentError naming the
// field that is missing, empty or of a wrong type.
PublicPoem readPublicPoem(const JsonRecord& record);

// Reads "name" and the biography from "description", else "desc", else
// "short_description".
PublicAuthor readPublicAuthor(const JsonRecord& record);

}  // namespace versolark::content
