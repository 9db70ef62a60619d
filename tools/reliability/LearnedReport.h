// What a killed run reported as learned, line by line: the app writes a
// `learned` event only after the row is in the child's "t_learned", so
// every row reported must still be there after a kill. The reporter hears
// the app's events in the child process, follows the current child from
// the `profile` events and writes one line per `learned` event; the
// parent reads the lines back with parse().
#pragma once

#include "engine/core/EventLog.h"
#include "tools/reliability/ChildRun.h"

#include <compare>
#include <optional>
#include <string>

namespace reliability {

struct LearnedRow {
    int child = 1;
    std::string kind, module, item;
    auto operator<=>(const LearnedRow&) const = default;
};

class LearnedReporter {
public:
    explicit LearnedReporter(ProgressWriter& writer) : writer_(writer) {}
    void operator()(const lark::EventLog::Entry& entry);

    static std::string line(const LearnedRow& row);
    // A reported row, or nothing for any other line.
    static std::optional<LearnedRow> parse(const std::string& line);

private:
    ProgressWriter& writer_;
    int child_ = 1;
};

}  // namespace reliability
