#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioEngineSdl.h"
#include "AudioPlayerSdl.h"
#include "VirtualClock.h"

namespace {

struct Driver {
    const char* name;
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
        mixer_ = std::make_shared<lark::sdl::AudioMixer>();
        engine_ = std::make_unique<lark::sdl::AudioEngine>(mixer_, &clock_.files(), &clock_.log());
        player_ = std::make_unique<lark::sdl::SimpleAudioPlayer>(mixer_, &clock_.files(), &clock_.log());
    }
    void TearDown() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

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
    engine_->setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    clock_.advance(1);
    engine_->pause(id);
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
    clock_.advance(2);
    EXPECT_TRUE(player_->isBackgroundMusicPlaying());
    clock_.advance(0.5);
    EXPECT_FALSE(player_->isBackgroundMusicPlaying());
    EXPECT_EQ(engine_->getState(id), lark::AudioEngine::Playing);
    engine_->stopAll();
    player_->stopAllEffects();
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlAudioTest,
                         ::testing::Values(Driver{"dummy", true}, Driver{"no_such_driver", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
