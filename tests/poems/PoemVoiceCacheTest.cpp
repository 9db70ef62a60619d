#include "poems/PoemVoiceCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

// One second of sound at 8 kHz: 16,044 bytes with its header.
const std::vector<std::int16_t> kSecond(8000, 100);

class PoemVoiceCacheTest : public testing::Test {
protected:
    fs::path folder() const { return fs::path(dir.path()) / "voice"; }
    void age(const std::string& key, int secondsAgo)
    {
        fs::last_write_time(folder() / (key + ".wav"),
                            fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    }
    bool kept(const std::string& key) const { return fs::exists(folder() / (key + ".wav")); }

    lark::testing::TempDir dir;
};

}  // namespace

TEST_F(PoemVoiceCacheTest, KeepsItsLinesAndRemovesTheLeastRecentlyUsedPastTheCap)
{
    const PoemVoiceCache cache(folder(), 40000);
    ASSERT_TRUE(cache.store("a", 8000, kSecond, {0.25, 0.5}));
    ASSERT_TRUE(cache.store("b", 8000, kSecond, {0.1}));
    age("a", 30);
    age("b", 20);
    // Using "a" makes "b" the oldest.
    const std::optional<PoemVoiceCache::Entry> a = cache.find("a", 2);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->lineStarts, (std::vector<double>{0.25, 0.5}));
    ASSERT_TRUE(cache.store("c", 8000, kSecond, {0}));
    EXPECT_TRUE(kept("a"));
    EXPECT_FALSE(kept("b"));
    EXPECT_FALSE(fs::exists(folder() / "b.lines"));
    EXPECT_TRUE(kept("c"));
    EXPECT_LE(cache.sizeOnDisk(), 40000u);
}

TEST_F(PoemVoiceCacheTest, AnEntryLargerThanTheCapIsKeptAloneAndStrayFilesGoFirst)
{
    const PoemVoiceCache cache(folder(), 1000);
    fs::create_directories(folder());
    std::ofstream(folder() / "stray.bin") << std::string(5000, 'x');
    fs::last_write_time(folder() / "stray.bin", fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(cache.store("big", 8000, kSecond, {0}));
    EXPECT_TRUE(kept("big"));
    EXPECT_FALSE(fs::exists(folder() / "stray.bin"));
}

TEST_F(PoemVoiceCacheTest, DamagedOrMismatchedEntriesAreMissing)
{
    const PoemVoiceCache cache(folder());
    ASSERT_TRUE(cache.store("k", 8000, kSecond, {0, 0.5}));
    EXPECT_FALSE(cache.find("k", 3)) << "another number of lines";
    EXPECT_FALSE(cache.find("other", 2)) << "never stored";
    std::ofstream(folder() / "k.lines") << "0\n7.5\n";
    EXPECT_FALSE(cache.find("k", 2)) << "a start past the sound's end";
    std::ofstream(folder() / "k.lines") << "0\nnot a time\n";
    EXPECT_FALSE(cache.find("k", 2));
    std::ofstream(folder() / "k.lines") << "0\n0.5\n";
    EXPECT_TRUE(cache.find("k", 2));
    std::ofstream(folder() / "k.wav") << "RIFF";
    EXPECT_FALSE(cache.find("k", 2)) << "a cut sound";
}

TEST(PoemVoiceCacheKey, TheSameTextGivesTheSameNameInEveryRun)
{
    EXPECT_EQ(PoemVoiceCache::keyOf("jing4 ye4 si1"), PoemVoiceCache::keyOf("jing4 ye4 si1"));
    EXPECT_NE(PoemVoiceCache::keyOf("jing4 ye4 si1"), PoemVoiceCache::keyOf("jing4 ye4 si2"));
    EXPECT_EQ(PoemVoiceCache::keyOf(""), "cbf29ce484222325");
}
