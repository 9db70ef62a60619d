// Float frame times drift by a few ulps when summed; comparisons of
// accumulated time against a duration allow this much, so that an action
// of 1 s at 0.025 s frames ends on frame 40, not 41.
#pragma once

namespace lark {

constexpr float kTimeEpsilon = 1e-4f;

}  // namespace lark
