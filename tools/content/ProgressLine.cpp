/*
 * Writes a running count of an import to a stream, at a pace kept by a steady clock. update()
 * drops calls that come too soon after the last line it printed, while finish() skips that check;
 * both go through print().
 */
#include "tools/content/ProgressLine.h"

#include <unistd.h>

namespace versolark::content {

ProgressLine::ProgressLine(std::FILE* out, std::chrono::milliseconds interval)
    : out_(out), interval_(interval), terminal_(isatty(fileno(out)) == 1)
{
}

double ProgressLine::seconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void ProgressLine::update(const ImportCounts& counts)
{
    const auto now = std::chrono::steady_clock::now();
    // printed_ starts equal to start_, so nothing appears during the first interval.
    if (now - printed_ < interval_) return;
    printed_ = now;
    print(counts, false);
}

void ProgressLine::finish(const ImportCounts& counts)
{
    print(counts, true);
}

void ProgressLine::print(const ImportCounts& counts, bool last)
{
    const double elapsed = seconds();
    // A poem counts once when read and once more when written: 300 read and 100 written after 2 s
    // show 200 poems/s.
    const double rate = elapsed > 0 ? static_cast<double>(counts.poems + counts.written) / elapsed : 0;
    std::fprintf(out_, "%s%zu/%zu files read, %zu poems, %zu written, %.0f poems/s", terminal_ ? "\r" : "",
                 counts.filesRead, counts.fileCount, counts.poems, counts.written, rate);
    // On a terminal the line is cleared to its end, as the rate may get shorter.
    std::fputs(terminal_ ? (last ? "\x1b[K\n" : "\x1b[K") : "\n", out_);
    std::fflush(out_);
}

}  // namespace versolark::content
