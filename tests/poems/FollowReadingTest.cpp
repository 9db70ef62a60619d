/*
 * Checks how line start times become a follow-reading plan: a list of phases in which a line is
 * spoken and then left silent for the reader. The same comparison helper serves the full plans,
 * and the remaining tests cover rejected times and the cycling of the repeat count.
 */
#include "poems/FollowReading.h"

#include <gtest/gtest.h>

namespace {

struct Expected {
    int line;
    bool speaking;
    double from, seconds;
};

void expectPhases(const std::vector<follow_reading::Phase>& got, const std::vector<Expected>& want)
{
    // Sizes are asserted first because the loop indexes both lists.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].line, want[i].line) << i;
        EXPECT_EQ(got[i].speaking, want[i].speaking) << i;
        // Values such as 3 - 2 - 0.05 are not exact in a double, hence the small tolerance.
        EXPECT_NEAR(got[i].from, want[i].from, 1e-9) << i;
        EXPECT_NEAR(got[i].seconds, want[i].seconds, 1e-9) << i;
    }
}

}  // namespace

TEST(FollowReadingTest, EachLineIsSpokenThenAPauseAsLongTheChosenTimes)
{
    // A line lasts until the next one starts, here 1.8 s. The last line gets 0.05 s less than the
    // time to the end: 4.6 - 1.8 - 0.05 = 2.75. The pause repeats the from and seconds of its
    // line.
    expectPhases(follow_reading::phases({0, 1.8}, 4.6, 1),
                 {{0, true, 0, 1.8}, {0, false, 0, 1.8}, {1, true, 1.8, 2.75}, {1, false, 1.8, 2.75}});
    expectPhases(follow_reading::phases({0.5, 2}, 3, 2), {{0, true, 0.5, 1.5},
                                                          {0, false, 0.5, 1.5},
                                                          {0, true, 0.5, 1.5},
                                                          {0, false, 0.5, 1.5},
                                                          {1, true, 2, 0.95},
                                                          {1, false, 2, 0.95},
                                                          {1, true, 2, 0.95},
                                                          {1, false, 2, 0.95}});
    // Repeats outside 1..3 are kept to them.
    EXPECT_EQ(follow_reading::phases({0}, 2, 7).size(), 6u);
    // One line makes two phases per repeat: 7 is cut to 3 and gives 6, and 0 is raised to 1 and
    // gives 2.
    EXPECT_EQ(follow_reading::phases({0}, 2, 0).size(), 2u);
}

TEST(FollowReadingTest, TimesThatDoNotFitGiveNoReading)
{
    // In turn: no lines, falling starts, equal starts, a last line starting at the end, and a
    // negative start.
    const struct {
        std::vector<double> starts;
        double end;
    } cases[] = {{{}, 3}, {{1, 0.5}, 3}, {{0, 1, 1}, 3}, {{0, 3}, 3}, {{-1, 1}, 3}};
    for (const auto& c : cases) EXPECT_TRUE(follow_reading::phases(c.starts, c.end, 2).empty());
}

TEST(FollowReadingTest, TheRepeatsCycleOneTwoThree)
{
    EXPECT_EQ(follow_reading::nextRepeats(1), 2);
    EXPECT_EQ(follow_reading::nextRepeats(2), 3);
    EXPECT_EQ(follow_reading::nextRepeats(3), 1);
    EXPECT_EQ(follow_reading::nextRepeats(0), 1);
}
