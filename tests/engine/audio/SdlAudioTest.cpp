/*
 * Tests the SDL mixer with the recording engine and the music and effects player that share it.
 * The parameterized fixture runs both services on simulated time, once with a driver that opens
 * and once with one that does not, and expects the same results. The output tests instead let
 * SDL's disk driver write in real time, wait for enough bytes, then read the file back as float
 * samples and compare peaks. The last test counts the sounds the mixer keeps. SDL_AUDIODRIVER has
 * to be set before a mixer is made.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/backends/sdl/AudioEngineSdl.h"
#include "engine/backends/sdl/AudioPlayerSdl.h"
#include "engine/core/AudioMute.h"
#include "engine/services/Mp3Decoder.h"
#include "tests/engine/audio/VirtualClock.h"

namespace {

struct Driver {
    const char* name;
    // Whether the mixer is expected to report an open device under this driver.
    bool opens;
};

void PrintTo(const Driver& value, std::ostream* out)
{
    *out << value.name;
}

// The desktop services keep the same bookkeeping whether the device
// opens (SDL's dummy driver mixes for real, to nowhere) or not.
class SdlAudioTest : public ::testing::TestWithParam<Driver> {
protected:
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", GetParam().name, 1);
        // Made after the variable is set, because SDL looks up the driver name when audio is
        // initialised. Both services get the same mixer and so play through one device.
        mixer_ = std::make_shared<lark::sdl::AudioMixer>();
        engine_ = std::make_unique<lark::sdl::AudioEngine>(mixer_, &clock_.files(), &clock_.log());
        player_ = std::make_unique<lark::sdl::SimpleAudioPlayer>(mixer_, &clock_.files(), &clock_.log());
    }
    // The environment outlives the fixture, so the dummy driver is selected again for whatever
    // runs next in this process.
    void TearDown() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // Declared first so that it outlives the services, which are given pointers to its files and
    // log. The lambda dereferences engine_ and player_, so the clock must not move before SetUp
    // has filled them.
    VirtualClock clock_{[this](float dt) {
        engine_->update(dt);
        player_->update(dt);
    }};
    std::shared_ptr<lark::sdl::AudioMixer> mixer_;
    std::unique_ptr<lark::sdl::AudioEngine> engine_;
    std::unique_ptr<lark::sdl::SimpleAudioPlayer> player_;
};

TEST_P(SdlAudioTest, RecordingEndsOnTheAppClock)
{
    EXPECT_EQ(mixer_->isOpen(), GetParam().opens);
    const int id = engine_->play2d("tone_2_5.mp3", false, 0.7f);
    ASSERT_NE(id, lark::AudioEngine::kInvalidId);
    bool finished = false;
    // The callback writes to a local by reference; it is called from the clock's frames, while
    // this test body is still running.
    engine_->setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    clock_.advance(1);
    engine_->pause(id);
    // Seeking while paused to 2.0 s of a 2.5 s recording leaves 0.5 s, or 20 frames, after the
    // resume. Had the seek been lost, 1.5 s would remain from the first second played.
    EXPECT_TRUE(engine_->setCurrentTime(id, 2.0f));
    engine_->resume(id);
    const double resumed = clock_.now();
    ASSERT_TRUE(clock_.runUntil([&] { return finished; }, 2));
    EXPECT_NEAR(clock_.now() - resumed, 0.5, 1e-6);
    EXPECT_EQ(engine_->play2d("not_audio.mp3"), lark::AudioEngine::kInvalidId);
}

TEST_P(SdlAudioTest, MusicAndEffectsShareTheDevice)
{
    player_->preloadEffect("stereo_1_2.mp3");
    player_->playBackgroundMusic("tone_2_5.mp3", false);
    EXPECT_NE(player_->playEffect("stereo_1_2.mp3", false, 1.0f, 1.0f, 0.5f), 0u);
    const int id = engine_->play2d("stereo_1_2.mp3", true);
    // The music is now at 2.0 s of its 2.5 s; the next half second takes it exactly to its end.
    clock_.advance(2);
    EXPECT_TRUE(player_->isBackgroundMusicPlaying());
    clock_.advance(0.5);
    EXPECT_FALSE(player_->isBackgroundMusicPlaying());
    // The looping 1.2 s recording has passed its own length twice by now, and the end of the music
    // has not stopped it.
    EXPECT_EQ(engine_->getState(id), lark::AudioEngine::Playing);
    engine_->stopAll();
    player_->stopAllEffects();
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlAudioTest,
                         ::testing::Values(Driver{"dummy", true}, Driver{"no_such_driver", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Returns the largest absolute sample, or 0 for an empty vector.
float peakOf(const std::vector<float>& samples)
{
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Waits, with a bound, until SDL's disk driver has written `bytes` to `output`.
void waitForOutput(const std::filesystem::path& output, std::uintmax_t bytes)
{
    namespace fs = std::filesystem;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::error_code error;
    // Existence is tested first because file_size reports a missing file as the largest possible
    // value, which would end the wait at once. A time-out returns quietly; the callers' check on
    // the sample count then fails.
    while ((!fs::exists(output) || fs::file_size(output, error) < bytes) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

std::vector<float> readSamples(const std::filesystem::path& output)
{
    std::ifstream in(output, std::ios::binary);
    std::vector<float> samples;
    // Takes the raw file as native floats, left and right in turn. The loop ends at the first
    // incomplete read, so a partly written last sample is dropped.
    for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) samples.push_back(sample);
    return samples;
}

// Muted, music, an effect and a recording reach the device as silence; the
// mute lifted while they play, they are heard from then on.
TEST(SdlAudioMixerOutput, MutedSoundsReachTheDeviceAsSilenceUntilTheMuteIsLifted)
{
    namespace fs = std::filesystem;
    const fs::path output = fs::path(::testing::TempDir()) / ("muted-" + std::to_string(::getpid()) + ".raw");
    // A file left by an earlier run would otherwise count as output already written.
    fs::remove(output);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    // Bytes in one second of stereo float sound: 44100 * 2 * 4 = 352800.
    constexpr std::uintmax_t kSecond = 44100 * 2 * sizeof(float);
    std::uintmax_t mutedBytes = 0;
    {
        auto mixer = std::make_shared<lark::sdl::AudioMixer>();
        ASSERT_TRUE(mixer->isOpen());
        // This clock only lends its files and log; its update does nothing, since the device runs
        // in real time here.
        VirtualClock clock{[](float) {}};
        lark::AudioMute mute;
        mute.setMuted(true);
        lark::sdl::AudioEngine engine(mixer, &clock.files(), &clock.log(), &mute);
        lark::sdl::SimpleAudioPlayer player(mixer, &clock.files(), &clock.log(), &mute);
        // All three sounds loop, so they are still playing when the mute is lifted, however long
        // the wait took.
        player.playBackgroundMusic("tone_2_5.mp3", true);
        EXPECT_NE(player.playEffect("stereo_1_2.mp3", true), 0u);
        ASSERT_NE(engine.play2d("tone_2_5.mp3", true), lark::AudioEngine::kInvalidId);
        // Long enough for the sounds to be decoded and mixed.
        waitForOutput(output, kSecond * 6 / 10);
        std::error_code error;
        // Measured while still muted, so the bytes counted here were all mixed in silence. The
        // check for a zero peak covers just this part.
        mutedBytes = fs::file_size(output, error);
        mute.setMuted(false);
        // A step of 0 lets both services take up the new mute state without moving their playing
        // time.
        engine.update(0);
        player.update(0);
        waitForOutput(output, mutedBytes + kSecond * 4 / 10);
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<float> samples = readSamples(output);
    fs::remove(output);
    const std::size_t mutedCount = mutedBytes / sizeof(float);
    // Asks for at least 0.2 s after the muted part, 17640 floats, half of what was waited for.
    ASSERT_GE(samples.size(), mutedCount + 44100 / 5 * 2);
    EXPECT_EQ(peakOf({samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(mutedCount)}), 0.0f);
    // Looks at the last 0.1 s, 8820 floats, because the sound written right after the mute is
    // lifted may still be silent.
    EXPECT_GT(peakOf({samples.end() - 44100 / 10 * 2, samples.end()}), 0.1f);
}

// SDL's disk driver writes what the device plays to a file: the tone
// mixed at half gain comes out at half its level.
TEST(SdlAudioMixerOutput, MixedSoundReachesTheDevice)
{
    namespace fs = std::filesystem;
    const fs::path output = fs::path(::testing::TempDir()) / ("mixer-" + std::to_string(::getpid()) + ".raw");
    fs::remove(output);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    {
        auto mixer = std::make_shared<lark::sdl::AudioMixer>();
        ASSERT_TRUE(mixer->isOpen());
        VirtualClock clock{[](float) {}};
        lark::sdl::AudioEngine engine(mixer, &clock.files(), &clock.log());
        ASSERT_NE(engine.play2d("tone_2_5.mp3", false, 0.5f), lark::AudioEngine::kInvalidId);
        // The device thread writes in real time: wait, with a bound, for
        // a fifth of a second of sound.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // A fifth of a second: 8820 frames of two floats, 70560 bytes. The check after reading
        // asks for the same 17640 samples.
        const std::uintmax_t wanted = 44100 / 5 * 2 * sizeof(float);
        std::error_code error;
        while ((!fs::exists(output) || fs::file_size(output, error) < wanted) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(output, std::ios::binary);
    std::vector<float> samples;
    for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) samples.push_back(sample);
    fs::remove(output);
    ASSERT_GE(samples.size(), 44100u / 5 * 2);
    auto source = lark::decodeMp3(std::string(AUDIO_FIXTURES) + "/tone_2_5.mp3");
    ASSERT_TRUE(source.has_value());
    // The recorded part may be much shorter than the source, so this relies on the tone reaching
    // its full level early.
    EXPECT_NEAR(peakOf(samples), 0.5f * peakOf(source->samples), 0.05f);
}

}  // namespace

TEST(SdlAudioMixerSounds, ARecordingsSoundIsLetGoWhenItStopsAndAPreloadedOneIsKept)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = std::make_shared<lark::sdl::AudioMixer>();
    ASSERT_TRUE(mixer->isOpen());
    const std::string recording = std::string(AUDIO_FIXTURES) + "/tone_2_5.mp3";
    const std::string effect = std::string(AUDIO_FIXTURES) + "/stereo_1_2.mp3";
    mixer->preload(effect);
    // Two starts of one file share one kept sound, so with the preloaded effect the count is 2,
    // not 3.
    const int first = mixer->start(recording, false, 1, 0), second = mixer->start(recording, false, 1, 0);
    const int sound = mixer->start(effect, false, 1, 0);
    EXPECT_EQ(mixer->keptSounds(), 2u);
    mixer->stop(first);
    // The second start still uses the recording, so stopping the first must not let it go.
    EXPECT_EQ(mixer->keptSounds(), 2u);
    mixer->stop(second);
    mixer->stop(sound);
    // Only the preloaded effect is left, although it has been stopped too.
    EXPECT_EQ(mixer->keptSounds(), 1u);
}
