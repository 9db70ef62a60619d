#include "poems/RecitationMask.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The shown characters of a line at `step`, a hidden one as "○".
std::string masked(const std::string& text, int step)
{
    const std::vector<pinyin_alignment::RubyCell> cells = pinyin_alignment::alignLines(text, "").front();
    const std::vector<bool> hidden = recitation_mask::hiddenCells(cells, step);
    std::string shown;
    for (std::size_t i = 0; i < cells.size(); ++i) shown += hidden[i] ? "○" : cells[i].character;
    return shown;
}

}  // namespace

TEST(RecitationMaskTest, EachStepHidesItsShareOfEveryVerse)
{
    const struct {
        int step;
        const char* first;
        const char* second;
    } cases[] = {
        {1, "床前明月光，疑是地上霜。", "举头望明月，低头思故乡。"},
        {2, "床○明○光，疑○地○霜。", "举○望○月，低○思○乡。"},
        {3, "床○○○○，疑○○○○。", "举○○○○，低○○○○。"},
        {4, "○○○○○，○○○○○。", "○○○○○，○○○○○。"},
        // Out of range: the nearest step.
        {0, "床前明月光，疑是地上霜。", "举头望明月，低头思故乡。"},
        {9, "○○○○○，○○○○○。", "○○○○○，○○○○○。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(masked("床前明月光，疑是地上霜。", c.step), c.first) << c.step;
        EXPECT_EQ(masked("举头望明月，低头思故乡。", c.step), c.second) << c.step;
    }
}

TEST(RecitationMaskTest, OnlyHanCharactersAreHidden)
{
    // Letters, digits, spaces and the marks of a name stay at every step.
    EXPECT_EQ(masked("AB 1·2「好」", 4), "AB 1·2「○」");
    EXPECT_EQ(masked("一二三 四五", 2), "一○三 四○");
    EXPECT_TRUE(recitation_mask::hiddenCells({}, 4).empty());
}
