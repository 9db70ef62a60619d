// The character list through real input: where it opens, a tap that opens a
// card, a drag that only scrolls, swipes that fling it, and the way back.
#include "characters/Game301GateSence.h"
#include "characters/GameSence301.h"
#include "engine/core/Engine.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Transition.h"
#include "engine/ui/ListView.h"
#include "menu/GateSence.h"
#include "tests/characters/CharacterFixture.h"

namespace {

// The world transform includes how far the list has scrolled, so the box of a tile tells where it
// stands in the window at this moment.
lark::Rect windowBox(const lark::Node* node)
{
    const lark::Size size = node->getContentSize();
    return node->nodeToWorldTransform().apply(lark::Rect(0, 0, size.width, size.height));
}

class CharacterListTest : public CharacterScreenTest {
protected:
    lark::ui::ListView* list() { return app.find<lark::ui::ListView>(); }
    // Characters count from 1 and list items from 0, so tile 57 is item 56.
    lark::Node* tile(int number) { return list()->getItem(number - 1); }
};

TEST_F(CharacterListTest, OpensCentredOnTheRememberedCharacterAsFarAsTheListAllows)
{
    // The middle case expects the tile's centre at 400, half the window. The first and last tiles
    // cannot be centred without leaving a gap beside them, so there the outer edge is compared
    // with the window's edge.
    const struct {
        const char* what;
        int itemNo;
        float expected;  // tile's left edge, centre or right edge in the window
        int edge;        // -1 left, 0 centre, 1 right
    } cases[] = {
        {"first start: tile 1 at the start", 1, 0, -1},
        {"character 57 centred", 57, kWidth / 2, 0},
        {"character 98: the list at its end", 98, kWidth, 1},
    };
    for (const auto& c : cases) {
        start([&] { return Game301GateSence::createScene(c.itemNo); });
        ASSERT_EQ(list()->getItems().size(), 98u);
        const lark::Rect box = windowBox(tile(c.itemNo));
        const float at = c.edge < 0 ? box.minX() : c.edge == 0 ? box.minX() + box.size.width / 2 : box.maxX();
        EXPECT_NEAR(at, c.expected, 1) << c.what;
        app.stop();
    }
}

TEST_F(CharacterListTest, ATappedTileOpensItsCardThroughAFadeWithAutoAdvanceOff)
{
    // Switched on beforehand, so that the false at the end shows the tap turned it off and not
    // that it was off all along.
    GameSence301::isAutoPlay = true;
    start([] { return Game301GateSence::createScene(57); });
    // The list opens with tile 57 in the middle, which puts it under a tap at half the width.
    app.tap(50, 40);
    app.frames(1);
    auto* transition = dynamic_cast<lark::Transition*>(app.scene());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->kind(), lark::Transition::Kind::Fade);
    EXPECT_EQ(effectCount("ef_btn.mp3"), 1u);
    settle();
    EXPECT_EQ(screen(), "GameSence301");
    EXPECT_EQ(GameSence301::id, 57);
    EXPECT_FALSE(GameSence301::isAutoPlay);
}

TEST_F(CharacterListTest, ADragScrollsTheListWithoutOpeningACard)
{
    start([] { return Game301GateSence::createScene(1); });
    const float before = windowBox(tile(1)).minX();
    // From 70 to 30 percent is 320 of the 800 units to the left. The check asks only for more than
    // 100, so it does not depend on the exact distance scrolled.
    app.drag(70, 40, 30, 40, 0.3);
    app.advance(1.5);
    EXPECT_EQ(screen(), "Game301GateSence");
    EXPECT_LT(windowBox(tile(1)).minX(), before - 100);
    EXPECT_EQ(effectCount("ef_btn.mp3"), 0u);
}

// Quick swipes across most of the list fling it on: three take it from the
// first character to the last.
TEST_F(CharacterListTest, ThreeSwipesCrossTheWholeList)
{
    start([] { return Game301GateSence::createScene(1); });
    for (int swipe = 0; swipe < 3; ++swipe) {
        // Each swipe covers 640 units in a tenth of a second. The four seconds after it let the
        // fling run out, so the next swipe starts on a list at rest.
        app.drag(90, 40, 10, 40, 0.1);
        app.advance(4);
        EXPECT_FALSE(list()->isFlinging());
    }
    // The right edge of the last tile on the window's edge shows that the flings stopped at the
    // end and did not run past it.
    EXPECT_NEAR(windowBox(tile(98)).maxX(), kWidth, 1) << "the list at its end";
    EXPECT_EQ(screen(), "Game301GateSence");
    EXPECT_EQ(effectCount("ef_btn.mp3"), 0u);
}

TEST_F(CharacterListTest, BackButtonOnLiftAndBackKeyReturnToTheSavedModuleCard)
{
    for (const bool key : {false, true}) {
        start([] { return Game301GateSence::createScene(1); });
        // Saved after the list has opened, so the value must be read on the way back. The module
        // card shown is one further than the saved number, 5 for 4.
        app.engine().settings().setIntegerForKey("savedItemNo", 4);
        if (key) {
            app.back();
        } else {
            // The finger goes down on the button and comes up 30 percent of the height away, 144
            // units. The wait then gives a wrongly started change of screen time to show.
            app.drag(92, 90, 92, 60, 0.1);  // lifted outside: nothing
            app.advance(1.2);
            ASSERT_EQ(screen(), "Game301GateSence");
            EXPECT_TRUE(app.tapName("back"));
        }
        settle();
        EXPECT_EQ(screen(), "GateSence") << key;
        EXPECT_EQ(GateSence::itemNo, 5) << key;  // the character card, after today's
        app.stop();
    }
}

}  // namespace
