// Tells whether a content database file in the writable directory can serve
// the poem screens. The full check: SQLite reads every page of it without
// finding damage, and it holds the tables and columns the list and search
// queries read. Its cost grows with the file, so a copy carries a stamp
// written when it was copied or last fully checked; while the stamp still
// describes both the packaged file and the copy (sizes, SQLite headers, the
// copy's modification time and inode), the copy is as it was then, found in
// constant time. Used by the loading screen's copy thread to replace a
// damaged copy.
#pragma once

#include <optional>
#include <string>

namespace content_db {

bool isSound(const std::string& path);

// Where the stamp of the copy at `copy` lives.
std::string stampPath(const std::string& copy);

// The stamp that describes the packaged file and the copy as they are now;
// none when either cannot be read.
std::optional<std::string> stampFor(const std::string& packaged, const std::string& copy);

// Whether the copy's stamp (read up to a small bound) is the one they would
// get now: a few reads, whatever their size.
bool stampAgrees(const std::string& packaged, const std::string& copy);

}  // namespace content_db
