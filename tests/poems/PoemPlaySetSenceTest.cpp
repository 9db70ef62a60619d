/*
 * Checks the play settings screen: what it shows for stored, missing and unknown values, what OK
 * and cancel do to the store, and that leaving it reopens the player on the same poem. Each screen
 * reads the settings when it is created, so tests store a choice, open the screen again and look
 * at what is selected.
 */
#include "engine/core/SettingsStore.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/RadioButtonGroup.h"
#include "poems/PoemModules.h"
#include "tests/poems/PoemScreenFixture.h"

namespace {

constexpr float kOkX = 65, kCancelX = 35, kButtonY = 10;

class PoemPlaySetTest : public PoemScreenTest {
protected:
    void SetUp() override { writeNumberedDb(kPoemSongModule, 3); }
    void openSettings(int id)
    {
        start([&] { return Game637PlaySetSence::createScene(id); });
    }
    // Index 0 is play once, 1 and 2 the other two play types; the same number is stored.
    int selected() { return app.find<lark::ui::RadioButtonGroup>()->getSelectedButtonIndex(); }
    // The play types come first among all radio buttons, so 0 to 2 choose one of them.
    void choose(int index) { app.tapNode(app.findAll<lark::ui::RadioButton>().at(index)); }
    // -1 means that no play type has been stored, since 0 is a real choice.
    int stored() { return settings().getIntegerForKey("game637_user_selected_play_type", -1); }
};

}  // namespace

TEST_F(PoemPlaySetTest, ShowsOnceWhenNothingIsStored)
{
    openSettings(2);
    EXPECT_EQ(screenName(), "Game637PlaySetSence");
    EXPECT_EQ(selected(), 0);
    // The three play types, the pinyin switch and the three paces.
    EXPECT_EQ(app.findAll<lark::ui::RadioButton>().size(), 7u);
    auto* medium = dynamic_cast<lark::ui::RadioButton*>(app.findByName("settings.speed.medium"));
    ASSERT_NE(medium, nullptr);
    EXPECT_TRUE(medium->isSelected());
}

// One pace for both modules: chosen on one module's settings, OK keeps it
// for the other's; cancel leaves what was kept.
TEST_F(PoemPlaySetTest, ThePaceChosenOnEitherModuleIsStoredForBoth)
{
    // SetUp writes only the song module's poems, and this test opens the other module too.
    writeNumberedDb(kRecitedPoemModule, 3);
    const struct {
        const char* node;
        int stored;
    } paces[] = {{"settings.speed.slow", 0}, {"settings.speed.fast", 2}, {"settings.speed.medium", 1}};
    // Switches between choosing and checking, so each pace is kept on one module and looked up on
    // the other: slow goes from Game637 to Game638, fast the other way.
    bool recited = false;
    for (const auto& pace : paces) {
        SCOPED_TRACE(pace.node);
        start([&] { return recited ? Game638PlaySetSence::createScene(1) : Game637PlaySetSence::createScene(1); });
        app.tapNode(app.findByName(pace.node));
        app.tap(kOkX, kButtonY);
        EXPECT_EQ(settings().getIntegerForKey("voice_speed", -1), pace.stored);
        recited = !recited;
        start([&] { return recited ? Game638PlaySetSence::createScene(1) : Game637PlaySetSence::createScene(1); });
        EXPECT_TRUE(static_cast<lark::ui::RadioButton*>(app.findByName(pace.node))->isSelected());
        // Picks a pace other than the kept one, so that cancel has a change to drop.
        app.tapNode(app.findByName(pace.stored == 0 ? "settings.speed.fast" : "settings.speed.slow"));
        app.tap(kCancelX, kButtonY);
        EXPECT_EQ(settings().getIntegerForKey("voice_speed", -1), pace.stored);
    }
}

TEST_F(PoemPlaySetTest, UnknownStoredPlayTypeShowsOnceAndOkStoresOnce)
{
    for (int storedType : {7, -3}) {
        // The value is stored inside the scene function, before createScene runs, so the new
        // screen finds it.
        start([&] {
            settings().setIntegerForKey("game637_user_selected_play_type", storedType);
            return Game637PlaySetSence::createScene(1);
        });
        EXPECT_EQ(selected(), 0);
        app.tap(kOkX, kButtonY);
        EXPECT_EQ(stored(), 0);
    }
}

TEST_F(PoemPlaySetTest, OkStoresTheChoiceAndReopensThePlayerOnTheSamePoem)
{
    openSettings(2);
    choose(1);
    EXPECT_EQ(selected(), 1);
    app.tap(kOkX, kButtonY);
    settle();
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(screenName(), "Game637GameSence");
    EXPECT_EQ(Game637GameSence::shiCiId, 2);
    EXPECT_EQ(effects(), std::vector<std::string>{"ef_btn.mp3"});

    openSettings(2);
    EXPECT_EQ(selected(), 1);
}

// Both ways out are tried with a choice other than the default, so storing it by mistake would
// show as 1 or 2 instead of -1.
TEST_F(PoemPlaySetTest, CancelAndBackLeaveTheStoredChoice)
{
    const struct {
        bool backKey;
        int choice;
    } cases[] = {{false, 2}, {true, 1}};
    for (const auto& c : cases) {
        openSettings(3);
        choose(c.choice);
        if (c.backKey)
            app.back();
        else
            app.tap(kCancelX, kButtonY);
        settle();
        EXPECT_EQ(stored(), -1);
        EXPECT_EQ(screenName(), "Game637GameSence");
        EXPECT_EQ(Game637GameSence::shiCiId, 3);
        openSettings(3);
        EXPECT_EQ(selected(), 0);
    }
}

TEST_F(PoemPlaySetTest, ChosenPlayTypeGovernsTheReopenedPlayer)
{
    openSettings(1);
    choose(2);
    app.tap(kOkX, kButtonY);
    settle();
    // Poem 1 (3 s) ends and circle all goes on to poem 2.
    app.advance(3.2);
    settle();
    EXPECT_EQ(Game637GameSence::shiCiId, 2);
}

TEST_F(PoemPlaySetTest, ASecondBackKeyInTheSameFrameBuildsNoSecondPlayer)
{
    openSettings(1);
    app.back();
    app.back();  // the settings screen is already leaving: no input reaches it
    settle();
    EXPECT_EQ(screenName(), "Game637GameSence");
    app.advance(3.5);
    // A second player would add another audio_play. The 3.5 s cover the whole 3 s recording, so
    // the one player also finishes undisturbed.
    EXPECT_EQ(app.eventsOf("audio_play").size(), 1u);
    EXPECT_EQ(app.eventsOf("audio_stop").size(), 0u);
    EXPECT_EQ(app.eventsOf("audio_finish").size(), 1u);
}
