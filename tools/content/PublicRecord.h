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
};

// One entry of an author file of the public collection.
struct PublicAuthor {
    std::string name;
    std::string biography;
};

// Reads a poem by the keys it has: "title", else "rhythmic" (the ci); "paragraphs",
// else "content" (the Book of Songs, the Chu ci); "author" when there is one;
// "dynasty" where given (the Yuan qu), its romanised names written in Chinese.
// Other keys ("chapter", "section", "id", ...) are not imported. Throws
// ContentError naming the field that is missing, empty or of a wrong type.
PublicPoem readPublicPoem(const JsonRecord& record);

// Reads "name" and the biography from "description", else "desc", else
// "short_description".
PublicAuthor readPublicAuthor(const JsonRecord& record);

}  // namespace versolark::content
