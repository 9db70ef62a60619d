// Tells whether a content database file in the writable directory can serve
// the poem screens: SQLite reads every page of it without finding damage,
// and it holds the tables and columns the list and search queries read.
// Used by the loading screen's copy thread to replace a damaged copy.
#pragma once

#include <string>

namespace content_db {

bool isSound(const std::string& path);

}  // namespace content_db
