// Two children on one install, as a parent meets them: the menu's child
// button asks the gate, the chooser adds and switches children, and each
// child's drawings, records and parent's page are their own.
#include "app/Profiles.h"
#include "characters/GameSence301Write.h"
#include "data/LearnedRecords.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/services/SqliteSettingsStore.h"
#include "handwriting/RecordTile.h"
#include "menu/MenuSence.h"
#include "pinyin/GameSence404Record.h"
#include "pinyin/GameSence404Write.h"
#include "poems/PoemModules.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ChildChooserSteps.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using lark::testing::AppHarness;

// Runs the real app on one data folder that lasts for the test. The helpers that go through the
// gate need the menu on screen, and addChild and switchTo end on the menu again with the other
// child current. drawAndSavePinyin and pinyinTiles open their own scene and stay there, so
// backToMenu has to come before the next switch.
class ChildSwitchTest : public ::testing::Test {
protected:
    ChildSwitchTest() : harness(app_test::sampleAssetsDir())
    {
        // Written before launch, through a store that is gone by the end of the statement, so the
        // app finds the value when it starts.
        lark::SqliteSettingsStore(harness.dataDir()).setIntegerForKey("appUseTime_new", 1);
    }

    void launch() { ASSERT_TRUE(app_test::launchToMenu(harness, app)); }
    // Finds hidden nodes as well, which chooseThroughGate needs: it asks the chooser whether it is
    // visible while it is still closed.
    lark::Node* node(const std::string& name) { return harness.findByName(name); }
    void tapNode(const std::string& name) { app_test::tapNamedNode(harness, name); }
    // The screens a child goes through, opened as the module screens do.
    void open(lark::Scene* scene)
    {
        harness.engine().director().replaceScene(scene);
        harness.settle();
    }
    void drawAndSavePinyin()
    {
        open(GameSence404Write::createScene(1, 1));
        harness.drag(62, 30, 78, 50, 0.3);
        EXPECT_TRUE(harness.tapName("practice.save"));
        ASSERT_TRUE(app_test::advanceUntil(harness, [&] { return !harness.eventsOf("file_written").empty(); }));
        harness.advance(3);
    }
    std::size_t pinyinTiles()
    {
        open(GameSence404Record::createScene(1, 1));
        harness.advance(1);
        std::size_t shown = 0;
        // The condition adds 1 or 0: a visible tile with record index 0 counts, a hidden one or
        // one with a negative index doesn't.
        for (const RecordTile* tile : harness.findAll<RecordTile>())
            shown += tile->isVisible() && tile->recordIndex() >= 0;
        return shown;
    }
    void backToMenu()
    {
        open(MenuSence::createScene());
        ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
    }
    void chooseThroughGate()
    {
        tapNode("menu.child");
        EXPECT_EQ(app_test::gateAnswer(harness).empty(), false);
        // Asked while the gate is up but before its digits are tapped; once passGate has run, the
        // same node has to be visible.
        EXPECT_FALSE(node("profile.chooser")->isVisible()) << "not before the gate";
        ASSERT_TRUE(app_test::passGate(harness));
        harness.frames(2);
        ASSERT_TRUE(node("profile.chooser")->isVisible());
    }
    void addChild(const std::string& name)
    {
        chooseThroughGate();
        app_test::addChildInChooser(harness, name);
        harness.settle();
        ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
    }
    void switchTo(int id)
    {
        chooseThroughGate();
        tapNode("profile." + std::to_string(id));
        harness.settle();
        ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
    }
    std::string menuName()
    {
        // The cast gives null for a missing node as well as for one that is no label, so both read
        // as an empty name.
        auto* label = dynamic_cast<lark::Label*>(node("menu.child.name"));
        return label ? label->getString() : "";
    }

    // Members are destroyed in reverse order, so the harness goes while the app it launched still
    // exists.
    AppDelegate app;
    AppHarness harness;
};

// The counts differ so that a mix-up shows: the first child saves one drawing, the second starts
// at 0 and saves two, and back at the first the gallery still has 1. A shared folder would give 3
// there.
TEST_F(ChildSwitchTest, EachChildsGalleryShowsOnlyTheirOwnDrawingsAndSwitchingAsksTheGate)
{
    launch();
    drawAndSavePinyin();
    EXPECT_EQ(pinyinTiles(), 1u);
    backToMenu();
    addChild("小明");
    EXPECT_EQ(harness.eventValues("profile", "name"), (std::vector<std::string>{"宝宝", "小明"}));
    EXPECT_EQ(menuName(), "小明");
    // Adding a child also makes it current, so the user path has already moved to the folder of
    // child 2 without a switch.
    EXPECT_EQ(harness.engine().files().getUserPath(), harness.dataDir() + "profiles/2/");
    EXPECT_EQ(pinyinTiles(), 0u) << "a new child has no drawings";
    drawAndSavePinyin();
    drawAndSavePinyin();
    EXPECT_EQ(pinyinTiles(), 2u);
    backToMenu();
    switchTo(1);
    EXPECT_EQ(menuName(), "宝宝");
    EXPECT_EQ(pinyinTiles(), 1u);
    for (const auto& entry : fs::directory_iterator(harness.dataDir() + "profiles/2"))
        if (entry.path().extension() == ".png") {
            EXPECT_TRUE(entry.path().filename().string().starts_with("image_"));
        }
}

// What a child heard and wrote shows on the parent's page of that child
// only, which a parent opens through the gate.
TEST_F(ChildSwitchTest, ThePoemHeardAndTheCharacterWrittenShowOnTheirChildsParentPageOnly)
{
    launch();
    open(Game638GameSence::createScene(1));
    // The poem has to play until it counts as heard, so the wait allows 300 s of app time in place
    // of the default 5.
    ASSERT_TRUE(app_test::advanceUntil(
        harness, [&] { return !harness.eventsOf("learned").empty(); }, 300));
    // The id holds the title up to the first tab; without a tab, find gives npos and substr keeps
    // the whole id.
    const std::string heard = harness.eventsOf("learned").front().get("id");
    const std::string title = heard.substr(0, heard.find('\t'));
    backToMenu();
    addChild("小明");
    open(GameSence301Write::createScene(1));
    harness.drag(62, 40, 88, 40, 0.4);
    harness.advance(1);
    // The poem's own entry is in the same list of events, so the last one is read to get the
    // character's.
    ASSERT_EQ(harness.eventValues("learned", "kind").back(), "written") << "一 written in one stroke";
    backToMenu();

    const auto parentsPage = [&] {
        tapNode("menu.parents");
        EXPECT_FALSE(harness.host().holdsScreen("ParentSence"));
        EXPECT_TRUE(app_test::passGate(harness));
        EXPECT_TRUE(app_test::waitForScreen(harness, "ParentSence"));
    };
    parentsPage();
    EXPECT_EQ(node("parent.poem.1"), nullptr) << "小明 heard nothing";
    // The last number in the name is the stars: 小明, who wrote 一, has parent.char.1.3 and no
    // parent.char.1.0, and for 宝宝 it is the node ending in 0 that exists.
    EXPECT_EQ(node("parent.char.1.0"), nullptr);
    EXPECT_NE(node("parent.char.1.3"), nullptr) << "一 written cleanly: three stars";
    harness.back();
    ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
    switchTo(1);
    parentsPage();
    auto* poem = dynamic_cast<lark::Label*>(node("parent.poem.1"));
    ASSERT_NE(poem, nullptr);
    EXPECT_NE(poem->getString().find(title), std::string::npos);
    EXPECT_NE(node("parent.char.1.0"), nullptr) << "宝宝 wrote nothing";
}

// Only a grown-up removes a child, on that child's page, and only after
// saying yes twice; the folder is kept aside and the first child takes over.
TEST_F(ChildSwitchTest, RemovingAChildAsksTwiceAndKeepsTheirFolderAside)
{
    launch();
    addChild("小明");
    // Child 2 is current since addChild, so this one drawing lands in profiles/2 and is the one
    // looked for after the removal.
    drawAndSavePinyin();
    backToMenu();
    const auto openParentsPage = [&] {
        tapNode("menu.parents");
        ASSERT_TRUE(app_test::passGate(harness));
        ASSERT_TRUE(app_test::waitForScreen(harness, "ParentSence"));
    };
    openParentsPage();
    tapNode("parent.remove");
    tapNode("dialog.cancel");
    EXPECT_TRUE(fs::exists(harness.dataDir() + "profiles/2")) << "no at the first question";
    // A no at either question drops the whole request, so each new try starts again at the first
    // question: confirm then cancel keeps the child, confirm twice removes it.
    tapNode("parent.remove");
    tapNode("dialog.confirm");
    tapNode("dialog.cancel");
    EXPECT_TRUE(fs::exists(harness.dataDir() + "profiles/2")) << "no at the second question";
    tapNode("parent.remove");
    tapNode("dialog.confirm");
    tapNode("dialog.confirm");
    harness.settle();
    ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
    EXPECT_FALSE(fs::exists(harness.dataDir() + "profiles/2"));
    EXPECT_EQ(menuName(), "宝宝");
    EXPECT_EQ(harness.eventValues("profile", "id").back(), "1");
    std::size_t drawingsAside = 0;
    // Searches all levels below profiles, but a drawing counts only when the folder directly
    // holding it has a name starting with "removed-". One was saved, so 1 shows it was moved and
    // not lost.
    for (const auto& entry : fs::recursive_directory_iterator(harness.dataDir() + "profiles"))
        drawingsAside += entry.path().extension() == ".png" &&
                         entry.path().parent_path().filename().string().starts_with("removed-");
    EXPECT_EQ(drawingsAside, 1u);
    openParentsPage();
    EXPECT_EQ(node("parent.remove"), nullptr) << "the first child stays";
}

}  // namespace
