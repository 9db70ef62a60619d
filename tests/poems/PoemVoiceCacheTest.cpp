#include "poems/PoemVoiceCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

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
    PoemVoiceCache cache() const { return PoemVoiceCache(folder()); }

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

// Only the cache's own files are its entries: a file of another name in its
// folder is neither counted nor removed.
TEST_F(PoemVoiceCacheTest, AnEntryLargerThanTheCapIsKeptAloneAndStrayFilesAreLeftAlone)
{
    const PoemVoiceCache cache(folder(), 1000);
    fs::create_directories(folder());
    std::ofstream(folder() / "stray.bin") << std::string(5000, 'x');
    fs::last_write_time(folder() / "stray.bin", fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(cache.store("big", 8000, kSecond, {0}));
    EXPECT_TRUE(kept("big"));
    EXPECT_EQ(fs::file_size(folder() / "stray.bin"), 5000u);
    EXPECT_LT(cache.sizeOnDisk(), 17000u);
}

// The cache's folder linked to another folder of older files larger than the
// cap: the files there are never trimmed, the cache works in a folder of its own.
TEST_F(PoemVoiceCacheTest, AVoiceFolderLinkedElsewhereIsNeverTrimmed)
{
    const fs::path photos = fs::path(dir.path()) / "photos";
    fs::create_directories(photos);
    for (const char* name : {"0000000000000001.wav", "0000000000000001.lines", "holiday.jpg"}) {
        std::ofstream(photos / name) << std::string(30000, 'p');
        fs::last_write_time(photos / name, fs::file_time_type::clock::now() - std::chrono::hours(24));
    }
    fs::create_symlink(photos, folder());
    const PoemVoiceCache cache(folder(), 20000);
    ASSERT_TRUE(cache.store("a", 8000, kSecond, {0}));
    for (const char* name : {"0000000000000001.wav", "0000000000000001.lines", "holiday.jpg"})
        EXPECT_EQ(fs::file_size(photos / name), 30000u) << name;
    EXPECT_FALSE(fs::exists(photos / "a.wav"));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder())));
    EXPECT_TRUE(cache.find("a", 1));
}

// A link planted at each name the cache writes: the file it names keeps
// every byte, and the entry is stored beside it as a file of its own.
TEST_F(PoemVoiceCacheTest, LinksAtItsFileNamesAreNeverWrittenThrough)
{
    const fs::path outside = fs::path(dir.path()) / "notes.txt";
    fs::create_directories(folder());
    for (const char* planted : {"k.lines", "k.wav", "k.wav.partial", "k.lines.partial"}) {
        SCOPED_TRACE(planted);
        for (const char* name : {"k.lines", "k.wav", "k.wav.partial", "k.lines.partial"}) fs::remove(folder() / name);
        std::ofstream(outside, std::ios::trunc) << "a parent's notes";
        fs::create_symlink(outside, folder() / planted);
        ASSERT_TRUE(cache().store("k", 8000, kSecond, {0, 0.5}));
        std::ifstream in(outside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a parent's notes");
        EXPECT_TRUE(cache().find("k", 2));
    }
}

// What a hostile folder holds under an entry's names is found missing at
// once, so it is spoken again: a pipe never waited on, a huge sparse sound
// of another shape never read.
TEST_F(PoemVoiceCacheTest, APipeOrASoundNotItsOwnIsSpokenAgain)
{
    fs::create_directories(folder());
    ASSERT_TRUE(cache().store("k", 8000, kSecond, {0}));
    fs::remove(folder() / "k.lines");
    ASSERT_EQ(::mkfifo((folder() / "k.lines").c_str(), 0600), 0);
    EXPECT_FALSE(cache().find("k", 1));
    ASSERT_TRUE(cache().store("k", 8000, kSecond, {0})) << "the pipe is replaced";
    EXPECT_TRUE(cache().find("k", 1));

    // 2.7 GB said to be 192 kHz stereo, nearly all of it a hole.
    ASSERT_TRUE(cache().store("s", 8000, kSecond, {0}));
    {
        std::fstream wav(folder() / "s.wav", std::ios::in | std::ios::out | std::ios::binary);
        const unsigned char stereo192k[] = {2, 0, 0x00, 0xEE, 0x02, 0x00};
        wav.seekp(22);
        wav.write(reinterpret_cast<const char*>(stereo192k), sizeof stereo192k);
        const unsigned char dataSize[] = {0x00, 0x00, 0x00, 0xA0};
        wav.seekp(40);
        wav.write(reinterpret_cast<const char*>(dataSize), sizeof dataSize);
    }
    fs::resize_file(folder() / "s.wav", std::uintmax_t{2700} << 20);
    EXPECT_FALSE(cache().find("s", 1));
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
