// A parent changes a child's name and picture in the chooser, behind the
// gate: the pencil beside a child opens the name form filled with what the
// child has; only "好了" keeps anything, a name of only blanks is refused
// with a word why, and back at any moment leaves the child as it was.
#include "app/Profiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/services/SqliteSettingsStore.h"
#include "engine/ui/EditBox.h"
#include "menu/ProfileChooser.h"
#include "tests/app/AppTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using lark::testing::AppHarness;

class ChildEditTest : public ::testing::Test {
protected:
    ChildEditTest() : harness(app_test::sampleAssetsDir())
    {
        lark::SqliteSettingsStore(harness.dataDir()).setIntegerForKey("appUseTime_new", 1);
    }

    void launch() { ASSERT_TRUE(app_test::launchToMenu(harness, app)); }
    lark::Node* node(const std::string& name) { return harness.findShown(name); }
    void tapNode(const std::string& name)
    {
        lark::Node* found = node(name);
        ASSERT_NE(found, nullptr) << name;
        harness.tapNode(found);
        harness.frames(1);
    }
    std::string textOf(const std::string& name)
    {
        auto* label = dynamic_cast<lark::Label*>(node(name));
        return label ? label->getString() : "(" + name + " not shown)";
    }
    lark::ui::EditBox* nameBox() { return dynamic_cast<lark::ui::EditBox*>(node("profile.name")); }
    ProfileChooser* chooser() { return harness.findAll<ProfileChooser>().at(0); }
    // The image of the menu's child button, as "child_<n>.png".
    std::string menuPicture()
    {
        auto* button = dynamic_cast<lark::Sprite*>(node("menu.child"));
        if (!button || !button->getTexture()) return "";
        const std::string key = button->getTexture()->key();
        return key.substr(key.rfind('/') + 1);
    }
    void openChooser()
    {
        tapNode("menu.child");
        ASSERT_TRUE(app_test::passGate(harness));
        harness.frames(2);
        ASSERT_TRUE(chooser()->isOpen());
    }
    void edit(int id) { tapNode("profile.edit." + std::to_string(id)); }
    // Types `name` over what the form's name box holds.
    void retype(const std::string& name)
    {
        tapNode("profile.name");
        ASSERT_NE(nameBox(), nullptr);
        harness.host().erase(static_cast<int>(Profiles::kMaxNameCharacters));
        if (!name.empty()) harness.type(name);
    }
    void addChild(const std::string& name)
    {
        openChooser();
        tapNode("profile.add");
        tapNode("profile.name");
        harness.type(name);
        tapNode("profile.ok");
        harness.settle();
        ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
    }
    std::vector<std::string> stored()
    {
        std::vector<std::string> all;
        for (const ChildProfile& child : Profiles(harness.engine()).children())
            all.push_back(child.name + "/" + std::to_string(child.picture));
        return all;
    }

    // The shown nodes below `root` that have a name: where a child's taps
    // do something.
    static std::vector<lark::Node*> namedBelow(lark::Node* root)
    {
        std::vector<lark::Node*> named;
        for (lark::Node* child : root->getChildren()) {
            if (!child->isVisible()) continue;
            if (!child->getName().empty()) named.push_back(child);
            const std::vector<lark::Node*> below = namedBelow(child);
            named.insert(named.end(), below.begin(), below.end());
        }
        return named;
    }

    AppDelegate app;
    AppHarness harness;
};

// The first child and another, each renamed and given a new picture: the
// chooser and, for the current child, the menu show it at once, and the
// next launch still does.
TEST_F(ChildEditTest, ANewNameAndPictureShowAtOnceAndOutliveARelaunch)
{
    launch();
    addChild("小明");  // now the current child
    ASSERT_EQ(stored(), (std::vector<std::string>{"宝宝/1", "小明/2"}));
    struct Case {
        int id;
        std::string before, name;
        int picture;
        std::string menuName, menuPicture;
    };
    const Case cases[] = {
        {1, "宝宝", "大宝", 4, "小明", "child_2.png"},
        {2, "小明", "Xiaoming 明", 6, "Xiaoming 明", "child_6.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openChooser();
        edit(c.id);
        ASSERT_NE(nameBox(), nullptr);
        EXPECT_EQ(nameBox()->getText(), c.before) << "the form holds the child's name";
        harness.back();  // out of the form and in again
        edit(c.id);
        retype(c.name);
        tapNode("profile.picture." + std::to_string(c.picture));
        tapNode("profile.ok");
        EXPECT_EQ(textOf("profile." + std::to_string(c.id) + ".name"), c.name) << "back in the list";
        tapNode("profile.close");
        EXPECT_EQ(textOf("menu.child.name"), c.menuName);
        EXPECT_EQ(menuPicture(), c.menuPicture);
    }
    EXPECT_EQ(stored(), (std::vector<std::string>{"大宝/4", "Xiaoming 明/6"}));
    harness.stop();
    launch();
    EXPECT_EQ(stored(), (std::vector<std::string>{"大宝/4", "Xiaoming 明/6"}));
    EXPECT_EQ(textOf("menu.child.name"), "Xiaoming 明");
    EXPECT_EQ(menuPicture(), "child_6.png");
    openChooser();
    edit(1);
    ASSERT_NE(nameBox(), nullptr);
    EXPECT_EQ(nameBox()->getText(), "大宝");
}

// An empty name or one of only blanks is refused with a word why and keeps
// the form open; a name typed past twelve characters stops at the twelfth,
// saying so, and those twelve are kept.
TEST_F(ChildEditTest, ANameThatCannotBeKeptSaysWhyAndChangesNothing)
{
    launch();
    struct Case {
        std::string typed, shown, message;
        bool kept;
    };
    const Case cases[] = {
        {"", "", "请写上名字", false},
        {"   ", "   ", "请写上名字", false},
        {"\u3000\u3000", "\u3000\u3000", "请写上名字", false},
        {"一二三四五六七八九十壹贰叁肆", "一二三四五六七八九十壹贰", "名字最多 12 个字", true},
        {" 小红 ", " 小红 ", "", true},
    };
    std::string expected = "宝宝/1";
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.typed + "\"");
        openChooser();
        edit(1);
        retype(c.typed);
        EXPECT_EQ(nameBox()->getText(), c.shown);
        EXPECT_EQ(textOf("profile.message"), c.kept ? c.message : "") << "said while typing";
        tapNode("profile.picture.5");
        tapNode("profile.ok");
        const std::string name = Profiles::tidyName(c.shown);
        if (c.kept) expected = name + "/5";
        EXPECT_EQ(stored(), (std::vector<std::string>{expected}));
        if (c.kept) {
            EXPECT_EQ(node("profile.name"), nullptr) << "back in the list";
            EXPECT_EQ(textOf("profile.1.name"), name);
        } else {
            EXPECT_EQ(textOf("profile.message"), c.message);
            ASSERT_NE(nameBox(), nullptr) << "the form stays";
            harness.back();
        }
        harness.back();
        EXPECT_FALSE(chooser()->isOpen());
        EXPECT_EQ(textOf("menu.child.name"), expected.substr(0, expected.find('/')));
    }
    EXPECT_EQ(expected, "小红/5") << "the blanks around a name are not kept";
}

// Back or the close button at every step of editing keeps the child as it
// was: back leaves the form for the list, and the list for the menu.
TEST_F(ChildEditTest, BackAtAnyMomentOfEditingLeavesTheChildAsItWas)
{
    launch();
    addChild("小明");
    const std::vector<std::string> before = stored();
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"form opened", [] {}},
        {"name box tapped", [this] { tapNode("profile.name"); }},
        {"name erased", [this] { retype(""); }},
        {"name typed", [this] { retype("小刚"); }},
        {"picture picked",
         [this] {
             retype("小刚");
             tapNode("profile.picture.6");
         }},
        {"refused",
         [this] {
             retype(" ");
             tapNode("profile.picture.6");
             tapNode("profile.ok");
         }},
    };
    for (const bool closeButton : {false, true}) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.name) + (closeButton ? ", closed" : ", back"));
            openChooser();
            edit(2);
            step.act();
            if (closeButton) {
                tapNode("profile.close");
            } else {
                harness.back();
                harness.frames(1);
                EXPECT_EQ(node("profile.name"), nullptr);
                EXPECT_EQ(textOf("profile.2.name"), "小明") << "the list again";
                harness.back();
            }
            EXPECT_FALSE(chooser()->isOpen());
            EXPECT_EQ(stored(), before);
            EXPECT_EQ(textOf("menu.child.name"), "小明");
            EXPECT_EQ(menuPicture(), "child_2.png");
        }
    }
}

// A five-year-old who got hold of the open chooser taps everywhere and on
// every button, types and presses back: whatever is kept is a whole child
// with a name a parent can read, the first child stays, and the menu shows
// the current child.
TEST_F(ChildEditTest, MashingTheChooserKeepsEveryChildWhole)
{
    launch();
    addChild("小明");
    std::mt19937 random(7);
    const std::string typed[] = {"", " ", "\u3000", "乐乐", "一二三四五六七八九十壹贰叁肆", "a\tb"};
    for (int round = 0; round < 600; ++round) {
        if (!chooser()->isOpen()) {
            harness.settle();
            ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
            openChooser();
        }
        const int what = static_cast<int>(random() % 25);
        if (what == 0) {
            harness.back();
        } else if (what < 5) {
            harness.type(typed[random() % std::size(typed)]);
        } else if (what < 15) {
            const std::vector<lark::Node*> widgets = namedBelow(chooser());
            harness.tapNode(widgets[random() % widgets.size()]);
        } else {
            harness.tap(static_cast<float>(random() % 1000) / 10, static_cast<float>(random() % 1000) / 10);
        }
        harness.frames(1);
    }
    if (chooser()->isOpen()) tapNode("profile.close");
    harness.settle();
    ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
    const std::vector<ChildProfile> children = Profiles(harness.engine()).children();
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children.front().id, 1);
    EXPECT_LE(children.size(), static_cast<std::size_t>(Profiles::kMaxChildren));
    for (const ChildProfile& child : children) {
        // As kept in the child's own settings (the first child's name may
        // never have been written).
        lark::SqliteSettingsStore store(Profiles(harness.engine()).folderOf(child.id));
        const std::string name = store.getStringForKey("child_name", child.id == 1 ? "宝宝" : "");
        EXPECT_FALSE(Profiles::tidyName(name).empty()) << child.id;
        EXPECT_EQ(Profiles::tidyName(name), name) << child.id;
        const int picture = store.getIntegerForKey("child_picture", child.id == 1 ? 1 : 0);
        EXPECT_GE(picture, 1) << child.id;
        EXPECT_LE(picture, Profiles::kPictures) << child.id;
    }
    const ChildProfile current = Profiles(harness.engine()).current();
    EXPECT_EQ(textOf("menu.child.name"), current.name);
    EXPECT_EQ(menuPicture(), "child_" + std::to_string(current.picture) + ".png");
}

}  // namespace
