// A module that only this test program holds, added as a new module's folder
// adds itself: an entry after the table's (reusing the poem songs' card
// picture and title) and its first screen, registered under its id. The
// module selection lists it and opens it, with no change to the menu, the
// loading screen or the tools; the table's modules keep their stored numbers.
#include "app/ModuleRegistry.h"
#include "app/Sence.h"
#include "app/Shell.h"
#include "engine/core/Input.h"
#include "engine/core/Sprite.h"
#include "menu/GateSence.h"
#include "tests/menu/MenuFixture.h"

namespace {

class SampleModuleSence : public Sence<SampleModuleSence> {
public:
    static constexpr const char* kClassName = "SampleModuleSence";
    static lark::Scene* createScene() { return sceneWithNewScreen(); }

    void keyback() override { backToModuleSelection(lark::Transition::Kind::Fade); }
    void onTouchEnded(lark::Touch* touch) override
    {
        if (lark::hitTest(backButton, touch->getLocation())) keyback();
    }

private:
    friend class Sence<SampleModuleSence>;
    SampleModuleSence() : Sence({.interval = 0}) {}
    bool build() override
    {
        addBackground("gatebg.png", true);
        backButton = addSprite("btn_fallback.png", 93, 90, 1, 0, false);
        backButton->setName("back");
        return true;
    }

    lark::Sprite* backButton = nullptr;
};

const ModuleEntry kSampleModule{"sample", 6, "gate1.png", "module_songs", {}, {}};
const module_registry::ExtraModule sampleModule{kSampleModule, &SampleModuleSence::createScene};

class AddedModuleTest : public MenuFixture {
protected:
    void openSelection()
    {
        ASSERT_TRUE(harness.tapName("menu.start"));
        ASSERT_TRUE(app_test::waitForScreen(harness, "GateSence", 1.5));
    }
    // Drags the module list towards its start or its end.
    void scrollList(bool towardsEnd)
    {
        if (towardsEnd)
            harness.drag(85, 42, 5, 42, 0.5);
        else
            harness.drag(15, 42, 95, 42, 0.5);
        harness.advance(1.5);
    }
};

TEST_F(AddedModuleTest, TheSelectionListsTheAddedModuleLastAndOpensIt)
{
    launchAnswered();
    openSelection();
    std::vector<std::string> cards;  // in list order
    for (const lark::Node* node : harness.findAll<lark::Node>())
        if (node->getName().starts_with("selection.card.")) cards.push_back(node->getName());
    EXPECT_EQ(cards, (std::vector<std::string>{"selection.card.today", "selection.card.songs", "selection.card.recite",
                                               "selection.card.pinyin", "selection.card.characters",
                                               "selection.card.sample"}));
    scrollList(true);
    ASSERT_TRUE(harness.tapName("selection.card.sample"));
    ASSERT_TRUE(app_test::waitForScreen(harness, "SampleModuleSence", 1.5));
    EXPECT_EQ(setting("savedItemNo", 0), 6);
    ASSERT_TRUE(harness.tapName("back"));
    ASSERT_TRUE(app_test::waitForScreen(harness, "GateSence", 1.5));
    EXPECT_EQ(GateSence::itemNo, 6);
}

// "savedItemNo" keeps a module's own number, wherever its card stands, and
// the selection opens at the card of the number it finds.
TEST_F(AddedModuleTest, EachCardStoresItsModulesFixedNumberAndTheSelectionReturnsToIt)
{
    const struct {
        const char* card;
        bool atEnd;
        int stored, position;
    } cases[] = {{"selection.card.today", false, 5, 1},     {"selection.card.songs", false, 1, 2},
                 {"selection.card.recite", false, 2, 3},    {"selection.card.pinyin", true, 3, 4},
                 {"selection.card.characters", true, 4, 5}, {"selection.card.sample", true, 6, 6}};
    for (const auto& c : cases) {
        launchAnswered();
        openSelection();
        scrollList(c.atEnd);
        ASSERT_TRUE(harness.tapName(c.card)) << c.card;
        harness.advance(1.5);
        EXPECT_EQ(setting("savedItemNo", 0), c.stored) << c.card;
        harness.stop();
        launchAnswered();
        openSelection();
        EXPECT_EQ(GateSence::itemNo, c.position) << c.card;
        harness.stop();
    }
}

}  // namespace
