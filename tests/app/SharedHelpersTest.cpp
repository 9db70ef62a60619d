/*
 * Checks the small text and date helpers, mostly by walking tables of inputs and expected results.
 * The text helpers are compared as exact strings. The date tests depend on process-wide state: one
 * brackets the helper between two readings of the system clock, the other runs in a fixture that
 * switches the TZ variable for the test and puts it back afterwards.
 */
#include "app/DateUtils.h"
#include "app/TextUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace {

TEST(IntToString, DecimalTextWithoutPaddingOrGrouping)
{
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    const struct {
        int n;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {-42, "-42"},
                 {1000000, "1000000"},
                 {2147483647, "2147483647"},
                 {-2147483647 - 1, "-2147483648"}};
    for (const auto& c : cases) {
        EXPECT_EQ(int2str(c.n), c.text);
        EXPECT_EQ(changeIntToString(c.n), c.text);
    }
}

TEST(StringReplace, ReplacesEveryOccurrenceOnceScanningOnBehindTheInsertion)
{
    // "aba" with a->aa must give "aabaa": a search that went back into the inserted text would
    // find its own "a" for ever. "aaaa" with aa->a stops at "aa", so the result is not scanned a
    // second time.
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"aba", "a", "aa", "aabaa"}, {"line one#line two#", "#", "\n", "line one\nline two\n"},
        {"aaaa", "aa", "a", "aa"},   {"abc", "x", "y", "abc"},
        {"", "a", "b", ""},          {"a-b-c", "-", "", "abc"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        string_replace(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text << " " << c.from << "->" << c.to;
    }
}

TEST(StringReplace, EmptyPatternChangesNothing)
{
    // An empty pattern matches at every position, so a plain find-and-replace loop would never end
    // on it.
    std::string text = "abc";
    string_replace(text, "", "x");
    EXPECT_EQ(text, "abc");
}

TEST(ComposeName, PrefixNumberSuffix)
{
    EXPECT_EQ(composeName("gate", 1, ".png"), "gate1.png");
    EXPECT_EQ(composeName("star_ani", 4, ".png"), "star_ani4.png");
}

TEST(DateUtils, MillSecondIsWholeSecondsSinceTheEpoch)
{
    // Read from the same clock: std::time may still tell the second before.
    const auto wholeSeconds = [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return static_cast<double>(std::chrono::floor<std::chrono::seconds>(now).count());
    };
    // The two readings enclose the call, so the check holds even when the second changes in
    // between; comparing with a single reading would fail now and then.
    const double before = wholeSeconds();
    const double seconds = DateUtils::getMillSecond();
    const double after = wholeSeconds();
    // The cast to long long drops any fraction, so the two sides are equal only for a whole number
    // of seconds.
    EXPECT_EQ(seconds, static_cast<double>(static_cast<long long>(seconds)));
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
}

// Local time in a UTC+8 zone, restored afterwards.
class ChinaTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied because setenv may invalidate the pointer from getenv. The flag
        // tells a variable that was unset from one that was set but empty.
        if (const char* tz = std::getenv("TZ")) saved_ = tz, hadTz_ = true;
        // In POSIX notation the offset is what is added to local time to get UTC, so "CST-8" lies
        // eight hours ahead of UTC. The tzset call makes the C library take it up.
        setenv("TZ", "CST-8", 1);
        tzset();
    }
    void TearDown() override
    {
        if (hadTz_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string saved_;
    bool hadTz_ = false;
};

TEST_F(ChinaTime, TimeStringPadsOnlyTheMinutes)
{
    // 1709600759.9 is 59.9 seconds into the minute that starts at 1709600700 and must still read
    // 9:05, so seconds are cut off, not rounded up.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "1970-1-1 8:00"},
        {1709600700, "2024-3-5 9:05"},  // 2024-03-05 01:05 UTC
        {1709600759.9, "2024-3-5 9:05"},
        {1735610700, "2024-12-31 10:05"},  // 02:05 UTC
        {1735660799, "2024-12-31 23:59"},  // 15:59:59 UTC
    };
    for (const auto& c : cases) EXPECT_EQ(DateUtils::getTimeStringByMills(c.seconds), c.text) << c.seconds;
}

TEST(LeadingInt, ReadsLikeAtoiClampedToInt)
{
    // In "- 4" the blank after the sign ends the number before any digit, which gives 0 just like
    // "abc". Values too long for an int stop at its limits instead of wrapping.
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"42", 42},
                 {"  7x", 7},
                 {"-3", -3},
                 {"+5", 5},
                 {"", 0},
                 {"abc", 0},
                 {"- 4", 0},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1}};
    for (const auto& c : cases) EXPECT_EQ(leadingInt(c.text), c.expected) << c.text;
}

}  // namespace
