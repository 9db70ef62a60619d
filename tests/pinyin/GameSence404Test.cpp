/*
 * Drives the card screen of a single item: its pictures per type, the play and pause button,
 * stepping to neighbours, and the ways out to the table, practice and records. Cards are opened
 * with a type, an id and the auto play flag, then simulated time is advanced and the log of
 * started recordings is compared. The waits are chosen against the fixture's recording lengths and
 * the 1 s transitions, so changing either means checking the waits again. The last two tests cover
 * the records database that a card prepares when it opens.
 */
#include "app/ModuleRegistry.h"
#include "data/SqliteManager.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "pinyin/GameSence404.h"
#include "pinyin/GameSence404Record.h"
#include "pinyin/GameSence404Table.h"
#include "pinyin/GameSence404Write.h"
#include "tests/pinyin/PinyinScreenFixture.h"

#include <filesystem>

namespace {

using Kind = lark::Transition::Kind;

// Window percent. Previous and next stand 15 to either side of play; the practice and records
// buttons share the height, at x 65 and 85.
constexpr float kPlayX = 26, kPrevX = 11, kNextX = 41, kButtonsY = 9;

class PinyinCardTest : public PinyinScreenTest {
protected:
    void openCard(int type, int id, bool autoPlay)
    {
        start([&] { return GameSence404::createScene(type, id, autoPlay); });
    }
    std::string playImage() { return imageOf(spriteAt(kPlayX, kButtonsY)); }
};

TEST_F(PinyinCardTest, EachTypeShowsItsPictures)
{
    const struct {
        int type, id;
        const char* background;
        const char* label;
        const char* item;
        bool tones, words;
    } cases[] = {
        {1, 3, "game404_gamebg.png", "韵母 3", "game404_ym3", true, true},
        {2, 23, "game404_gamebg.png", "声母 23", "game404_sm23", false, true},
        {3, 16, "game404_gamebg_zt.png", "整体认读音节 16", "game404_zt16", false, false},
        {4, 2, "game404_gamebg_zt.png", " 2", nullptr, false, false},
    };
    const float toneY[4] = {64, 51, 38, 25};
    for (const auto& c : cases) {
        openCard(c.type, c.id, false);
        // A std::string must not be built from a null pointer, and type 4 has a null item.
        const std::string item = c.item ? c.item : "";
        EXPECT_EQ(imageOf(spriteAt(50, 50)), c.background) << c.type;
        EXPECT_EQ(imageOf(spriteAt(92, 90)), "btn_fallback.png") << c.type;
        lark::Label* label = labelAt(12, 75);
        ASSERT_NE(label, nullptr) << c.type;
        EXPECT_EQ(label->getString(), c.label);
        // With this anchor the position (12, 75) is the middle of the text's left edge, so a
        // longer type name grows to the right.
        EXPECT_EQ(label->getAnchorPoint(), (lark::Vec2{0, 0.5f}));
        EXPECT_NEAR(scaleFactorX(label), 0.5f, 1e-4);

        lark::Sprite* picture = spriteAt(26, 45);
        // imageOf gives an empty string for a missing sprite, so one comparison covers both a
        // shown picture and an absent one.
        EXPECT_EQ(imageOf(picture), c.item ? item + ".jpg" : "") << c.type;
        // scaleFactorX dereferences its node, and type 4 has no picture to pass.
        if (picture) {
            EXPECT_NEAR(scaleFactorX(picture), 0.9f, 1e-4);
        }
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(imageOf(spriteAt(50.8f, toneY[k - 1])), c.tones ? item + "_" + std::to_string(k) + ".png" : "")
                << c.type << " tone " << k;
        EXPECT_EQ(imageOf(spriteAt(75, 57)), c.words ? item + "_ci.png" : "") << c.type;
        EXPECT_EQ(imageOf(spriteAt(75, 35)), c.words ? item + "_desc.png" : "") << c.type;

        EXPECT_EQ(imageOf(spriteAt(kPrevX, kButtonsY)), "gamestudy_btn_prev.png");
        EXPECT_EQ(imageOf(spriteAt(kNextX, kButtonsY)), "gamestudy_btn_next.png");
        for (const auto& [name, image] : {std::pair{"card.write", "game404_game_btn_write.png"},
                                          std::pair{"card.records", "game404_game_btn_record.png"}}) {
            // The cast gives null both when no node has the name and when the node is of another
            // class, so the assertion below covers the two cases.
            auto* button = dynamic_cast<lark::ui::Button*>(app.findByName(name));
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->getNormalImage(), image);
            EXPECT_FLOAT_EQ(scaleFactorX(button), 0.5f);
            EXPECT_FLOAT_EQ(scaleFactorY(button), 0.5f);
        }
    }
}

TEST_F(PinyinCardTest, APlayPauseButtonShowsWhetherAutoPlayIsOn)
{
    for (const bool autoPlay : {true, false}) {
        openCard(1, 1, autoPlay);
        EXPECT_EQ(playImage(), autoPlay ? "gamestudy_btn_pause.png" : "gamestudy_btn_play.png");
    }
}

TEST_F(PinyinCardTest, OpenedFromPracticeItShowsPlayAndStaysSilentUntilTouched)
{
    openCard(2, 5, false);
    // Six seconds outlast the longest fixture recording, 2.5 s, so an auto play left on would have
    // shown itself.
    app.advance(6);
    EXPECT_EQ(playImage(), "gamestudy_btn_play.png");
    EXPECT_TRUE(musicFiles().empty());
    EXPECT_EQ(screenName(), "GameSence404");

    app.tap(75, 57);
    EXPECT_EQ(musicFiles(), std::vector<std::string>{"game404_sm5_ci.mp3"});
    EXPECT_TRUE(effects().empty()) << "touching a picture makes no button sound";
    // The touched word lasts 1.5 s. Waiting 3 s passes its end, which shows that its finish does
    // not start the next recording.
    app.advance(3);
    EXPECT_EQ(musicFiles().size(), 1u) << "still manual";

    // Play goes on from the touched picture's step: the word, then the description.
    app.tap(kPlayX, kButtonsY);
    // The word takes 1.5 s and the description 2.5 s, so both have started well within 6 s. The
    // word is listed twice: once for the touch and once for play.
    app.advance(6);
    EXPECT_EQ(musicFiles(),
              (std::vector<std::string>{"game404_sm5_ci.mp3", "game404_sm5_ci.mp3", "game404_sm5_desc.mp3"}));
    EXPECT_EQ(playImage(), "gamestudy_btn_pause.png");
}

TEST_F(PinyinCardTest, NextAndPreviousWrapAroundAndKeepAutoPlay)
{
    const struct {
        int type, from;
        bool next;
        int to;
        bool autoPlay;
    } cases[] = {
        {1, 24, true, 1, false}, {1, 1, false, 24, true}, {1, 7, true, 8, false},  {2, 1, false, 23, false},
        {2, 23, true, 1, true},  {2, 9, false, 8, true},  {3, 16, true, 1, false}, {3, 1, false, 16, true},
    };
    // For each type both ends are crossed: 24, 23 and 16 go on to 1, and 1 goes back to the last
    // item. The steps between 7 and 8 and between 9 and 8 show that ordinary moves are not
    // wrapped. The flag varies between cases, so a card that forced it on or off would fail.
    for (const auto& c : cases) {
        openCard(c.type, c.from, c.autoPlay);
        app.tap(c.next ? kNextX : kPrevX, kButtonsY);
        app.frames(1);
        expectTransition(c.next ? Kind::PageTurnForward : Kind::PageTurnBackward, "GameSence404");
        EXPECT_EQ(effects(), std::vector<std::string>{"ef_btn.mp3"});
        // The transition is checked while it runs; the new card's fields and label are read once
        // it has ended.
        settle();
        EXPECT_EQ(GameSence404::typeId, c.type);
        EXPECT_EQ(GameSence404::id, c.to) << c.type << " from " << c.from;
        EXPECT_EQ(GameSence404::isAutoPlay, c.autoPlay);
        // The leading space matters: without it, an expected 1 would also match a label ending in
        // 11 or 21.
        EXPECT_EQ(labelAt(12, 75)->getString().ends_with(" " + std::to_string(c.to)), true);
    }
}

TEST_F(PinyinCardTest, BackButtonAndBackKeyFadeToTheTypesTable)
{
    for (const bool key : {false, true}) {
        openCard(2, 4, true);
        // The first recording lasts 1.5 s and has started by now, so leaving at 1.2 s gives the
        // table something to stop.
        app.advance(1.2);
        if (key)
            app.back();
        else
            EXPECT_TRUE(app.tapName("back"));
        app.frames(1);
        expectTransition(Kind::Fade, "GameSence404Table");
        EXPECT_EQ(effects(), std::vector<std::string>{"ef_btn.mp3"});
        EXPECT_EQ(GameSence404Table::typeId, 2);
        EXPECT_EQ(app.eventsOf("music_stop").size(), 1u) << "the table stops the recording";
        // Counted right after leaving: a timer outliving its card would add a file while the
        // transition settles.
        const std::size_t started = musicFiles().size();
        settle();
        EXPECT_EQ(musicFiles().size(), started) << "the timer stopped with the card";
    }
}

TEST_F(PinyinCardTest, ImageButtonsOpenPracticeAndRecordsOfTheItemAndBackReturnsToItSilent)
{
    const struct {
        float x;
        const char* screen;
    } cases[] = {{65, "GameSence404Write"}, {85, "GameSence404Record"}};
    for (const auto& c : cases) {
        openCard(3, 12, true);
        app.advance(1.2);
        app.tap(c.x, kButtonsY);
        app.frames(1);
        expectTransition(Kind::Fade, c.screen);
        EXPECT_EQ(effects(), std::vector<std::string>{"ef_btn.mp3"});
        // This count is also the reference for the returned card below. Since the engine is not
        // started again in between, one more recording anywhere on the way there or back would
        // raise it.
        const std::size_t started = musicFiles().size();
        settle();
        EXPECT_EQ(screenName(), c.screen);
        EXPECT_EQ(musicFiles().size(), started) << "the timer stopped with the card";

        // Back from practice or records: the same item, play shown, silent.
        app.back();
        settle();
        EXPECT_EQ(screenName(), "GameSence404") << c.screen;
        EXPECT_EQ(GameSence404::id, 12) << c.screen;
        // The card was first opened with auto play on, so 6 s of silence shows that coming back
        // turned it off rather than restoring it.
        app.advance(6);
        EXPECT_EQ(playImage(), "gamestudy_btn_play.png") << c.screen;
        EXPECT_EQ(musicFiles().size(), started) << c.screen << ": a card opened from it stays silent";
    }
    // Each pass of the loop opens one of the two screens, and the static fields keep their values,
    // so both can be checked after it.
    EXPECT_EQ(GameSence404Write::typeId, 3);
    EXPECT_EQ(GameSence404Write::id, 12);
    EXPECT_EQ(GameSence404Record::typeId, 3);
    EXPECT_EQ(GameSence404Record::fromId, 12);
}

TEST_F(PinyinCardTest, AnImageButtonActsOnlyWhenTheFingerIsLiftedOnIt)
{
    openCard(1, 2, false);
    // The finger goes down on the practice button and comes up 31 percent of the window higher,
    // off the button.
    app.drag(65, kButtonsY, 65, 40, 0.2);
    app.advance(1.2);
    EXPECT_EQ(screenName(), "GameSence404");
    EXPECT_TRUE(effects().empty());
}

TEST_F(PinyinCardTest, TheCardMakesSureTheDrawingTableExists)
{
    openCard(1, 1, false);
    // A connection of the test's own, on the data folder the card used. It has to be open before
    // the query can run, hence the assertion.
    SqliteManager records(module_registry::drawingTables(), app.dataDir());
    ASSERT_TRUE(records.openOrCreateSqliteDatebase());
    // SQLite lists its tables in sqlite_master, one row each, so a single row means that the table
    // exists.
    const Rows tables =
        records.searchData("select name from sqlite_master where type='table' and name='t_font_game404'");
    // Closed before the second card opens, so that the test holds no connection of its own while
    // that card works on the database.
    records.closeDataBase();
    EXPECT_EQ(tables.size(), 1u);

    // A second card finds it there and goes on.
    openCard(1, 2, false);
    EXPECT_EQ(screenName(), "GameSence404");
}

TEST_F(PinyinCardTest, ARecordsDatabaseThatDoesNotOpenLeavesTheCardWorking)
{
    // A folder takes the place of the database file, and SQLite cannot open a folder as a
    // database. The inner folder keeps it from being empty, so a plain remove would not clear the
    // way either. It must exist before the card is opened.
    std::filesystem::create_directories(app.dataDir() + "user_record.db3/inside");
    openCard(3, 2, true);
    EXPECT_EQ(screenName(), "GameSence404");
    app.advance(1.2);
    // Auto play reaching the item's recording shows that the failed open did not cut the card's
    // setup short.
    EXPECT_EQ(musicFiles(), std::vector<std::string>{"game404_zt2_1.mp3"});
}

}  // namespace
