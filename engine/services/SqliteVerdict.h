// The answer of SQLite's own checks (PRAGMA quick_check, integrity_check):
// one row "ok" when nothing is wrong, rows describing damage otherwise.
#pragma once

struct sqlite3;

namespace lark::sqlite_verdict {

// Runs `pragma` (e.g. "PRAGMA quick_check(1);") on `db`: SQLITE_OK when its
// first row reads "ok", SQLITE_CORRUPT when it reads anything else, or the
// SQLite code that kept the check from answering.
int of(sqlite3* db, const char* pragma);

}  // namespace lark::sqlite_verdict
