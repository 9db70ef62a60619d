/*
 * Turns the pauses stored for one poem's recording into a start time for each of its lines.
 * readLineStarts reads the pauses in order of their start and hands them to lineStarts, which fits
 * them to the line count or gives nothing.
 */
#include "poems/PoemRecordingLines.h"

#include "data/ResourcesDbSqliteManager.h"

#include <cstdlib>
#include <string>

namespace poem_recording_lines {

namespace {

// A poem has no more lines than this worth reading the pauses of.
constexpr std::size_t kMaxLines = 10000;

}  // namespace

std::vector<double> lineStarts(const std::vector<Pause>& pauses, std::size_t lineCount)
{
    std::vector<double> starts;
    if (lineCount == 0) return starts;
    // Line one starts the recording: 3 lines with pauses ending at 4 and 8 give 0, 4, 8.
    if (pauses.size() + 1 == lineCount) {
        starts.push_back(0);
        for (const Pause& pause : pauses) starts.push_back(pause.end);
    } else if (pauses.size() == lineCount + 1) {
        // The first pause, between title and author, is skipped: pauses ending at 2, 4 and 9 give
        // two lines starting at 4 and 9.
        for (std::size_t i = 1; i < pauses.size(); ++i) starts.push_back(pauses[i].end);
    } else {
        return starts;
    }
    // Starts must strictly rise; one equal or earlier start discards them all.
    for (std::size_t i = 1; i < starts.size(); ++i)
        if (!(starts[i] > starts[i - 1])) return {};
    return starts;
}

std::vector<double> readLineStarts(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module, int id,
                                   std::size_t lineCount)
{
    if (lineCount > kMaxLines || !db.openSqliteDatebase(std::string(module.dbFile))) return {};
    // The limit is one above the largest count that can fit, kMaxLines + 1, so a cut-off reading
    // still fails to match.
    const Rows rows =
        db.searchData("select d_start, d_end from t_recording_pauses where fk_shici_id = ? order by d_start limit " +
                          std::to_string(kMaxLines + 2),
                      {std::to_string(id)});
    db.closeDataBase();
    std::vector<Pause> pauses;
    for (const Row& row : rows) {
        const auto start = row.find("d_start"), end = row.find("d_end");
        if (start == row.end() || end == row.end()) return {};
        pauses.push_back({std::strtod(start->second.c_str(), nullptr), std::strtod(end->second.c_str(), nullptr)});
    }
    return lineStarts(pauses, lineCount);
}

}  // namespace poem_recording_lines
