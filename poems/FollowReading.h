// Reading line by line (跟读): each line of the poem's sound is played, then
// a pause as long as the line for the child to say it back, and the pair is
// repeated the chosen number of times before the next line. The sound is
// one file with the time each line starts (a recording cut at its line
// times, or the built-in voice's speech); a line ends where the next one
// starts, the last one just before the sound ends, so the sound never runs
// out while it is being followed.
#pragma once

#include <vector>

namespace follow_reading {

inline constexpr int kMinRepeats = 1, kMaxRepeats = 3;

struct Phase {
    int line = 0;
    bool speaking = false;  // the line's sound, or the pause after it
    double from = 0;        // where the line's sound starts
    double seconds = 0;
};

// The phases of the whole reading; none when the times are not in order or
// do not fit in `end`. `repeats` is kept to 1..3.
std::vector<Phase> phases(const std::vector<double>& lineStarts, double end, int repeats);

// The next choice of repeats after `repeats`: 1, 2, 3, then 1 again.
int nextRepeats(int repeats);

}  // namespace follow_reading
