#pragma once

#include <chrono>
#include <cstdio>

#include "tools/content/ChinesePoetryReader.h"

namespace versolark::content {

// The progress line of a long import on standard error: files read, poems
// kept, poems written, poems per second (read and written). At most one line per `interval`; on a terminal each
// line overwrites the last.
class ProgressLine {
public:
    ProgressLine(std::FILE* out, std::chrono::milliseconds interval);

    void update(const ImportCounts& counts);
    // Prints the last line whatever the time, and ends it.
    void finish(const ImportCounts& counts);

    double seconds() const;

private:
    void print(const ImportCounts& counts, bool last);

    std::FILE* out_;
    std::chrono::milliseconds interval_;
    bool terminal_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point printed_ = start_;
};

}  // namespace versolark::content
