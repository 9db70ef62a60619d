/*
 * Steps a 1-based list position with wrap-around: of five poems, next after 5 is 1 and previous
 * before 1 is 5.
 */
#include "poems/PoemNavigation.h"

namespace poem_navigation {

std::optional<int> nextPosition(int position, int count)
{
    if (count <= 0) return std::nullopt;
    if (position < 1 || position >= count) return 1;
    return position + 1;
}

std::optional<int> previousPosition(int position, int count)
{
    if (count <= 0) return std::nullopt;
    if (position <= 1 || position > count) return count;
    return position - 1;
}

}  // namespace poem_navigation
