// Where next and previous go in a list of n poems from the remembered
// 1-based position p: wrap-around at both ends, and a position outside the
// list goes to the first poem (next) or the last (previous). An empty list
// has nowhere to go.
#pragma once

#include <optional>

namespace poem_navigation {

std::optional<int> nextPosition(int position, int count);
std::optional<int> previousPosition(int position, int count);

}  // namespace poem_navigation
