/*
 * Writes 16-bit mono WAV files and reads them back through the duration and decoding functions,
 * including those named for MP3, which take WAV files as well. The second test patches the header
 * of a good file, one field at a time, and checks the duration reported for each damaged copy.
 */
#include "engine/services/WavFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/services/Mp3Decoder.h"
#include "engine/services/Mp3Durations.h"

namespace {

namespace fs = std::filesystem;

fs::path temporary(const std::string& name)
{
    return fs::path(::testing::TempDir()) / (name + std::to_string(::getpid()) + ".wav");
}

TEST(WavFile, WrittenSoundReadsBackThroughTheAudioPath)
{
    const fs::path path = temporary("tone");
    // 33075 samples at 22050 Hz make the 1.5 s expected below.
    std::vector<std::int16_t> samples(22050 * 3 / 2);
    // A sawtooth from -10000 to 9900, within the 16-bit range. The unsigned subtraction wraps for
    // the first 100 steps and the cast brings back the negative value: samples[3] is 300 - 10000 =
    // -9700.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i % 200 * 100 - 10000);
    ASSERT_TRUE(lark::writeWav(path.string(), 22050, samples));
    EXPECT_FALSE(fs::exists(path.string() + ".partial"));
    EXPECT_FLOAT_EQ(lark::Mp3Durations::probe(path.string()), 1.5f);
    const std::optional<lark::Pcm> pcm = lark::decodeMp3(path.string());
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->rate, 22050);
    EXPECT_EQ(pcm->channels, 1);
    ASSERT_EQ(pcm->samples.size(), samples.size());
    EXPECT_FLOAT_EQ(pcm->samples[3], samples[3] / 32768.0f);
    fs::remove(path);
}

// Damaged files: no duration and no sound, never a crash or a huge read.
TEST(WavFile, DamagedHeadersGiveNoSound)
{
    const fs::path path = temporary("damaged");
    std::vector<std::int16_t> samples(4410, 1000);
    ASSERT_TRUE(lark::writeWav(path.string(), 44100, samples));
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto rewrite = [&](std::string content) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    };
    const struct {
        const char* what;
        // Byte offset in the 44-byte header: 24 is the sample rate, 34 the bits per sample, 40 the
        // data size.
        std::size_t at;
        // Replaces as many bytes as it holds, so the file keeps its length. Values with zero bytes
        // need an explicit length, since a plain literal would end at the first one.
        std::string put;
        // A data size beyond the end still gives 0.1 s, the length of the 4410 samples really
        // there.
        float duration;
    } cases[] = {
        {"8-bit samples", 34, std::string("\x08\x00", 2), -1},
        {"a rate of 0", 24, std::string(4, '\0'), -1},
        {"a data size past the end", 40, "\xFF\xFF\xFF\x7F", 0.1f},
        {"no RIFF", 0, "JUNK", -1},
    };
    for (const auto& c : cases) {
        std::string damaged = bytes;
        damaged.replace(c.at, c.put.size(), c.put);
        rewrite(damaged);
        EXPECT_FLOAT_EQ(lark::wavDuration(path.string()), c.duration) << c.what;
    }
    rewrite(bytes.substr(0, 30));
    EXPECT_FLOAT_EQ(lark::wavDuration(path.string()), -1) << "cut in the header";
    EXPECT_FALSE(lark::decodeWav(path.string()));
    fs::remove(path);
}

}  // namespace
