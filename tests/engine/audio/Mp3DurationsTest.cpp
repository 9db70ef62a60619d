/*
 * Checks MP3 lengths and decoding against fixture files of known duration. One parameterized test
 * asks a fresh Mp3Durations for each file and compares the answer within that file's own
 * tolerance; another deletes a file between two questions to prove the answer is remembered. The
 * decoder test works the duration out again from the decoded samples.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/Mp3Decoder.h"
#include "engine/services/Mp3Durations.h"

namespace fs = std::filesystem;

namespace {

std::string fixture(const std::string& name)
{
    return std::string(AUDIO_FIXTURES) + "/" + name;
}

struct DurationCase {
    const char* file;
    float seconds;
    // Zero demands an exact match, as for the -1 reported when a file is missing or is not audio.
    float tolerance;
};

// GoogleTest finds this overload by argument type and prints the file name for a parameter instead
// of its raw bytes.
void PrintTo(const DurationCase& value, std::ostream* out)
{
    *out << value.file;
}

class Mp3DurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(Mp3DurationTest, ReadsTheRealDuration)
{
    lark::Mp3Durations durations;
    EXPECT_NEAR(durations.duration(fixture(GetParam().file)), GetParam().seconds, GetParam().tolerance);
}

// Tagged files give the exact length. The untagged one is scanned, which
// counts the encoder's padding too; a guess from its size would be 0.4 s off.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, Mp3DurationTest,
    ::testing::Values(DurationCase{"tone_2_5.mp3", 2.5f, 1e-4f}, DurationCase{"stereo_1_2.mp3", 1.2f, 1e-4f},
                      DurationCase{"recording_75_9.mp3", 75.9f, 1e-4f}, DurationCase{"untagged_75_9.mp3", 75.9f, 0.06f},
                      DurationCase{"not_audio.mp3", -1.0f, 0}, DurationCase{"missing.mp3", -1.0f, 0}),
    [](const auto& info) { return fs::path(info.param.file).stem().string(); });

TEST(Mp3DurationsCache, AskingAgainNeverReadsTheFile)
{
    // The process id keeps test runs going on at the same time from sharing one copy.
    const fs::path copy = fs::path(::testing::TempDir()) / ("cached-" + std::to_string(::getpid()) + ".mp3");
    fs::copy_file(fixture("recording_75_9.mp3"), copy, fs::copy_options::overwrite_existing);
    lark::Mp3Durations durations;
    const float first = durations.duration(copy.string());
    // With the file gone, the object can answer only from what it stored, while the static probe
    // looks at the path afresh and gives -1.
    fs::remove(copy);
    EXPECT_NEAR(first, 75.9f, 1e-4f);
    EXPECT_EQ(durations.duration(copy.string()), first);
    EXPECT_EQ(lark::Mp3Durations::probe(copy.string()), -1.0f);
}

TEST(Mp3Decoder, DecodesEverySampleOfTheRecording)
{
    for (const auto& [file, channels, seconds] :
         {std::tuple{"tone_2_5.mp3", 1, 2.5}, std::tuple{"stereo_1_2.mp3", 2, 1.2}}) {
        auto pcm = lark::decodeMp3(fixture(file));
        ASSERT_TRUE(pcm.has_value()) << file;
        EXPECT_EQ(pcm->rate, 44100);
        EXPECT_EQ(pcm->channels, channels);
        // Samples of all channels share one vector, so the size is divided by the channel count
        // first: 1.2 s of stereo is 105840 floats, or 52920 per channel.
        EXPECT_NEAR(static_cast<double>(pcm->samples.size()) / channels / pcm->rate, seconds, 1e-4) << file;
        float peak = 0;
        for (float sample : pcm->samples) peak = std::max(peak, std::abs(sample));
        // Rules out a buffer of the right length that holds only silence.
        EXPECT_GT(peak, 0.3f) << file;
    }
    EXPECT_FALSE(lark::decodeMp3(fixture("not_audio.mp3")).has_value());
    EXPECT_FALSE(lark::decodeMp3(fixture("missing.mp3")).has_value());
}

}  // namespace
