/*
 * Tests the module selection screen from the main menu onward: which card it opens at, what
 * choosing a card stores and opens, and how the player gets back. A typical test seeds
 * "savedItemNo" on disk, launches, taps the start button and then reads card positions, settings,
 * logged events and the running scene. Loops stop the harness after each round and launch again on
 * the same data folder, so values seeded in one round are still there in the next. The stored
 * module number and the card's place in the list are two different numbers, and the tables keep
 * them apart.
 */
#include "tests/menu/MenuFixture.h"

#include "characters/Game301GateSence.h"
#include "engine/core/Audio.h"
#include "engine/core/Transition.h"
#include "engine/ui/Layout.h"
#include "menu/GateSence.h"
#include "pinyin/Game404GateSence.h"

#include <sqlite3.h>

namespace {

// Card pointers belong to the running screen, so tests fetch them again after each launch or
// change of screen.
class GateTest : public MenuFixture {
protected:
    // The menu with "savedItemNo" = saved, then the start button.
    void openWithSaved(int saved)
    {
        // The seed has to be on disk before the launch. The wait of 1.5 s outlasts the one-second
        // fade between the two screens.
        seed("savedItemNo", saved);
        launchAnswered();
        EXPECT_TRUE(harness.tapName("menu.start"));
        ASSERT_TRUE(app_test::waitForScreen(harness, "GateSence", 1.5));
    }
    // The module cards in list order.
    std::vector<lark::Node*> cards()
    {
        // The result counts from 0 while the tables count cards from 1, hence the "card - 1" at
        // the callers.
        std::vector<lark::Node*> found;
        for (auto* node : harness.findAll<lark::Node>())
            if (node->getName().starts_with("selection.card.")) found.push_back(node);
        return found;
    }
    // The number of the menu's first title character to grow (0 for none within 2 s).
    int firstTitleToSwell()
    {
        const float base = 720 / 480.0f * 0.65f;  // the height binds at 1280 x 720
        // 80 frames of 0.025 s make the 2 s. Each frame is checked before the next one runs, so a
        // character already growing is noticed at once.
        for (int frame = 0; frame < 80; ++frame, harness.frames(1)) {
            for (int n = 1; n <= 4; ++n) {
                // Looked up again in every frame, since the menu may not be there yet or may be
                // replaced while the frames run. A character counts as growing once its scale is
                // 1% over 0.975.
                lark::Node* title = harness.findByName("menu.title." + std::to_string(n));
                if (title && title->getScaleX() > base * 1.01f) return n;
            }
        }
        return 0;
    }
    // The card's box in window coordinates.
    lark::Rect windowBox(const lark::Node* card)
    {
        // Two opposite corners are converted, so the scroll offset and any scaling of the parents
        // are included; the card's own position would miss both.
        const lark::Vec2 lowerLeft = card->convertToWorldSpace({0, 0});
        const lark::Size size = card->getContentSize();
        const lark::Vec2 upperRight = card->convertToWorldSpace({size.width, size.height});
        return {lowerLeft.x, lowerLeft.y, upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
    }
};

TEST_F(GateTest, OpensWithTheSavedCardCentredOrTheListAtItsEnd)
{
    enum Where { Centred, AtStart, AtEnd };
    // Stored numbers stay with their modules wherever their cards stand:
    // today's practice (5) stands first, the others after it.
    const struct {
        int saved, card;
        Where where;
    } cases[] = {{1, 2, Centred}, {2, 3, Centred}, {3, 4, Centred}, {5, 1, AtStart}, {4, 5, AtEnd}};
    // The first and last cards cannot reach the middle without leaving a gap at the list's end. So
    // saved 5, the first card, is checked by its left edge at 0, and saved 4, the fifth card, by
    // its right edge at 1280; the others have their middle at 640.
    for (const auto& c : cases) {
        openWithSaved(c.saved);
        const auto all = cards();
        ASSERT_EQ(all.size(), 5u);
        const lark::Rect box = windowBox(all[c.card - 1]);
        const float mid = box.minX() + box.size.width / 2;
        if (c.where == Centred) {
            EXPECT_NEAR(mid, 640, 1) << c.saved;
        }
        if (c.where == AtStart) {
            EXPECT_NEAR(box.minX(), 0, 1) << c.saved;
        }
        if (c.where == AtEnd) {
            EXPECT_NEAR(box.maxX(), 1280, 1) << c.saved;
        }
        EXPECT_NEAR(box.minY() + box.size.height / 2, 720 * 0.42f, 1) << c.saved;
        harness.stop();
    }
}

TEST_F(GateTest, NeverSavedOpensAtTheFirstCard)
{
    launchAnswered();
    EXPECT_TRUE(harness.tapName("menu.start"));
    ASSERT_TRUE(app_test::waitForScreen(harness, "GateSence", 1.5));
    EXPECT_NEAR(windowBox(cards().at(0)).minX(), 0, 1);
}

TEST_F(GateTest, TheCharacterCardOpensTheCharacterListAtTheLastCharacterShown)
{
    const struct {
        const char* what;
        int stored;  // 0: never written
        int centred;
    } cases[] = {{"no character card shown yet", 0, 1}, {"after the card of character 57", 57, 57}};
    for (const auto& c : cases) {
        if (c.stored) seed("itemId_game301", c.stored);
        openWithSaved(4);
        // Index 4 is the fifth card, the one that goes with stored number 4.
        harness.tapNode(cards().at(4));
        EXPECT_EQ(setting("savedItemNo", 0), 4) << c.what;
        ASSERT_TRUE(app_test::waitForScreen(harness, "Game301GateSence", 1.5)) << c.what;
        EXPECT_EQ(Game301GateSence::itemNo, c.centred) << c.what;
        harness.stop();
    }
}

// Stored numbers one past either end of 32 bits: each screen takes the
// nearest card or tile there is.
TEST_F(GateTest, StoredNumbersOutOfRangeOpenTheNearestCardAndCharacter)
{
    const auto store = [this](const std::string& key, long long value) {
        // The settings call takes an int, so it only creates the row; the SQL then puts in the
        // wider number. Without the row the update would succeed and change nothing.
        seed(key, 1);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((harness.dataDir() + "settings.db").c_str(), &db), SQLITE_OK);
        const std::string sql = "update settings set value = " + std::to_string(value) + " where key = '" + key + "'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    const struct {
        long long stored;
        int card, character;
    } cases[] = {{2147483648LL, 5, 98}, {-2147483648LL, 1, 1}, {-2147483649LL, 1, 1}};
    // Cutting 2147483648 down to 32 bits would give -2147483648 and open card 1 and character 1
    // instead of 5 and 98. In the same way -2147483649 would become 2147483647 and land at the far
    // end.
    for (const auto& c : cases) {
        store("savedItemNo", c.stored);
        launchAnswered();
        EXPECT_TRUE(harness.tapName("menu.start"));
        ASSERT_TRUE(app_test::waitForScreen(harness, "GateSence", 1.5)) << c.stored;
        EXPECT_EQ(GateSence::itemNo, c.card) << c.stored;
        harness.stop();

        store("itemId_game301", c.stored);
        // Puts "savedItemNo" back in range, so this half depends on the stored character alone.
        openWithSaved(4);
        harness.tapNode(cards().at(4));
        ASSERT_TRUE(app_test::waitForScreen(harness, "Game301GateSence", 1.5)) << c.stored;
        EXPECT_EQ(Game301GateSence::itemNo, c.character) << c.stored;
        harness.stop();
    }
}

TEST_F(GateTest, ChoosingAModuleStoresTheCardAndOpensItsFirstScreenThroughAFade)
{
    const struct {
        int card, stored;
        const char* screen;
    } cases[] = {
        {1, 5, "TodaySence"}, {2, 1, "Game637GateSence"}, {3, 2, "Game638GateSence"}, {4, 3, "Game404GateSence"}};
    for (const auto& c : cases) {
        openWithSaved(c.stored);
        const std::size_t sounds = buttonSounds();
        harness.tapNode(cards().at(c.card - 1));
        // One frame lets the change of scene take effect; from then until the fade ends the
        // running scene is the transition itself.
        harness.frames(1);
        EXPECT_EQ(setting("savedItemNo", 0), c.stored);
        EXPECT_EQ(buttonSounds(), sounds + 1);
        auto* transition = dynamic_cast<lark::Transition*>(harness.scene());
        ASSERT_NE(transition, nullptr) << c.screen;
        EXPECT_EQ(transition->kind(), lark::Transition::Kind::Fade);
        EXPECT_FLOAT_EQ(transition->duration(), 1.0f);
        EXPECT_TRUE(app_test::waitForScreen(harness, c.screen, 1.0));
        EXPECT_FALSE(harness.engine().audio().isBackgroundMusicPlaying()) << "the module stops the gate music";
        // The module goes back to this screen with the stored card centred, and its music again.
        harness.back();
        ASSERT_TRUE(app_test::waitForScreen(harness, "GateSence", 1.5)) << c.screen;
        // Once when the screen first opened and once on the return. The figure is the same in each
        // round, so the log starts over with every launch.
        EXPECT_EQ(app_test::countEvents(harness, "music", "file", "bgmusic_gate.mp3"), 2u);
        const lark::Rect box = windowBox(cards().at(c.card - 1));
        // Card 1 cannot be centred, so its left edge is compared with 0; the others compare their
        // middle with 640.
        EXPECT_NEAR(c.card == 1 ? box.minX() : box.minX() + box.size.width / 2, c.card == 1 ? 0 : 640, 1);
        harness.stop();
    }
}

TEST_F(GateTest, ThePinyinCardOpensTheBrowserAtItsFirstPage)
{
    // The page number is static and outlives a screen. Starting from 2 stands for an earlier visit
    // and shows that the card sets it back to 1.
    Game404GateSence::curentPageNo = 2;
    openWithSaved(3);
    harness.tapNode(cards().at(3));
    ASSERT_TRUE(app_test::waitForScreen(harness, "Game404GateSence", 1.5));
    EXPECT_EQ(Game404GateSence::curentPageNo, 1);
    EXPECT_TRUE(nameShown("list.item.1")) << "the first type's icon";
}

TEST_F(GateTest, DraggingTheListScrollsWithoutChoosing)
{
    openWithSaved(1);
    const float before = windowBox(cards().at(0)).minX();
    harness.drag(70, 42, 30, 42, 0.5);
    harness.advance(0.5);
    // The drag covers 40% of 1280, which is 512 pixels. A bound of 100 proves the scroll without
    // fixing how closely the list follows the finger.
    EXPECT_LT(windowBox(cards().at(0)).minX(), before - 100);
    EXPECT_EQ(setting("savedItemNo", 0), 1);
    EXPECT_EQ(screen(), "GateSence");
}

TEST_F(GateTest, BackButtonActsWhereTheFingerIsLifted)
{
    enum Touch { Held, Dragged };
    const struct {
        const char* what;
        Touch touch;
        float fromX, fromY, toX, toY;
        bool back;
    } cases[] = {
        {"held on the button", Held, 93, 90, 93, 90, false},
        {"lifted off the button", Dragged, 93, 90, 50, 92, false},
        {"lifted on the button", Dragged, 50, 92, 93, 90, true},
        {"tapped beside every control", Dragged, 50, 92, 50, 92, false},
    };
    for (const auto& c : cases) {
        openWithSaved(1);
        const std::size_t sounds = buttonSounds();
        // The held case sends no lift at all. The last case drags between equal points, which
        // amounts to a tap.
        if (c.touch == Held)
            harness.engine().events().touchBegan(0, harness.host().percentPoint(c.fromX, c.fromY));
        else
            harness.drag(c.fromX, c.fromY, c.toX, c.toY, 0.2);
        // Outlasts the one-second fade, so a change of screen would be complete when the name is
        // read.
        harness.advance(1.5);
        EXPECT_EQ(buttonSounds(), sounds + (c.back ? 1 : 0)) << c.what;
        EXPECT_EQ(screen(), c.back ? "MenuSence" : "GateSence") << c.what;
        EXPECT_EQ(setting("savedItemNo", 0), 1) << c.what;
        harness.stop();
    }
}

TEST_F(GateTest, BackKeyAndBackButtonReturnToTheMenuThroughAFade)
{
    const struct {
        const char* what;
        bool key;
    } cases[] = {{"back key", true}, {"back button", false}};
    for (const auto& c : cases) {
        openWithSaved(1);
        const std::size_t sounds = buttonSounds();
        if (c.key)
            harness.back();
        else
            EXPECT_TRUE(harness.tapName("back"));
        harness.frames(1);
        EXPECT_EQ(buttonSounds(), sounds + 1) << c.what;
        auto* transition = dynamic_cast<lark::Transition*>(harness.scene());
        ASSERT_NE(transition, nullptr) << c.what;
        EXPECT_EQ(transition->kind(), lark::Transition::Kind::Fade) << c.what;
        EXPECT_FLOAT_EQ(transition->duration(), 1.0f) << c.what;
        // Has to come before the wait: each character grows for one second, so after a full fade
        // the second might already be growing. The transition pointer is not used past this point,
        // as the fade may end while these frames run.
        EXPECT_EQ(firstTitleToSwell(), 1) << c.what;
        ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence", 1.0)) << c.what;
        EXPECT_EQ(app_test::countEvents(harness, "music", "file", "bgmusic_menu.mp3"), 2u) << c.what;
        harness.stop();
    }
}

}  // namespace
