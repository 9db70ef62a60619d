// Tells whether a content database copy in the writable directory (made
// where the folder takes no link to the packaged file) can serve the poem
// screens. The full check: SQLite reads every page of it without finding
// damage, and it holds the tables and columns the list and search queries
// read. Its cost grows with the file, so a copy carries a stamp written
// when it was copied or last fully checked; while the stamp still describes
// both the packaged file and the copy (sizes, modification times, inodes,
// SQLite headers), the copy is as it was then, found in constant time.
#pragma once

#include <optional>
#include <string>

namespace content_db {

bool isSound(const std::string& path);

// Whether the two files have the same size and SQLite header: a copy that
// does not cannot be of the packaged file.
bool sameSizeAndHeader(const std::string& packaged, const std::string& copy);

// Where the stamp of the copy at `copy` lives.
std::string stampPath(const std::string& copy);

// The stamp that describes the packaged file and the copy as they are now;
// none when either cannot be read.
std::optional<std::string> stampFor(const std::string& packaged, const std::string& copy);

// Whether the copy's stamp (read up to a small bound) is the one they would
// get now: a few reads, whatever their size.
bool stampAgrees(const std::string& packaged, const std::string& copy);

// Whether the copy's stamp was written for another packaged file than the
// one there now (another size, SQLite header, modification time or inode):
// the copy is of an earlier package.
bool stampNamesAnotherPackagedFile(const std::string& packaged, const std::string& copy);

}  // namespace content_db
