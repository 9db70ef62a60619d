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
    int selected() { return app.find<lark::ui::RadioButtonGroup>()->getSelectedButtonIndex(); }
    void choose(int index) { app.tapNode(app.findAll<lark::ui::RadioButton>().at(index)); }
    int stored() { return settings().getIntegerForKey("game637_user_selected_play_type", -1); }
};

}  // namespace

TEST_F(PoemPlaySetTest, ShowsOnceWhenNothingIsStored)
{
    openSettings(2);
    EXPECT_EQ(screenName(), "Game637PlaySetSence");
    EXPECT_EQ(selected(), 0);
    // The three play types and the pinyin switch.
    EXPECT_EQ(app.findAll<lark::ui::RadioButton>().size(), 4u);
}

TEST_F(PoemPlaySetTest, UnknownStoredPlayTypeShowsOnceAndOkStoresOnce)
{
    for (int storedType : {7, -3}) {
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
    EXPECT_EQ(app.eventsOf("audio_play").size(), 1u);
    EXPECT_EQ(app.eventsOf("audio_stop").size(), 0u);
    EXPECT_EQ(app.eventsOf("audio_finish").size(), 1u);
}
