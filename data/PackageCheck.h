// The packaged content databases are checked once per package: SQLite's
// quick_check reads every page, the poem tables the lists read are there
// and the poems' pinyin codes and readings are well-formed
// (data/PoemPinyin.h). A package that passes gets a stamp in the data folder
// ("<name>.checked") naming its size, modification time and inode, so later
// launches know it in a few reads; one that fails gets none, and is checked
// again at the next launch.
#pragma once

#include <optional>
#include <string>

namespace content_db {

// What the stamp of the packaged file at `packaged` says now; none when it
// cannot be read.
std::optional<std::string> stampOf(const std::string& packaged);

// Whether the data folder's stamp for `name` describes `packaged` as it is.
bool checkedBefore(const std::string& dataDir, const std::string& name, const std::string& packaged);

// The full check, as long as the file (run off the main thread).
bool isSound(const std::string& packaged);

// Writes the stamp of a package that passed; false when it cannot be written.
bool recordSound(const std::string& dataDir, const std::string& name, const std::string& packaged);

}  // namespace content_db
