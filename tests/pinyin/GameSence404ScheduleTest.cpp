// The card's play schedule in virtual time, with recordings of known length
// (see the fixture): each step starts on the first 1 s tick after the
// previous recording has ended.
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "pinyin/GameSence404.h"
#include "pinyin/GameSence404Table.h"
#include "tests/pinyin/PinyinScreenFixture.h"

namespace {

using Kind = lark::Transition::Kind;

constexpr float kPlayX = 26, kPlayY = 9;
// Percent of the height for tones one to four, so tone two is kToneY[1].
constexpr float kToneY[4] = {64, 51, 38, 25};

// One expected recording of a card; the suffix follows the card's stem, so "game404_sm7" and
// "_ci.mp3" make "game404_sm7_ci.mp3".
struct Step {
    const char* suffix;
    double at;  // seconds after the card was created
};

class PinyinScheduleTest : public PinyinScreenTest {
protected:
    // The table of `type`, then a touch on the picture of `id`: the card with auto-play on.
    void openFromTable(int type, int id)
    {
        start([&] { return GameSence404Table::createScene(type); });
        // The table has eight pictures to a row, and the inner division must stay a whole-number
        // one to give the row. For id 24, 23 % 8 is 7 and 23 / 8 is 2, so the touch goes to 84,
        // 19.
        app.tap(14 + 10.0f * ((id - 1) % 8), 59 - 20.0f * ((id - 1) / 8));
        app.frames(1);
        ASSERT_EQ(GameSence404::id, id);
    }
    // The recordings started from the n-th card on, relative to its creation.
    std::vector<Played> playedSince(int card)
    {
        // There is no upper end: recordings of later cards are included too. For one card alone,
        // call this before the next card starts to speak.
        const double from = createdAt("GameSence404", card);
        std::vector<Played> played;
        for (const Played& p : musicPlayed())
            if (p.t >= from) played.push_back({p.file, p.t - from});
        return played;
    }
    void expectSteps(const std::vector<Played>& played, const std::string& stem, const std::vector<Step>& steps)
    {
        // Stops here if recordings are missing, so the loop cannot read past the end. Extra
        // recordings are accepted; a caller that allows none compares the sizes itself.
        ASSERT_GE(played.size(), steps.size()) << stem;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(played[i].file, stem + steps[i].suffix) << stem << " step " << i + 1;
            EXPECT_NEAR(played[i].t, steps[i].at, 0.06) << stem << " step " << i + 1;
        }
    }
    // Runs until `seconds` after the first card's creation.
    void advanceToCardTime(double seconds)
    {
        // Turns a time on the card's clock into the distance from now, so small steps already
        // taken do not add up. The time asked for must still lie ahead.
        app.advance(createdAt("GameSence404") + seconds - app.engine().director().getTime());
    }
    std::string playImage() { return imageOf(spriteAt(kPlayX, kPlayY)); }
    std::vector<std::string> filesSince(std::size_t first)
    {
        const std::vector<std::string> all = musicFiles();
        // The start is limited to the size, so a first beyond the end gives an empty list and not
        // an invalid range.
        return {all.begin() + static_cast<long>(std::min(first, all.size())), all.end()};
    }
};

TEST_F(PinyinScheduleTest, EachTypeSpeaksItsScheduleThenTurnsToTheNextItem)
{
    // The times follow from the lengths: the third tone starts at 6 and speaks until 8.5, so the
    // fourth waits for the tick at 9. Ids 24 and 16 are the last of their types and turn to 1,
    // while 7 goes on to 8.
    const struct {
        int type, id;
        const char* stem;
        std::vector<Step> steps;
        double turnAt;
        int nextId;
        const char* nextStem;
    } cases[] = {
        {1,
         24,
         "game404_ym24",
         {{"_1.mp3", 1},
          {"_1.mp3", 3},
          {"_2.mp3", 5},
          {"_3.mp3", 6},
          {"_4.mp3", 9},
          {"_ci.mp3", 10},
          {"_desc.mp3", 12}},
         15,
         1,
         "game404_ym1"},
        {2, 7, "game404_sm7", {{"_1.mp3", 1}, {"_ci.mp3", 3}, {"_desc.mp3", 5}}, 8, 8, "game404_sm8"},
        {3, 16, "game404_zt16", {{"_1.mp3", 1}}, 3, 1, "game404_zt1"},
    };
    for (const auto& c : cases) {
        openFromTable(c.type, c.id);
        const double created = createdAt("GameSence404");
        // Just short of the turn; the 0.2 s further down then steps over it. The gap shows that
        // the card turns at that tick and not earlier.
        app.advance(c.turnAt - 0.1);
        const std::vector<Played> played = playedSince(0);
        expectSteps(played, c.stem, c.steps);
        EXPECT_EQ(played.size(), c.steps.size()) << c.stem << ": nothing more while the last one speaks";
        EXPECT_EQ(createdAt("GameSence404", 1), -1) << c.stem;

        app.advance(0.2);
        EXPECT_NEAR(createdAt("GameSence404", 1) - created, c.turnAt, 0.06) << c.stem;
        expectTransition(Kind::PageTurnForward, "GameSence404");
        EXPECT_EQ(GameSence404::id, c.nextId) << c.stem;
        EXPECT_TRUE(GameSence404::isAutoPlay);
        EXPECT_TRUE(effects() == std::vector<std::string>{"ef_btn.mp3"}) << "only the table's touch sounded";

        app.advance(1.5);
        expectSteps(playedSince(1), c.nextStem, {{"_1.mp3", 1}});
    }
}

// Steps 1 and 2 play the same recording, so the pulse is what tells them apart: first the big
// picture, then tone one. Both are looked at 0.6 s into the step, at the top of the swell.
TEST_F(PinyinScheduleTest, TheSpeakingElementPulsesAndTheOthersRest)
{
    openFromTable(1, 2);
    lark::Sprite* item = spriteAt(26, 45);
    lark::Sprite* tone1 = spriteAt(50.8f, kToneY[0]);
    advanceToCardTime(1.6);  // 0.6 s into step 1
    EXPECT_NEAR(scaleFactorX(item), 0.9f * 1.1f, 1e-3);
    EXPECT_NEAR(scaleFactorX(tone1), 0.4f, 1e-4);
    advanceToCardTime(3.6);  // 0.6 s into step 2
    EXPECT_NEAR(scaleFactorX(item), 0.9f, 1e-4);
    EXPECT_NEAR(scaleFactorX(tone1), 0.4f * 1.1f, 1e-3);
}

TEST_F(PinyinScheduleTest, PausingInStepFourAndPlayingSpeaksStepFourAgain)
{
    openFromTable(1, 2);
    advanceToCardTime(7);  // step 4, the third tone, started at 6 and speaks until 8.5
    ASSERT_EQ(musicFiles().back(), "game404_ym2_3.mp3");
    app.tap(kPlayX, kPlayY);
    EXPECT_EQ(playImage(), "gamestudy_btn_play.png");
    EXPECT_FALSE(GameSence404::isAutoPlay);
    EXPECT_EQ(app.eventsOf("music_stop").size(), 1u) << "the pause cuts the recording off";
    const std::size_t before = musicFiles().size();
    app.advance(4);
    EXPECT_EQ(musicFiles().size(), before) << "paused";

    app.tap(kPlayX, kPlayY);
    EXPECT_EQ(playImage(), "gamestudy_btn_pause.png");
    // Play starts again with step 4 on the first tick, and the rest keep their distances: 1, 4, 5
    // and 7 s, with the page turn at 10. Nine seconds hold all four recordings but not the turn,
    // which the 2 s below then reach.
    app.advance(9);
    EXPECT_EQ(filesSince(before), (std::vector<std::string>{"game404_ym2_3.mp3", "game404_ym2_4.mp3",
                                                            "game404_ym2_ci.mp3", "game404_ym2_desc.mp3"}));
    // The table's touch, the pause and the play button.
    EXPECT_EQ(effects(), (std::vector<std::string>{"ef_btn.mp3", "ef_btn.mp3", "ef_btn.mp3"}));
    app.advance(2);
    EXPECT_EQ(GameSence404::id, 3) << "and then the next item";
}

TEST_F(PinyinScheduleTest, TouchingToneTwoThenPlayGoesOnFromToneTwo)
{
    openFromTable(1, 4);
    app.advance(1.2);  // step 1 speaks
    app.tap(50.8f, kToneY[1]);
    EXPECT_EQ(musicFiles().back(), "game404_ym4_2.mp3");
    EXPECT_EQ(playImage(), "gamestudy_btn_play.png");
    EXPECT_FALSE(GameSence404::isAutoPlay);
    lark::Sprite* tone2 = spriteAt(50.8f, kToneY[1]);
    EXPECT_NEAR(scaleFactorX(tone2), 0.4f * 1.2f, 0.005f) << "bumped while the finger is down";
    app.advance(0.2);
    EXPECT_NEAR(scaleFactorX(tone2), 0.4f, 1e-4) << "one bump, then at rest";
    // One less than the size, so the recording just started by the touch is the first in the list
    // below.
    const std::size_t before = musicFiles().size() - 1;
    app.advance(3);
    EXPECT_EQ(musicFiles().size(), before + 1) << "manual: nothing more";

    EXPECT_TRUE(app.tapName("card.play"));
    EXPECT_EQ(playImage(), "gamestudy_btn_pause.png");
    app.advance(10.5);  // the next item follows at least 11 s after play
    // Tone two appears twice: once for the touch, once because play takes up the schedule at the
    // touched tone and speaks it from the start.
    EXPECT_EQ(filesSince(before),
              (std::vector<std::string>{"game404_ym4_2.mp3", "game404_ym4_2.mp3", "game404_ym4_3.mp3",
                                        "game404_ym4_4.mp3", "game404_ym4_ci.mp3", "game404_ym4_desc.mp3"}));
}

TEST_F(PinyinScheduleTest, TouchedPicturesSpeakTheirRecording)
{
    const struct {
        int type;
        float x, y;
        const char* file;
    } cases[] = {
        {1, 26, 45, "game404_ym3_1.mp3"},           {1, 50.8f, kToneY[0], "game404_ym3_1.mp3"},
        {1, 50.8f, kToneY[2], "game404_ym3_3.mp3"}, {1, 50.8f, kToneY[3], "game404_ym3_4.mp3"},
        {1, 75, 57, "game404_ym3_ci.mp3"},          {1, 75, 35, "game404_ym3_desc.mp3"},
        {2, 26, 45, "game404_sm3_1.mp3"},           {2, 75, 35, "game404_sm3_desc.mp3"},
        {3, 26, 45, "game404_zt3_1.mp3"},
    };
    for (const auto& c : cases) {
        openFromTable(c.type, 3);
        // Past the first tick, so the touch comes while the card is speaking by itself and has to
        // take over from it.
        app.advance(1.2);
        app.tap(c.x, c.y);
        EXPECT_EQ(musicFiles().back(), c.file);
        EXPECT_FALSE(GameSence404::isAutoPlay) << c.file;
        EXPECT_EQ(effects().size(), 1u) << c.file << ": only the table's touch sounded";
    }
}

TEST_F(PinyinScheduleTest, PausingAWholeSyllablesOnlyRecordingAndPlayingReplaysIt)
{
    openFromTable(3, 5);
    app.advance(1.5);  // the only step speaks; the card waits to turn the page
    app.tap(kPlayX, kPlayY);
    // The turn was due 3 s after the card was created. The pause lasts until 4.5 s, so a turn that
    // was only waiting would have happened by now.
    app.advance(3);
    EXPECT_EQ(GameSence404::id, 5);
    app.tap(kPlayX, kPlayY);
    app.advance(1.1);
    EXPECT_EQ(musicFiles(), (std::vector<std::string>{"game404_zt5_1.mp3", "game404_zt5_1.mp3"}));
    EXPECT_EQ(createdAt("GameSence404", 1), -1) << "no page turn yet";
    // 3.6 s after play in all, past the turn at 3 s, which is counted afresh from the replay.
    app.advance(2.5);
    EXPECT_EQ(GameSence404::id, 6);
}

}  // namespace
