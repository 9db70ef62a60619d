// The sound switch on the main menu, through real taps and relaunches: it
// is stored, it holds after a relaunch, and with sound off the app plays
// everything at volume zero on the same timeline.
#include "tests/menu/MenuFixture.h"

#include "engine/core/AudioMute.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"

namespace {

constexpr float kSpeaker[] = {6, 90};

class SoundSwitchTest : public MenuFixture {
protected:
    bool muted() { return harness.engine().audioMute().isMuted(); }
    // The pictures of the speakers that show: one of the two, by the state.
    std::vector<std::string> speakerShown()
    {
        std::vector<std::string> pictures;
        for (lark::Node* node : harness.findAllByName("menu.sound")) {
            auto* sprite = dynamic_cast<lark::Sprite*>(node);
            if (sprite && sprite->getTexture() && app_test::shown(sprite))
                pictures.push_back(sprite->getTexture()->key());
        }
        return pictures;
    }
    // Every event of the run as "t ev file", without the mute.
    std::vector<std::string> timeline()
    {
        std::vector<std::string> lines;
        for (const auto& entry : harness.events())
            lines.push_back(std::to_string(entry.t) + " " + entry.ev + " " + entry.get("file"));
        return lines;
    }
    std::size_t soundEvents(bool mutedOnly)
    {
        std::size_t count = 0;
        for (const char* ev : {"music", "effect", "audio_play"})
            for (const auto& entry : harness.eventsOf(ev))
                if (!mutedOnly || entry.get("muted") == "true") ++count;
        return count;
    }
    // The start button, the module selection, back to the menu.
    void roundTrip()
    {
        EXPECT_TRUE(harness.tapName("menu.start"));
        ASSERT_TRUE(app_test::waitForScreen(harness, "GateSence"));
        harness.advance(2);
        harness.back();
        ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
        harness.advance(1);
    }
};

TEST_F(SoundSwitchTest, TheSpeakerTurnsSoundOffAndOnAndTheChoiceSurvivesARelaunch)
{
    launchAnswered();
    EXPECT_FALSE(muted());
    EXPECT_EQ(speakerShown(), std::vector<std::string>{"btn_sound_open.png"});
    harness.tap(kSpeaker[0], kSpeaker[1]);
    EXPECT_TRUE(muted());
    EXPECT_EQ(speakerShown(), std::vector<std::string>{"btn_sound_close.png"});
    EXPECT_EQ(setting("sound_on", -1), 0);
    // The switch's own click is already silent.
    EXPECT_EQ(harness.eventsOf("effect").back().get("muted"), "true");

    relaunch();
    EXPECT_TRUE(muted());
    EXPECT_EQ(speakerShown(), std::vector<std::string>{"btn_sound_close.png"});
    EXPECT_EQ(harness.eventsOf("music").back().get("muted"), "true");
    harness.tap(kSpeaker[0], kSpeaker[1]);
    EXPECT_FALSE(muted());
    relaunch();
    EXPECT_FALSE(muted());
    EXPECT_EQ(speakerShown(), std::vector<std::string>{"btn_sound_open.png"});
    EXPECT_EQ(setting("sound_on", -1), 1);
}

TEST_F(SoundSwitchTest, WithSoundOffEverySoundIsMutedOnTheSameTimeline)
{
    std::vector<std::string> runs[2];
    for (const bool on : {true, false}) {
        seed("sound_on", on ? 1 : 0);
        launchAnswered();
        roundTrip();
        ASSERT_GT(soundEvents(false), 2u);
        EXPECT_EQ(soundEvents(true), on ? 0u : soundEvents(false));
        runs[on ? 0 : 1] = timeline();
        harness.stop();
    }
    EXPECT_EQ(runs[1], runs[0]);
}

TEST_F(SoundSwitchTest, TheSpeakerOverlapsNoOtherControl)
{
    launchAnswered();
    lark::Node* speaker = harness.findShown("menu.sound");
    ASSERT_NE(speaker, nullptr);
    const lark::Rect box = speaker->getBoundingBox();
    for (const char* name : {"menu.exit", "menu.start", "menu.feedback", "menu.delete", "menu.update", "menu.report",
                             "menu.privacy", "menu.agreement", "menu.filing", "menu.title.1"}) {
        lark::Node* other = harness.findShown(name);
        ASSERT_NE(other, nullptr) << name;
        EXPECT_FALSE(box.intersects(other->getBoundingBox())) << name;
    }
}

}  // namespace
