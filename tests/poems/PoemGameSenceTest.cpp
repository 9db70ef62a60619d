/*
 * Drives the poem player through real taps and passing time, and checks what it shows, what it
 * stores and which events it logs. A test writes a small database, opens the player on a poem,
 * acts, and looks nodes up again by their place on the screen, so a moved button or label breaks
 * the helpers. The poem shown and the remembered list position are set separately, because next
 * and previous go by the position. Two tests use module 638, the others 637; the parameterised
 * classes run one scenario over a table of cases.
 */
#include "app/GameUtil.h"
#include "data/LearnedRecords.h"
#include "engine/core/EventLog.h"
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "poems/PoemModules.h"
#include "tests/poems/PoemScreenFixture.h"

#include <algorithm>
#include <cmath>

namespace {

// Percent of the screen, with y counted from the bottom: next lies below the play button and
// previous above it, all three in one column.
constexpr float kPlayX = 5.2f, kPlayY = 45, kNextY = 28, kPrevY = 62;
// The tabs from top to bottom: translation, notes, appreciation, author. Tests number them from 1,
// so tab 3 is at kTabY[2].
constexpr float kTabX = 63, kTabY[4] = {67, 52, 37, 22};

// The helpers search the running scene on each call and keep no nodes, since a change of poem
// replaces the whole screen.
class PoemPlayerTest : public PoemScreenTest {
protected:
    // Opens the player of module 637 on poem `id` with the remembered position and play type.
    void openPlayer(int id, int position = 1, int playType = 0)
    {
        // Written inside the function given to start, just before the scene is created, so the
        // player finds them when it is built. Nothing ties the position to the poem id; a test
        // chooses both.
        start([&] {
            settings().setIntegerForKey("game637_userSelectItemIndex", position);
            settings().setIntegerForKey("game637_user_selected_play_type", playType);
            return Game637GameSence::createScene(id);
        });
    }
    std::string timeText() { return labelAt(47, 4)->getString(); }
    std::string playImage() { return imageOf(spriteAt(kPlayX, kPlayY)); }
    lark::Sprite* disc() { return spriteAt(6.5f, 6); }
    lark::ui::Slider* slider() { return app.find<lark::ui::Slider>(); }
    lark::Label* detailLabel()
    {
        // The text panel is recognised by the line feed its text begins with. The result is null
        // when no label has one.
        for (auto* label : app.findAll<lark::Label>())
            if (label->getString().starts_with("\n")) return label;
        return nullptr;
    }
    std::vector<lark::EventLog::Entry> audio(const std::string& ev) { return app.eventsOf(ev); }
    int players()
    {
        // Counts the player screens created, not those still shown, so one change of poem makes it
        // 2.
        const std::vector<std::string> names = screensCreated();
        return static_cast<int>(std::count(names.begin(), names.end(), "Game637GameSence"));
    }
    // Whether the disc turns over the next half second.
    bool discTurns()
    {
        const float before = disc()->getRotation();
        // Asking moves the clock: the recording plays on for half a second, which a test reading
        // times afterwards must allow for.
        app.advance(0.5);
        return disc()->getRotation() != before;
    }
};

}  // namespace

// Titles of 4, 5, 10 and 17 characters get smaller and smaller type. Only the longest also gets a
// box of 800 by 150 to wrap in; the empty size of the others means no fixed box.
TEST_F(PoemPlayerTest, TitleSizeFollowsItsLength)
{
    writeDb(kPoemSongModule, {{1, "李白", ""}},
            {{1, "一二三四", 1, "a"},
             {2, "一二三四五", 1, "b"},
             {3, "一二三四五六七八九十", 1, "c"},
             {4, "一二三四五六七八九十一二三四五六七", 1, "d"}});
    const struct {
        int id;
        float size;
        lark::Size box;
    } cases[] = {{1, 90, {}}, {2, 70, {}}, {3, 50, {}}, {4, 40, {800, 150}}};
    for (const auto& c : cases) {
        openPlayer(c.id);
        lark::Label* title = labelAt(34, 75);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getSystemFontSize(), c.size) << c.id;
        EXPECT_EQ(title->getDimensions(), c.box) << c.id;
        EXPECT_EQ(labelAt(34, 66.5f)->getString(), "李白");
    }
}

TEST_F(PoemPlayerTest, AVariantIsMarkedBesideItsTitle)
{
    // The title plain (pinyin that does not fit it) and with its pinyin over it.
    for (const char* titlePinyin : {"py", "jìng yè sī"}) {
        SCOPED_TRACE(titlePinyin);
        // Both poems have the same title and author and differ in one character of the verse. Only
        // the second is listed as a variant, so the mark cannot come from the title being found
        // twice.
        FixturePoem variant{2, "静夜思", 1, "b", "床前看月光#疑是地上霜"};
        variant.variant = true;
        variant.titlePinyin = titlePinyin;
        writeDb(kPoemSongModule, {{1, "李白", ""}}, {{1, "静夜思", 1, "a", "床前明月光#疑是地上霜"}, variant});
        openPlayer(1);
        EXPECT_EQ(app.findByName("title.variant"), nullptr);
        openPlayer(2);
        auto* mark = dynamic_cast<lark::Label*>(app.findByName("title.variant"));
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getString(), "异文");
        // Right of the title centred at 34 %, at its height, well inside the poem's panel (1280 x 720).
        const lark::Rect box = mark->getBoundingBox();
        // In pixels the mark must lie between 435.2 and 640 across, with its middle within 40 of a
        // height of 540.
        EXPECT_GT(box.minX(), 1280 * 0.34f);
        EXPECT_LT(box.maxX(), 1280 * 0.5f);
        EXPECT_NEAR(box.minY() + box.size.height / 2, 720 * 0.75f, 40);
    }
}

TEST_F(PoemPlayerTest, VersesAreSeparatedByAnEmptyLine)
{
    writeDb(kPoemSongModule, {{1, "李白", ""}}, {{1, "静夜思", 1, "a", "床前明月光#疑是地上霜"}});
    openPlayer(1);
    const auto at = [&](const std::string& character) {
        // Each character of the poem is a label of its own, so one is found by its whole text.
        // Labels can have different parents, hence the conversion to world space before positions
        // are compared.
        for (auto* label : app.findAll<lark::Label>())
            if (label->getString() == character) return label->getParent()->convertToWorldSpace(label->getPosition());
        ADD_FAILURE() << character;
        return lark::Vec2{};
    };
    // One verse a row, an empty row between them.
    const float row = at("床").y - at("疑").y;
    EXPECT_NEAR(at("床").y, at("光").y, 0.5f);
    EXPECT_GT(at("光").x, at("床").x);
    // Size 49 with 1.25 line spacing, at half scale, is 30.625 units on a screen 480 high. On one
    // 720 high that is about 45.9, and verses with an empty row between them stand 91.9 apart.
    const float lineHeight = 49 * 1.25f * 0.5f * app.host().percentPoint(0, 100).y / 480;
    EXPECT_NEAR(row, 2 * lineHeight, 0.5f);
}

TEST_F(PoemPlayerTest, TabsShowTheirTextAtTheirSizeFromTheTop)
{
    writeDb(kPoemSongModule, {{1, "李白", "生平"}}, {{1, "静夜思", 1, "a", "床前明月光", "译文", "注释", "赏析"}});
    openPlayer(1);
    const auto tabImages = [&] {
        std::vector<std::string> images;
        // Goes by position from the top tab down, not by the order in which the buttons were
        // found, so tabImages()[c.tab - 1] is the picture of that tab.
        for (float y : kTabY)
            for (auto* button : app.findAll<lark::ui::Button>())
                if (button->getPosition() == app.host().percentPoint(kTabX, y))
                    images.push_back(button->getNormalImage());
        return images;
    };
    EXPECT_EQ(detailLabel()->getString(), "\n译文");
    EXPECT_EQ(detailLabel()->getSystemFontSize(), 36);
    EXPECT_EQ(tabImages(),
              (std::vector<std::string>{"game637_game_thebtn_yiwen_light.png", "game637_game_thebtn_zhushi.png",
                                        "game637_game_thebtn_shangxi.png", "game637_game_thebtn_zuozhe.png"}));

    // The label sits in the inner container of the scroll view, so the view is its parent's
    // parent.
    auto* panel = dynamic_cast<lark::ui::ScrollView*>(detailLabel()->getParent()->getParent());
    ASSERT_NE(panel, nullptr);
    const lark::Vec2 top = panel->getContentOffset();
    // Moves the text away from its start. Only because of this does the offset check after the
    // next tap show that changing tabs scrolls back to the top.
    app.drag(83, 20, 83, 60, 0.3);
    app.advance(0.5);
    EXPECT_NE(panel->getContentOffset(), top);

    // The player opens on tab 1, so the order 3, 2, 4, 1 makes each tap a real change and ends
    // where it began. The appreciation is the one text set smaller, at 32 instead of 36.
    const struct {
        int tab;
        const char* text;
        float size;
        const char* lit;
    } cases[] = {{3, "\n赏析", 32, "shangxi"},
                 {2, "\n注释", 36, "zhushi"},
                 {4, "\n生平", 36, "zuozhe"},
                 {1, "\n译文", 36, "yiwen"}};
    for (const auto& c : cases) {
        app.tap(kTabX, kTabY[c.tab - 1]);
        EXPECT_EQ(detailLabel()->getString(), c.text);
        EXPECT_EQ(detailLabel()->getSystemFontSize(), c.size);
        EXPECT_EQ(panel->getContentOffset(), top);
        EXPECT_EQ(tabImages()[c.tab - 1], std::string("game637_game_thebtn_") + c.lit + "_light.png");
    }
    // Four tab taps, four sounds; opening the player and dragging the text make none.
    EXPECT_EQ(effects().size(), 4u);
}

TEST_F(PoemPlayerTest, ATabWithoutItsTextSaysSo)
{
    // The biography holds only a space and a line feed, and has to count as missing just like an
    // empty text. The notes are filled in, to show that the placeholder is chosen for each tab
    // alone.
    writeDb(kRecitedPoemModule, {{1, "李白", " \n"}}, {{1, "静夜思", 1, "a", "床前明月光", "", "注释", ""}});
    start([] { return Game638GameSence::createScene(1); });
    const struct {
        int tab;
        const char* text;
    } cases[] = {{1, "\n暂无译文"}, {2, "\n注释"}, {3, "\n暂无赏析"}, {4, "\n暂无作者介绍"}};
    for (const auto& c : cases) {
        app.tap(kTabX, kTabY[c.tab - 1]);
        EXPECT_EQ(detailLabel()->getString(), c.text) << "tab " << c.tab;
    }
}

TEST_F(PoemPlayerTest, PlayPauseAndTheDiscFollowTheRecording)
{
    writeDb(kPoemSongModule, {{1, "李白", ""}}, {{1, "静夜思", 1, "long_jys"}});
    openPlayer(1);
    // The recording starts by itself when the player opens; no tap came before this.
    ASSERT_EQ(audio("audio_play").size(), 1u);
    EXPECT_EQ(audio("audio_play")[0].get("file"), "gushigequ/long_jys.mp3");
    EXPECT_EQ(playImage(), "game637_game_btn_pause.png");
    EXPECT_TRUE(discTurns());

    app.tap(kPlayX, kPlayY);
    EXPECT_EQ(audio("audio_pause").size(), 1u);
    EXPECT_EQ(playImage(), "game637_game_btn_play.png");
    const std::string pausedAt = timeText();
    EXPECT_FALSE(discTurns());
    // discTurns let half a second pass, so an equal text means that the time stood still during
    // the pause.
    EXPECT_EQ(timeText(), pausedAt);

    app.tap(kPlayX, kPlayY);
    EXPECT_EQ(audio("audio_resume").size(), 1u);
    EXPECT_EQ(playImage(), "game637_game_btn_pause.png");
    EXPECT_TRUE(discTurns());
    EXPECT_EQ(effects(), (std::vector<std::string>{"ef_btn.mp3", "ef_btn.mp3"}));
}

TEST_F(PoemPlayerTest, TimeLabelAndSliderFollowTheRecording)
{
    writeDb(kPoemSongModule, {{1, "李白", ""}}, {{1, "静夜思", 1, "long_jys"}});
    openPlayer(1);
    app.advance(0.2);
    EXPECT_EQ(timeText(), "00:00 / 01:15");
    app.advance(10);
    EXPECT_EQ(timeText(), "00:10 / 01:15");
    // The recording lasts 75.9 seconds, shown as 01:15 because fractions are dropped. After 10.2
    // seconds the slider is at 13.4 percent, within the tolerance around 13.
    EXPECT_NEAR(slider()->getPercent(), 13, 1);
}

TEST_F(PoemPlayerTest, SeekingWhilePausedMovesThePausedRecording)
{
    writeDb(kPoemSongModule, {{1, "李白", ""}}, {{1, "静夜思", 1, "long_jys"}});
    openPlayer(1);
    app.advance(0.5);
    // Paused before the drag, so the seek has to move a recording that is not running and must not
    // set it going.
    app.tap(kPlayX, kPlayY);
    // From the bar's left end to the slider's centre.
    app.drag(16, 9, 33, 9, 0.3);
    app.advance(0.2);
    ASSERT_EQ(audio("audio_seek").size(), 1u);
    EXPECT_NEAR(std::stof(audio("audio_seek")[0].get("seconds")), 75.9 / 2, 0.2);
    EXPECT_EQ(slider()->getPercent(), 50);
    // Half of 75.9 is 37.95, shown as 37. After play and two more seconds it is 39.95, shown as
    // 39, so playback went on from the new place.
    EXPECT_EQ(timeText(), "00:37 / 01:15");
    EXPECT_TRUE(audio("audio_resume").empty());

    app.tap(kPlayX, kPlayY);
    app.advance(2);
    EXPECT_EQ(timeText(), "00:39 / 01:15");
}

struct EndCase {
    int playType;
    int players;   // player screens created in all
    int shownId;   // poem shown after the end
    int position;  // remembered position after the end
};

// Runs on the helpers of PoemPlayerTest, with one way of ending a recording as its parameter.
class PoemEndTest : public PoemPlayerTest, public testing::WithParamInterface<EndCase> {};

TEST_P(PoemEndTest, PlayTypeDecidesWhatFollowsTheEnd)
{
    writeNumberedDb(kPoemSongModule, 5);
    openPlayer(2, 2, GetParam().playType);
    // The numbered poems have recordings of 3 seconds. This passes the end of the first one, but
    // not that of a recording started after it.
    app.advance(3.2);
    settle();
    EXPECT_EQ(audio("audio_finish").size(), 1u);
    EXPECT_EQ(players(), GetParam().players);
    EXPECT_EQ(Game637GameSence::shiCiId, GetParam().shownId);
    EXPECT_EQ(settings().getIntegerForKey("game637_userSelectItemIndex", 0), GetParam().position);
    // Every player screen starts its recording once, so a repeat comes from a new screen and not
    // from the old one playing again.
    EXPECT_EQ(audio("audio_play").size(), static_cast<std::size_t>(GetParam().players));
}

// Type 0 stops on the same poem, 1 opens poem 2 again in a new player, and 2 goes on to poem 3 and
// stores position 3. The unknown type 7 behaves like 0.
INSTANTIATE_TEST_SUITE_P(PlayTypes, PoemEndTest,
                         testing::Values(EndCase{0, 1, 2, 2}, EndCase{1, 2, 2, 2}, EndCase{2, 2, 3, 3},
                                         EndCase{7, 1, 2, 2}));

TEST_F(PoemPlayerTest, OnceStopsAtTheEndAndPlayStartsAgainFromTheBeginning)
{
    writeNumberedDb(kPoemSongModule, 5);
    openPlayer(2);
    app.advance(3.5);
    EXPECT_EQ(timeText(), "00:00 / 00:03");
    EXPECT_EQ(slider()->getPercent(), 0);
    EXPECT_EQ(playImage(), "game637_game_btn_play.png");
    EXPECT_FALSE(discTurns());

    app.tap(kPlayX, kPlayY);
    // A second audio_play, not a resume: after the end the recording is started afresh, and the
    // time counts from zero again.
    ASSERT_EQ(audio("audio_play").size(), 2u);
    EXPECT_EQ(playImage(), "game637_game_btn_pause.png");
    app.advance(1.2);
    EXPECT_EQ(timeText(), "00:01 / 00:03");
}

// A poem heard to its end is kept for the child by what a new import keeps:
// title, author and first line; one stopped before its end is not.
TEST_F(PoemPlayerTest, APoemHeardToItsEndIsKeptByTitleAuthorAndFirstLine)
{
    writeNumberedDb(kPoemSongModule, 5);
    openPlayer(2);
    // Half of the 3 seconds, so nothing may be recorded yet; the next 2 seconds pass the end.
    app.advance(1.5);
    EXPECT_TRUE(app.eventsOf("learned").empty());
    app.advance(2);
    const std::vector<lark::EventLog::Entry> learned = app.eventsOf("learned");
    ASSERT_EQ(learned.size(), 1u);
    EXPECT_EQ(learned[0].get("kind"), "heard");
    EXPECT_EQ(learned[0].get("id"), "poem 2\tpoet\tline 2");
    EXPECT_EQ(learned[0].get("seconds"), "3");
    // Read back from the data directory through a new LearnedRecords object, so this checks what
    // was stored and not just the logged event.
    const std::vector<LearnedRecords::Row> rows = LearnedRecords(app.dataDir()).latest("heard", 5);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].happening.module, "game637");
    EXPECT_EQ(rows[0].happening.item, "poem 2\tpoet\tline 2");
    EXPECT_EQ(rows[0].happening.seconds, 3);
    EXPECT_EQ(rows[0].happening.date, app.engine().localDate());
}

struct MoveCase {
    int position;
    bool next;
    int id, stored;
};

class PoemMoveTest : public PoemPlayerTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(PoemMoveTest, NextAndPreviousWalkTheRememberedListAround)
{
    writeNumberedDb(kPoemSongModule, 5);
    // The poem opened is 3 in every case while the position varies, which shows that the step
    // starts from the stored position and not from the poem on the screen.
    openPlayer(3, GetParam().position);
    app.tap(kPlayX, GetParam().next ? kNextY : kPrevY);
    settle();
    EXPECT_EQ(audio("audio_stop").size(), 1u);
    EXPECT_EQ(players(), 2);
    EXPECT_EQ(Game637GameSence::shiCiId, GetParam().id);
    EXPECT_EQ(settings().getIntegerForKey("game637_userSelectItemIndex", 0), GetParam().stored);
}

// In a list of 5, next from 5 gives 1 and previous from 1 gives 5. Positions outside the list are
// brought back to an end: 9, 0 and -2 lead to 1 going forward or to 5 going back.
INSTANTIATE_TEST_SUITE_P(Positions, PoemMoveTest,
                         testing::Values(MoveCase{3, true, 4, 4}, MoveCase{3, false, 2, 2}, MoveCase{5, true, 1, 1},
                                         MoveCase{1, false, 5, 5}, MoveCase{9, true, 1, 1}, MoveCase{9, false, 5, 5},
                                         MoveCase{0, true, 1, 1}, MoveCase{-2, false, 5, 5}));

TEST_F(PoemPlayerTest, NextFollowsTheRememberedSearch)
{
    writeNumberedDb(kPoemSongModule, 12);
    // "line 1" matches poems 1, 10, 11 and 12.
    openPlayer(10, 2);
    // Set while the player is already open, so the list is looked up when next is pressed. In the
    // filtered list poem 10 is at position 2 and poem 11 at position 3; without the filter,
    // position 3 would be poem 3.
    settings().setStringForKey("game637_userInput_shiju", "line 1");
    app.tap(kPlayX, kNextY);
    settle();
    EXPECT_EQ(Game637GameSence::shiCiId, 11);
    EXPECT_EQ(settings().getIntegerForKey("game637_userSelectItemIndex", 0), 3);
}

TEST_F(PoemPlayerTest, WithAnEmptyListNextAndPreviousStayStopped)
{
    writeNumberedDb(kPoemSongModule, 5);
    openPlayer(2, 2);
    // No author matches, so the list has no position to go to. The player stays on its poem and
    // the stored position stays 2.
    settings().setStringForKey("game637_userInput_author", "nobody");
    app.tap(kPlayX, kNextY);
    app.tap(kPlayX, kPrevY);
    settle();
    EXPECT_EQ(players(), 1);
    EXPECT_EQ(screenName(), "Game637GameSence");
    // Two presses give one stop, as the recording is already stopped when the second comes.
    EXPECT_EQ(audio("audio_stop").size(), 1u);
    EXPECT_EQ(settings().getIntegerForKey("game637_userSelectItemIndex", 0), 2);
    EXPECT_EQ(playImage(), "game637_game_btn_pause.png");
    EXPECT_FALSE(discTurns());
}

TEST_F(PoemPlayerTest, NextPressedTwiceChangesThePoemOnce)
{
    writeNumberedDb(kPoemSongModule, 5);
    openPlayer(1, 1);
    app.tap(kPlayX, kNextY);
    // Pressed before settle, while the first change is still under way. If it counted, a third
    // player would be made or the position would move to 3.
    app.tap(kPlayX, kNextY);
    settle();
    EXPECT_EQ(players(), 2);
    EXPECT_EQ(Game637GameSence::shiCiId, 2);
    EXPECT_EQ(settings().getIntegerForKey("game637_userSelectItemIndex", 0), 2);
}

// The fixture's pinyin ("py") does not align, so the voice has nothing to say.
TEST_F(PoemPlayerTest, RecitedPoemWithNeitherRecordingNorPinyinIsShownButNotStarted)
{
    writeDb(kRecitedPoemModule, {{1, "李白", ""}},
            {{1, "春望", 1, "a_chunwang"}, {2, "望庐山瀑布", 1, ""}, {3, "静夜思", 1, "c_jys"}});
    // Opens the middle one of three poems, the only one without a recording, so that both
    // neighbours can be reached from it.
    start([&] {
        settings().setIntegerForKey("game638_userSelectItemIndex", 2);
        return Game638GameSence::createScene(2);
    });
    EXPECT_EQ(labelAt(34, 75)->getString(), "望庐山瀑布");
    // The disc turns on opening even though nothing is played or spoken.
    EXPECT_TRUE(discTurns());
    EXPECT_TRUE(audio("audio_play").empty());
    EXPECT_TRUE(audio("voice").empty());
    app.tap(kPlayX, kPlayY);
    app.advance(0.5);
    EXPECT_EQ(imageOf(spriteAt(kPlayX, kPlayY)), "game638_game_btn_pause.png");
    EXPECT_EQ(timeText(), "");
    // With no recording under way the tap has nothing to pause: the button keeps its picture and
    // the time label stays empty.
    EXPECT_TRUE(audio("audio_pause").empty());

    app.tap(kPlayX, kNextY);
    settle();
    EXPECT_EQ(Game638GameSence::shiCiId, 3);
    // Going back from poem 3 to poem 1 passes through poem 2, so a poem without a recording is
    // neither skipped nor a place where the walk gets stuck.
    app.tap(kPlayX, kPrevY);
    settle();
    app.tap(kPlayX, kPrevY);
    settle();
    EXPECT_EQ(Game638GameSence::shiCiId, 1);
    EXPECT_EQ(settings().getIntegerForKey("game638_userSelectItemIndex", 0), 1);
}

TEST_F(PoemPlayerTest, SettingsButtonStopsTheRecordingAndSoundsOnlyWithTheSoundFlag)
{
    writeNumberedDb(kPoemSongModule, 3);
    for (bool sound : {true, false}) {
        GameUtil::isSoundOpen = sound;
        openPlayer(2);
        app.tap(kTabX, kTabY[1]);  // sounds whatever the flag says
        EXPECT_TRUE(app.tapName("player.settings"));
        settle();
        EXPECT_EQ(screenName(), "Game637PlaySetSence");
        EXPECT_EQ(Game637PlaySetSence::id, 2);
        EXPECT_EQ(audio("audio_stop").size(), 1u);
        // The tab tap sounds in both rounds and the settings button only with the flag on, which
        // makes 2 effects in the first round and 1 in the second.
        EXPECT_EQ(effects().size(), sound ? 2u : 1u);
    }
    // The flag is static and outlives this test, so it is set back for those that run after it.
    GameUtil::isSoundOpen = true;
}

TEST_F(PoemPlayerTest, BackStopsTheRecordingAndReturnsToTheList)
{
    writeNumberedDb(kPoemSongModule, 3);
    openPlayer(2);
    EXPECT_TRUE(app.tapName("back"));
    settle();
    EXPECT_EQ(screenName(), "Game637GateSence");
    EXPECT_EQ(audio("audio_stop").size(), 1u);
    // Longer than the 3 seconds of the recording: had it gone on playing behind the list, its end
    // would be logged by now.
    app.advance(5);
    EXPECT_TRUE(audio("audio_finish").empty());

    openPlayer(2);
    // The other way out, without the button on the screen, has to lead to the same list.
    app.back();
    settle();
    EXPECT_EQ(screenName(), "Game637GateSence");
}
