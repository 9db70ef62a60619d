#include "poems/PoemRecordingLines.h"

#include <gtest/gtest.h>

namespace {

using poem_recording_lines::lineStarts;
using poem_recording_lines::Pause;

struct Case {
    std::vector<Pause> pauses;
    std::size_t lines;
    std::vector<double> starts;
};

class LineStartsTest : public testing::TestWithParam<Case> {};

TEST_P(LineStartsTest, EachLineStartsAfterItsPauseOrNoneWhenTheCountDiffers)
{
    EXPECT_EQ(lineStarts(GetParam().pauses, GetParam().lines), GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineStartsTest,
                         testing::Values(
                             // The lines alone: the first starts at once.
                             Case{{{1.0, 1.6}, {2.6, 3.2}}, 3, {0, 1.6, 3.2}},
                             // Title and author first: the first line starts after the second pause.
                             Case{{{1.0, 1.5}, {2.0, 2.4}, {5.0, 5.5}}, 2, {2.4, 5.5}},
                             // Any other count: no times.
                             Case{{{1.0, 1.6}, {2.6, 3.2}}, 2, {}}, Case{{}, 2, {}}, Case{{{1.0, 1.6}}, 0, {}},
                             // One line and no pause.
                             Case{{}, 1, {0}},
                             // Times out of order are damaged.
                             Case{{{2.6, 3.2}, {1.0, 1.6}}, 3, {}}));

}  // namespace
