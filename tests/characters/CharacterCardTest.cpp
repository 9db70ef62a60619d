// The character card through real input: the recording at the first tick
// and on touches, the bump, next and previous with page turns, the order
// in which overlapping elements are hit, and where its buttons lead.
#include "characters/Game301GateSence.h"
#include "characters/GameSence301.h"
#include "characters/GameSence301Record.h"
#include "characters/GameSence301Write.h"
#include "engine/core/Audio.h"
#include "engine/core/ConfigDictionary.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transition.h"
#include "tests/characters/CharacterFixture.h"

#include <filesystem>

namespace {

// Adds to the shared screen fixture what the card tests need: opening a card with auto-advance
// off, counting how often the music was stopped, and getting at a running page turn or fade.
class CharacterCardTest : public CharacterScreenTest {
protected:
    void openCard(int id)
    {
        start([id] { return GameSence301::createScene(id, false); });
    }
    std::size_t musicStops() { return app.eventsOf("music_stop").size(); }
    // Null unless the running scene is a transition, so it also serves as the test for whether one
    // has begun.
    lark::Transition* transition() { return dynamic_cast<lark::Transition*>(app.scene()); }
};

TEST_F(CharacterCardTest, ShowsTheCharacterAndRemembersItForTheModuleSelection)
{
    openCard(57);
    EXPECT_EQ(app.engine().settings().getIntegerForKey("itemId_game301", 0), 57);
    EXPECT_EQ(imageOf(dynamic_cast<lark::Sprite*>(app.findByName("card.picture"))), "game301_57_pic.png");
    // The label is found by its text among all labels on the screen, so the test does not depend
    // on its name or place.
    bool pinyinShown = false;
    for (auto* label : app.findAll<lark::Label>()) pinyinShown |= label->getString() == text("game301_py_57");
    EXPECT_TRUE(pinyinShown);
    EXPECT_TRUE(std::filesystem::exists(dbPath())) << "the card creates the drawing table";
}

// A damaged frame count (two thousand million) animates the frames the
// assets hold, on the card and on the practice screen alike.
TEST_F(CharacterCardTest, AFrameCountBeyondTheFramesThereAnimatesTheFramesThere)
{
    const std::string claim =
        "<plist version=\"1.0\"><dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict>"
        "<key>data</key><dict><key>game301_anim_num_5</key><string>2000000000</string></dict></dict></plist>";
    // Counts the files from anim1 upwards and stops at the first gap, so the expected last frame
    // follows the assets and not a fixed number.
    int frames = 0;
    while (std::filesystem::exists(assets.path() + "game301_5_anim" + std::to_string(frames + 1) + ".png")) ++frames;
    // With a single frame, reaching the last one and starting again at the first could not be told
    // apart.
    ASSERT_GT(frames, 1);
    for (const bool practice : {false, true}) {
        start([&claim, practice]() -> lark::Scene* {
            // The claim goes into the engine that start() has just made and before the scene is
            // created, because the scene may read the count while it is being built.
            lark::Engine::current().config().loadString(claim);
            return practice ? GameSence301Write::createScene(5) : GameSence301::createScene(5, false);
        });
        ASSERT_EQ(screen(), practice ? "GameSence301Write" : "GameSence301");
        auto* animation = dynamic_cast<lark::Sprite*>(app.findByName(practice ? "practice.model" : "card.animation"));
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(imageOf(animation), "game301_5_anim1.png") << practice;
        // Each frame lasts 0.6 seconds, and the extra 0.3 lands in the middle of the last one.
        // With four frames that is 2.1 seconds, inside the span from 1.8 to 2.4; another 0.6 wraps
        // to the first.
        app.advance(0.6 * (frames - 1) + 0.3);
        EXPECT_EQ(imageOf(animation), "game301_5_anim" + std::to_string(frames) + ".png") << practice;
        app.advance(0.6);
        EXPECT_EQ(imageOf(animation), "game301_5_anim1.png") << "the cycle starts again after the last frame there";
        app.stop();
    }
}

TEST_F(CharacterCardTest, SpeaksAtTheFirstTickAndATouchWithinTheFirstSecondIsRestartedThere)
{
    openCard(5);
    // Half a second is still before the first tick; the next 0.6 brings the total to 1.1 and
    // carries it past the tick at one second.
    app.advance(0.5);
    EXPECT_TRUE(musicFiles().empty());
    app.advance(0.6);
    ASSERT_EQ(musicFiles(), std::vector<std::string>{"game301_5.mp3"});
    EXPECT_EQ(app.eventsOf("music").front().get("loop"), "false");
    app.stop();

    openCard(5);
    EXPECT_TRUE(app.tapName("card.picture"));  // the picture
    // The touch starts the recording at once, without waiting for the tick. The tick then starts
    // it anew, which gives two equal entries.
    EXPECT_EQ(musicFiles().size(), 1u);
    app.advance(1.0);
    EXPECT_EQ(musicFiles(), (std::vector<std::string>{"game301_5.mp3", "game301_5.mp3"}));
    EXPECT_GE(musicStops(), 1u) << "the first tick stops the running recording";
    app.advance(3);
    EXPECT_EQ(musicFiles().size(), 2u) << "with auto-advance off the timer speaks once";
}

TEST_F(CharacterCardTest, PictureAnimationAndPinyinBumpAndRestartTheRecording)
{
    const struct {
        // The positions are percentages of the window, as the harness takes its taps.
        const char* what;
        float x, y;
    } elements[] = {{"picture", 30, 45}, {"animation", 67, 50}, {"pinyin", 67, 70}};
    for (const auto& e : elements) {
        openCard(5);
        app.advance(1.1);  // the recording plays
        // Taken after the first tick, so that only the stop caused by the touch is counted below.
        // The recordings add up over the run: one from the tick, one from the touch.
        const std::size_t stops = musicStops();
        app.tap(e.x, e.y);
        EXPECT_EQ(musicFiles().size(), 2u) << e.what;
        EXPECT_EQ(musicStops(), stops + 1) << e.what;
        EXPECT_EQ(screen(), "GameSence301") << e.what;
        app.stop();
    }
}

TEST_F(CharacterCardTest, ArrowsTurnThePageAndWrapAroundWithoutASound)
{
    // The first two cases cross the ends of the 98 characters: next from 98 gives 1, previous from
    // 1 gives 98. The direction of the page turn follows the arrow, not the change in number.
    const struct {
        int from;
        float x;
        int to;
        lark::Transition::Kind kind;
    } cases[] = {
        {98, 95, 1, lark::Transition::Kind::PageTurnForward},
        {1, 5, 98, lark::Transition::Kind::PageTurnBackward},
        {40, 95, 41, lark::Transition::Kind::PageTurnForward},
        {40, 5, 39, lark::Transition::Kind::PageTurnBackward},
    };
    for (const auto& c : cases) {
        openCard(c.from);
        app.tap(c.x, 45);
        // One frame lets the transition become the running scene; it has to be looked at before
        // settle() lets it finish.
        app.frames(1);
        ASSERT_NE(transition(), nullptr) << c.from;
        EXPECT_EQ(transition()->kind(), c.kind) << c.from;
        settle();
        EXPECT_EQ(GameSence301::id, c.to);
        EXPECT_EQ(screen(), "GameSence301");
        // The remembered character must follow the arrows too, not just the card that was opened
        // first.
        EXPECT_EQ(app.engine().settings().getIntegerForKey("itemId_game301", 0), c.to);
        EXPECT_EQ(effectCount("ef_btn.mp3"), 0u);
        app.stop();
    }
}

TEST_F(CharacterCardTest, ThePictureWinsOverAnArrowItOverlaps)
{
    // Written before the card opens, so that the card is built with the wide picture.
    writeImage("game301_5_pic.png", 900, 300);  // reaches over the previous arrow
    openCard(5);
    app.tap(5, 45);
    // No time has passed since the start, so this recording can come only from the touch on the
    // picture. The wait that follows gives a page turn time to show if the arrow had reacted as
    // well.
    EXPECT_EQ(musicFiles(), std::vector<std::string>{"game301_5.mp3"});
    app.advance(1.5);
    EXPECT_EQ(screen(), "GameSence301");
    EXPECT_EQ(GameSence301::id, 5);
}

TEST_F(CharacterCardTest, ButtonsOpenPracticeAndRecordsOfTheCharacterAndBackOpensTheListAtIt)
{
    // The last case uses the back key, and its coordinates are not read.
    const struct {
        float x, y;
        bool key;
        const char* screen;
    } cases[] = {
        {65, 10, false, "GameSence301Write"},
        {35, 10, false, "GameSence301Record"},
        {92, 90, false, "Game301GateSence"},
        {0, 0, true, "Game301GateSence"},
    };
    for (const auto& c : cases) {
        openCard(33);
        if (c.key)
            app.back();
        else
            app.tap(c.x, c.y);
        app.frames(1);
        ASSERT_NE(transition(), nullptr) << c.screen;
        EXPECT_EQ(transition()->kind(), lark::Transition::Kind::Fade) << c.screen;
        settle();
        EXPECT_EQ(screen(), c.screen);
        EXPECT_EQ(effectCount("ef_btn.mp3"), 1u) << c.screen;
        app.stop();
    }
    // These static members outlast the engines stopped in the loop, so the character handed to
    // each of the three screens can still be checked here.
    EXPECT_EQ(GameSence301Write::id, 33);
    EXPECT_EQ(GameSence301Record::fromId, 33);
    EXPECT_EQ(Game301GateSence::itemNo, 33);
}

TEST_F(CharacterCardTest, WithAutoAdvanceTheCardTurnsToTheNextOnceTheRecordingHasEnded)
{
    start([] { return GameSence301::createScene(98, true); });
    app.advance(1.1);
    ASSERT_EQ(musicFiles(), std::vector<std::string>{"game301_98.mp3"});
    // Polls frame by frame, so the length of the recording need not be known. The limit of 400
    // frames makes a card that does not turn fail at the next line instead of hanging the test.
    for (int frame = 0; frame < 400 && !transition(); ++frame) app.frames(1);
    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(transition()->kind(), lark::Transition::Kind::PageTurnForward);
    EXPECT_FALSE(app.engine().audio().isBackgroundMusicPlaying()) << "only once the recording has ended";
    settle();
    EXPECT_EQ(GameSence301::id, 1);
    EXPECT_TRUE(GameSence301::isAutoPlay);
    // The flag is static and would otherwise stay on for later tests in the same process.
    GameSence301::isAutoPlay = false;
}

}  // namespace
