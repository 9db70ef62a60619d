// The audio mute in the shared bookkeeping: muted, music, effects and
// recordings run on the app clock exactly as with sound, and their events
// say `muted: true`.
#include <gtest/gtest.h>

#include "engine/core/AudioMute.h"
#include "engine/services/TrackedAudioEngine.h"
#include "engine/services/TrackedAudioPlayer.h"
#include "tests/engine/audio/VirtualClock.h"

namespace {

class AudioMuteTest : public ::testing::Test {
protected:
    // Music, an effect and two recordings in a row, the second started by
    // the first one's end handler, with a pause and a seek on the way; every
    // event as "t ev file", and how many said `muted: true`.
    std::pair<std::vector<std::string>, std::size_t> play(bool muted)
    {
        lark::AudioMute mute;
        mute.setMuted(muted);
        std::unique_ptr<lark::TrackedAudioEngine> engine;
        std::unique_ptr<lark::TrackedAudioPlayer> player;
        VirtualClock clock{[&](float dt) {
            engine->update(dt);
            player->update(dt);
        }};
        engine = std::make_unique<lark::TrackedAudioEngine>(nullptr, &clock.files(), &clock.log(), &mute);
        player = std::make_unique<lark::TrackedAudioPlayer>(nullptr, &clock.files(), &clock.log(), &mute);

        player->playBackgroundMusic("tone_2_5.mp3", false);
        player->playEffect("stereo_1_2.mp3");
        const int first = engine->play2d("tone_2_5.mp3");
        engine->setFinishCallback(first, [&](int, const std::string&) { engine->play2d("stereo_1_2.mp3"); });
        clock.advance(0.5);
        engine->pause(first);
        clock.advance(0.5);
        engine->resume(first);
        engine->setCurrentTime(first, 1.0f);
        clock.advance(5);

        std::vector<std::string> lines;
        std::size_t mutedEvents = 0;
        for (const lark::EventLog::Entry& entry : clock.log().entries()) {
            lines.push_back(std::to_string(entry.t) + " " + entry.ev + " " + entry.get("file"));
            if (entry.get("muted") == "true") ++mutedEvents;
        }
        return {lines, mutedEvents};
    }
};

TEST_F(AudioMuteTest, MutedSoundsKeepEveryTimingAndSaySoInTheirEvents)
{
    const auto [heard, mutedWhenHeard] = play(false);
    const auto [silent, mutedWhenSilent] = play(true);
    EXPECT_EQ(silent, heard);
    EXPECT_EQ(mutedWhenHeard, 0u);
    // music, effect and both recordings
    EXPECT_EQ(mutedWhenSilent, 4u);
    ASSERT_FALSE(heard.empty());
    EXPECT_NE(std::find_if(heard.begin(), heard.end(),
                           [](const std::string& line) { return line.find("audio_finish") != std::string::npos; }),
              heard.end());
}

}  // namespace
