#pragma once

#include <filesystem>
#include <vector>

#include "tools/content/PoemCollection.h"

namespace versolark::content {

// Reads this project's poem sources (see content/poems/README.md): an authors
// file shared by both collections and one poems file per collection.
std::vector<Author> readAuthors(const std::filesystem::path& file);

// The poems of `poemsFile` with the authors they name, authors sorted by id.
PoemCollection readCollection(const std::vector<Author>& authors, const std::filesystem::path& poemsFile);

// Recording names become file names: lower-case letters, digits and '_' only.
bool isSafeRecordingName(const std::string& name);

}  // namespace versolark::content
