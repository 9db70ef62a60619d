// What each step of the recitation practice hides of a poem's lines. Step 1
// shows the whole text; step 2 hides every second Han character of each
// line (the 2nd, 4th, ...); step 3 keeps only the first Han character of
// each line; step 4 hides every Han character. A "line" here is a run of
// Han characters: the count starts again after each punctuation mark, so
// 床前明月光，疑是地上霜 keeps 床 and 疑 at step 3. Punctuation and other
// characters always stay, so the shape of the poem stays readable.
#pragma once

#include "data/PinyinAlignment.h"

#include <vector>

namespace recitation_mask {

inline constexpr int kFirstStep = 1, kLastStep = 4;

// A step outside 1..4 is taken as the nearest one.
int clampStep(int step);

// For each cell of `line`, whether `step` hides it.
std::vector<bool> hiddenCells(const std::vector<pinyin_alignment::RubyCell>& line, int step);

}  // namespace recitation_mask
