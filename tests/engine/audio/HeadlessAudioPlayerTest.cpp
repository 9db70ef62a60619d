/*
 * Runs the headless audio player on simulated time. The fixture's clock moves in 0.025 s frames
 * and passes each step to the player's update, so a 2.5 s track ends after 100 frames without real
 * waiting. Tests start sounds, move the clock, then compare what the player reports with the
 * entries it wrote to the clock's event log.
 */
#include <gtest/gtest.h>

#include "engine/backends/headless/AudioPlayerHeadless.h"
#include "tests/engine/audio/VirtualClock.h"

namespace {

class HeadlessAudioPlayerTest : public ::testing::Test {
protected:
    // Declared before player_, which keeps using this clock's files and log and so must be
    // destroyed first. The lambda names player_ before it exists, which is fine because it runs
    // only from frame().
    VirtualClock clock_{[this](float dt) { player_.update(dt); }};
    lark::headless::SimpleAudioPlayer player_{&clock_.files(), &clock_.log()};
};

TEST_F(HeadlessAudioPlayerTest, MusicPlaysUntilItsDurationHasPassed)
{
    player_.playBackgroundMusic("tone_2_5.mp3", false);
    const double started = clock_.now();
    EXPECT_TRUE(player_.isBackgroundMusicPlaying());
    ASSERT_TRUE(clock_.runUntil([&] { return !player_.isBackgroundMusicPlaying(); }, 5));
    EXPECT_NEAR(clock_.now() - started, 2.5, 1e-6);

    auto music = clock_.log().entriesOf("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].get("file"), "tone_2_5.mp3");
    EXPECT_EQ(music[0].get("loop"), "false");
    player_.stopBackgroundMusic();
    // The track has already run out, so this stop has nothing to end and logs no entry.
    EXPECT_TRUE(clock_.log().entriesOf("music_stop").empty());
}

TEST_F(HeadlessAudioPlayerTest, LoopingMusicPlaysUntilStopped)
{
    player_.playBackgroundMusic("tone_2_5.mp3", true);
    // 20 s is eight times the track's length, so music still playing here must have looped.
    clock_.advance(20);
    EXPECT_TRUE(player_.isBackgroundMusicPlaying());
    player_.stopBackgroundMusic();
    EXPECT_FALSE(player_.isBackgroundMusicPlaying());
    EXPECT_EQ(clock_.log().entriesOf("music_stop").size(), 1u);
    EXPECT_EQ(clock_.log().entriesOf("music")[0].get("loop"), "true");
}

// A card's recordings go on the music channel: a new one replaces the one
// playing, and is-playing follows the new one's duration.
TEST_F(HeadlessAudioPlayerTest, NewMusicReplacesThePlayingOne)
{
    player_.playBackgroundMusic("tone_2_5.mp3", true);
    clock_.advance(1);
    player_.playBackgroundMusic("stereo_1_2.mp3", false);
    // Taken after the replacement starts, so the 1.2 s below leaves out the second the first track
    // played.
    const double started = clock_.now();
    ASSERT_TRUE(clock_.runUntil([&] { return !player_.isBackgroundMusicPlaying(); }, 5));
    EXPECT_NEAR(clock_.now() - started, 1.2, 1e-6);
    EXPECT_EQ(clock_.log().entriesOf("music").size(), 2u);
}

TEST_F(HeadlessAudioPlayerTest, UnplayableMusicIsLoggedButNotPlaying)
{
    for (const char* file : {"missing.mp3", "not_audio.mp3"}) {
        player_.playBackgroundMusic(file, false);
        EXPECT_FALSE(player_.isBackgroundMusicPlaying()) << file;
    }
    EXPECT_EQ(clock_.log().entriesOf("music").size(), 2u);
}

TEST_F(HeadlessAudioPlayerTest, EffectsAreLoggedAndDoNotTouchTheMusic)
{
    player_.preloadEffect("tone_2_5.mp3");
    player_.playBackgroundMusic("recording_75_9.mp3", false);
    EXPECT_NE(player_.playEffect("tone_2_5.mp3"), 0u);
    EXPECT_NE(player_.playEffect("stereo_1_2.mp3", false, 1.0f, -0.5f, 0.8f), 0u);
    // An effect that cannot be played returns 0 but is still logged, as effects[2] below; the
    // preload adds no effect entry.
    EXPECT_EQ(player_.playEffect("missing.mp3"), 0u);
    player_.stopAllEffects();
    clock_.advance(3);
    EXPECT_TRUE(player_.isBackgroundMusicPlaying());

    auto effects = clock_.log().entriesOf("effect");
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[0].get("file"), "tone_2_5.mp3");
    EXPECT_EQ(effects[2].get("file"), "missing.mp3");
}

}  // namespace
