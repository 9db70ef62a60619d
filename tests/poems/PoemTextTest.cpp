/*
 * Pins down the text helpers for poems with tables of inputs and expected results. Lengths count
 * bytes, not characters, so the boundary rows sit on either side of each limit.
 */
#include "poems/PoemText.h"

#include <gtest/gtest.h>

using namespace poem_text;

namespace {

std::string repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

}  // namespace

TEST(PoemTextTest, CardTitleKeepsWholeUtf8Characters)
{
    const std::string han = "\xe6\x98\xa5";        // 3 bytes
    const std::string emoji = "\xf0\x9f\x8c\x99";  // 4 bytes
    // A title of up to 21 bytes stays whole. A longer one keeps the whole characters that fit in
    // 18 bytes, leaving 3 for the ellipsis: "ab" plus five 3-byte characters is 17, and a sixth
    // would reach 20.
    const struct {
        std::string title, expected;
    } cases[] = {
        {"", ""},
        {repeat(han, 7), repeat(han, 7)},                      // 21 bytes: whole
        {repeat(han, 8), repeat(han, 6) + "…"},                // 24 bytes: 6 characters and the ellipsis
        {"ab" + repeat(han, 7), "ab" + repeat(han, 5) + "…"},  // cut would split the 6th
        {"a" + repeat(han, 7), "a" + repeat(han, 5) + "…"},    // 22 bytes, byte 18 inside a character
        {repeat(emoji, 6), repeat(emoji, 4) + "…"},            // 4-byte characters
        {repeat("x", 30), repeat("x", 18) + "…"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cardTitle(c.title), c.expected) << c.title;
        EXPECT_LE(cardTitle(c.title).size(), 21u);
    }
}

TEST(PoemTextTest, TitleSizeFollowsByteLength)
{
    // Each pair of rows holds the two ends of a size band; wrapping starts only at 49 bytes.
    const struct {
        int bytes;
        float size;
        bool wraps;
    } cases[] = {{0, 90, false},  {12, 90, false}, {13, 70, false}, {27, 70, false},
                 {28, 50, false}, {48, 50, false}, {49, 40, true},  {200, 40, true}};
    for (const auto& c : cases) {
        const TitleStyle style = titleStyle(std::string(c.bytes, 'x'));
        EXPECT_EQ(style.fontSize, c.size) << c.bytes;
        EXPECT_EQ(style.wraps, c.wraps) << c.bytes;
    }
}

TEST(PoemTextTest, VerseMarksBecomeEmptyLines)
{
    EXPECT_EQ(versesText("one#two"), "one\n\ntwo");
    EXPECT_EQ(versesText("a#b#c"), "a\n\nb\n\nc");
    EXPECT_EQ(versesText("no marks"), "no marks");
}

TEST(PoemTextTest, TimeLabelShowsWholeMinutesAndSeconds)
{
    // Seconds are cut, not rounded, and negative times show as zero. Minutes start again after an
    // hour: 3725 seconds is 62 minutes 5 seconds, shown as 02:05.
    const struct {
        float current, duration;
        const char* expected;
    } cases[] = {
        {0, 75.9f, "00:00 / 01:15"},   {9.99f, 75.9f, "00:09 / 01:15"}, {61, 600, "01:01 / 10:00"},
        {3661, 3725, "01:01 / 02:05"}, {0, -1, "00:00 / 00:00"},        {-0.5f, 10, "00:00 / 00:10"},
    };
    for (const auto& c : cases) EXPECT_EQ(timeLabel(c.current, c.duration), c.expected);
}
