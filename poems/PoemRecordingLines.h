// Where the lines of a recorded poem start, from the pauses the importer
// found in its recording (table t_recording_pauses). A recording speaks its
// lines one after the other, either alone or after the title and the author
// as the sample recordings do: its pauses then number one less than the
// lines, or one more. Any other count gives no times, so the player shows
// no spoken line rather than a wrong one.
#pragma once

#include "poems/PoemModuleDescriptor.h"

#include <vector>

class ResourcesDbSqliteManager;

namespace poem_recording_lines {

struct Pause {
    double start = 0, end = 0;
};

// The start of each of `lineCount` lines; empty when the pauses do not fit.
std::vector<double> lineStarts(const std::vector<Pause>& pauses, std::size_t lineCount);

// The same from the module's database; empty without the table or rows.
std::vector<double> readLineStarts(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, int id,
                                   std::size_t lineCount);

}  // namespace poem_recording_lines
