/*
 * Turns the start times of lines into a list of timed phases, and steps the repeat count round its
 * permitted range.
 */
#include "poems/FollowReading.h"

#include <algorithm>

namespace follow_reading {
namespace {

// The last line stops this much before the sound's end, ahead of its end handler.
constexpr double kEndMargin = 0.05;

}  // namespace

std::vector<Phase> phases(const std::vector<double>& lineStarts, double end, int repeats)
{
    repeats = std::clamp(repeats, kMinRepeats, kMaxRepeats);
    std::vector<Phase> out;
    for (std::size_t i = 0; i < lineStarts.size(); ++i) {
        const double from = lineStarts[i];
        const double to = i + 1 < lineStarts.size() ? lineStarts[i + 1] : end - kEndMargin;
        // One bad time voids the whole list, so the starts have to rise strictly.
        if (from < 0 || to <= from) return {};
        const int line = static_cast<int>(i);
        for (int r = 0; r < repeats; ++r) {
            out.push_back({line, true, from, to - from});
            out.push_back({line, false, from, to - from});
        }
    }
    return out;
}

int nextRepeats(int repeats)
{
    return repeats >= kMaxRepeats || repeats < kMinRepeats ? kMinRepeats : repeats + 1;
}

}  // namespace follow_reading
