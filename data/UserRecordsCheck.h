// Tells whether an open user records database can keep drawings: SQLite
// finds no damage in it, and each of the drawing tables it holds is a table
// with every column the inserts fill, "id" its integer key (further columns
// and tables, of a later version, are kept; a missing table is fine: the
// practice screens create it). A table of the drawings' stars laid out
// otherwise is dropped and made anew, alone.
#pragma once

#include "data/DrawingTable.h"

struct sqlite3;

namespace user_records {

// SQLITE_OK, or the code of what is wrong (SQLITE_CORRUPT for damage or an
// unfit table; SQLITE_BUSY and the like when the file could not be read now).
int check(sqlite3* db, DrawingTables tables);

}  // namespace user_records
