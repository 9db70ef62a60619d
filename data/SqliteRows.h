// Runs SQL on an open connection and collects the rows, shared by the two
// database access classes.
#pragma once

#include "data/Row.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace sqlite_rows {

// Runs every statement of `sql` in turn, binding `parameters` as text to the
// placeholders of the first one. A failing statement ends the run; the rows
// delivered before it are kept. A null connection gives no rows.
Rows collect(sqlite3* db, const std::string& sql, const std::vector<std::string>& parameters = {});

// The first column of every row of one statement, as integers (text read as
// its leading digits), for results too long to hold as rows. A failure keeps
// the values delivered before it.
std::vector<long long> collectIntegers(sqlite3* db, const std::string& sql, const std::vector<std::string>& parameters);
// The same values handed one by one to `visit`, none kept.
void scanIntegers(sqlite3* db, const std::string& sql, const std::vector<std::string>& parameters,
                  const std::function<void(long long)>& visit);

// The first column of every row of one statement as an integer and the
// second as bytes (a blob, or text), handed one by one to `visit`, the bytes
// valid only during the call.
void scanBlobs(sqlite3* db, const std::string& sql, const std::vector<std::string>& parameters,
               const std::function<void(long long, const unsigned char*, std::size_t)>& visit);

}  // namespace sqlite_rows
