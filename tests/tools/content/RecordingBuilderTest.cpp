// Poem recordings spoken by espeak-ng and encoded by lame.
#include <gtest/gtest.h>

#include "tests/tools/content/ContentTestSupport.h"
#include "tools/content/ContentError.h"
#include "tools/content/RecordingBuilder.h"

namespace versolark::content {
namespace {

using testing::TempDir;

// Hands buildRecordings pairs of name and speech text and examines the mp3 files left in a
// temporary folder. Between them the tests cover length, repeatability and what remains after a
// failure.
TEST(RecordingBuilderTest, LongerSpeechGivesLongerRealRecording)
{
    TempDir dir;
    buildRecordings({{"short", "jing4 ye4 si1."},
                     {"long",
                      "chuang2 qian2 ming2 yue4 guang1, yi2 shi4 di4 shang4 "
                      "shuang1. ju3 tou2 wang4 ming2 yue4, di1 tou2 si1 gu4 xiang1."}},
                    dir.path(), 2);
    // The full listing also shows that no intermediate file is left beside the recordings.
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"long.mp3", "short.mp3"}));
    const double shortSeconds = testing::mp3Seconds(dir.path() / "short.mp3");
    const double longSeconds = testing::mp3Seconds(dir.path() / "long.mp3");
    EXPECT_GT(shortSeconds, 0.5);
    // Twenty syllables against three leave ample room for a margin of two seconds.
    EXPECT_GT(longSeconds, shortSeconds + 2.0);
}

TEST(RecordingBuilderTest, SameSpeechGivesSameBytes)
{
    // Two folders keep the second run from finding the first one's file.
    TempDir a, b;
    buildRecordings({{"p", "chun1 xiao3."}}, a.path(), 1);
    buildRecordings({{"p", "chun1 xiao3."}}, b.path(), 1);
    EXPECT_EQ(testing::readFile(a.path() / "p.mp3"), testing::readFile(b.path() / "p.mp3"));
}

TEST(RecordingBuilderTest, FailedRecordingIsNamedAndOthersStillAppear)
{
    TempDir dir;
    try {
        // The name serves as a path below the target folder, so the missing subfolder makes this
        // one recording fail while the other must still be written.
        buildRecordings({{"ok", "ni3 hao3."}, {"no_such_folder/bad", "ni3 hao3."}}, dir.path(), 2);
        FAIL() << "the failed recording was not reported";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("no_such_folder/bad"), std::string::npos) << e.what();
    }
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"ok.mp3"}));
}

}  // namespace
}  // namespace versolark::content
