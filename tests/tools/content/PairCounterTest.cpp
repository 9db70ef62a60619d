// The pair counts that decide which pairs share bucket tokens: a pair held
// by at most the bound of the poems is rare, one held by more never is,
// however often a poem repeats it and in whatever order poems come.
#include "data/ContentSearchIndex.h"
#include "tools/content/PairCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using versolark::content::PairCounter;

namespace {

std::string pairToken(const char* column, const char* text)
{
    return content_search_index::textTokens(column, content_search_index::charNames(text)).front();
}

}  // namespace

TEST(PairCounterTest, PairsHeldByAtMostTheBoundAreRare)
{
    const struct {
        const char* text;
        int poems;
        bool rare;
    } cases[] = {{"甲乙", 1, true}, {"乙丙", 3, true}, {"丙丁", 4, false}, {"丁戊", 300, false}};
    PairCounter counter(3);
    std::vector<std::thread> adding;
    for (const auto& c : cases)
        adding.emplace_back([&counter, c] {
            // A poem repeating its pair, in its title too, counts once for each.
            for (int i = 0; i < c.poems; ++i)
                counter.add(std::string(c.text) + "歌", std::string(c.text) + "，" + c.text + "。");
        });
    for (std::thread& thread : adding) thread.join();
    for (const auto& c : cases) {
        EXPECT_EQ(counter.rare(pairToken("d_content", c.text)), c.rare) << c.text;
        EXPECT_EQ(counter.rare(pairToken("d_title", c.text)), c.rare) << c.text;
    }
    EXPECT_TRUE(counter.rare(pairToken("d_content", "己庚"))) << "held by no poem";
    EXPECT_FALSE(PairCounter(0).rare(pairToken("d_content", "己庚"))) << "bound 0 buckets nothing";
}
