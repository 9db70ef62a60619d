/*
 * Tables of cases for the wrap-around at both ends of a poem list. Positions count from 1, and an
 * empty list has no next or previous position.
 */
#include "poems/PoemNavigation.h"

#include <gtest/gtest.h>

using namespace poem_navigation;

// After 5 of 5 comes 1, and any position outside the list, such as 9 or -3, also leads to 1.
TEST(PoemNavigationTest, NextWrapsAndRecoversFromPositionsOutsideTheList)
{
    const struct {
        int position, count;
        std::optional<int> expected;
    } cases[] = {
        {1, 5, 2},
        {4, 5, 5},
        {5, 5, 1},
        {9, 5, 1},
        {0, 5, 1},
        {-3, 5, 1},
        {1, 1, 1},
        {1, 0, std::nullopt},
        {3, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextPosition(c.position, c.count), c.expected) << c.position << " of " << c.count;
}

// Before 1 of 5 comes 5, and positions outside the list lead to the last one.
TEST(PoemNavigationTest, PreviousWrapsAndRecoversFromPositionsOutsideTheList)
{
    const struct {
        int position, count;
        std::optional<int> expected;
    } cases[] = {
        {5, 5, 4},
        {2, 5, 1},
        {1, 5, 5},
        {0, 5, 5},
        {-3, 5, 5},
        {9, 5, 5},
        {1, 1, 1},
        {1, 0, std::nullopt},
        {0, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(previousPosition(c.position, c.count), c.expected) << c.position << " of " << c.count;
}
