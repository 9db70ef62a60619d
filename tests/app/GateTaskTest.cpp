// The parent gate's task and lock on their own: the sums a parent meets, and
// how long the lock holds, read back from a real settings store.
#include "app/GateLock.h"
#include "app/GateSum.h"
#include "engine/services/SqliteSettingsStore.h"
#include "engine/testing/TempDir.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(GateSum, TermsAreTwoDigitTheSumHasTwoDigitsWithoutAZeroAndSumsVary)
{
    std::set<int> totals;
    std::set<std::pair<int, int>> sums;
    // The seeds are fixed, so a seed printed with a failure can be drawn again; three draws each
    // also cover a generator already in use, 6000 sums in all.
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        std::mt19937 random(seed);
        for (int draw = 0; draw < 3; ++draw) {
            const GateSum sum = drawGateSum(random);
            // Only the lower end needs a check: in a two-digit sum, one term of at least 10 leaves
            // at most 89 for the other.
            ASSERT_GE(sum.first, 10) << seed;
            ASSERT_GE(sum.second, 10) << seed;
            const std::string digits = sum.digits();
            ASSERT_EQ(digits.size(), 2u) << seed;
            ASSERT_EQ(digits.find('0'), std::string::npos) << seed;
            totals.insert(sum.total());
            sums.insert({sum.first, sum.second});
        }
    }
    // Every total a parent could be asked, 22 to 99 without the tens, and
    // far more sums than a child could learn.
    EXPECT_EQ(totals.size(), 71u);
    EXPECT_GT(sums.size(), 2000u);
}

TEST(GateSum, ChineseNumerals)
{
    // From 10 to 19 no leading 一 is written, and a whole ten ends at 十 with nothing for the zero.
    const struct {
        int number;
        const char* written;
    } cases[] = {{1, "一"},    {9, "九"},      {10, "十"},   {11, "十一"},  {19, "十九"},
                 {20, "二十"}, {36, "三十六"}, {70, "七十"}, {99, "九十九"}};
    for (const auto& c : cases) EXPECT_EQ(chineseNumeral(c.number), c.written) << c.number;
}

// The wall clock stands still, so a stored end can be a literal: 1800000015 is 15 seconds ahead.
double fixedWallClock()
{
    return 1'800'000'000;
}

// The store lives in the folder, so the folder is declared first and destroyed last.
class GateLockTest : public ::testing::Test {
protected:
    lark::testing::TempDir folder;
    lark::SqliteSettingsStore settings{folder.path()};
};

TEST_F(GateLockTest, EveryThirdWrongAnswerLocksTwiceAsLongAsTheLastUpToTenMinutes)
{
    GateLock lock(&settings, &fixedWallClock);
    double now = 0;
    // Each length doubles the one before; after 480 would come 960, which the cap holds at 600,
    // and it stays there.
    for (const double expected : {30., 60., 120., 240., 480., 600., 600.}) {
        EXPECT_EQ(lock.wrongAnswer(now), 0);
        EXPECT_EQ(lock.wrongAnswer(now), 0);
        EXPECT_EQ(lock.wrongAnswer(now), expected);
        // Wrong answers while locked do not count.
        EXPECT_EQ(lock.wrongAnswer(now + 1), 0);
        EXPECT_DOUBLE_EQ(lock.secondsLeft(now + 1), expected - 1);
        // Steps to the exact end of the lock: nothing is left at that moment, and the next round's
        // wrong answers count again.
        now += expected;
        EXPECT_EQ(lock.secondsLeft(now), 0);
    }
    // Passing also forgets the locks so far, so the next one is 30 seconds and not another 600.
    lock.passed();
    lock.wrongAnswer(now);
    lock.wrongAnswer(now);
    EXPECT_EQ(lock.wrongAnswer(now), 30);
}

TEST_F(GateLockTest, AStoredLockIsTakenUpNeverLongerThanItsLength)
{
    const struct {
        const char* what;
        int locks;
        std::string until;
        double left;
    } cases[] = {
        {"half way through the first lock", 1, "1800000015", 15},
        {"the second lock just started", 2, "1800000060", 60},
        {"the clock set back a day", 1, "1800086400", 30},
        {"the clock set back, tenth lock", 10, "1899999999", 600},
        {"over", 3, "1799999999", 0},
        {"no lock counted", 0, "1800000030", 0},
        {"damaged end", 1, "soon", 0},
        {"damaged count", -7, "1800000030", 0},
    };
    // What is left is the stored end less the wall clock, cut to the length for that count: an end
    // 86400 seconds ahead with one lock gives 30. A count of zero or below, or an end that is no
    // number, gives none.
    for (const auto& c : cases) {
        settings.setIntegerForKey("parent_gate_locks", c.locks);
        settings.setStringForKey("parent_gate_locked_until", c.until);
        GateLock lock(&settings, &fixedWallClock);
        lock.restore(100);
        EXPECT_DOUBLE_EQ(lock.secondsLeft(100), c.left) << c.what;
        EXPECT_EQ(lock.secondsLeft(100 + c.left), 0) << c.what;
    }
}

TEST_F(GateLockTest, WrongAnswersInARowAndTheLockCountSurviveARestore)
{
    {
        GateLock first(&settings, &fixedWallClock);
        // The third answer, at 200, locks for 30 seconds, so those at 300 and 400 count. The next
        // one gives 60 only if both numbers were kept: without the two wrong answers it would give
        // 0, without the lock 30.
        for (int i = 0; i < 5; ++i) first.wrongAnswer(i * 100.0);  // one lock, then two wrong
    }
    GateLock again(&settings, &fixedWallClock);
    again.restore(0);
    EXPECT_EQ(again.wrongAnswer(0), 60);
}

}  // namespace
