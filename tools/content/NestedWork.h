// The children's classics of the public collection's package (mengxue) are
// one object a file: a work with its title and author and, for the longer
// ones, chapters or anthologies of poems nested under "content". This turns
// such a work into the flat poem records the other files hold.
#pragma once

#include <nlohmann/json.hpp>

namespace versolark::content {

// An array of {"title", "author", "paragraphs"} records, one for every
// object that holds verses ("paragraphs"; a poem of parts holds the parts
// there, each with its "subchapter" and verses), in the work's order. A record's
// title is its own when it names its author (a poem of an anthology), else
// the titles above it and its own chapter joined by "·"; its author is its
// own or the nearest one above it; its "spells" (pinyin) are kept beside its
// verses. Other keys than the work's structure (abstract, preface, tags, ...)
// are left out.
nlohmann::json flattenWork(const nlohmann::json& work);

}  // namespace versolark::content
