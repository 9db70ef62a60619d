/*
 * Checks how the app keeps several children apart on one device. The first child lives in the data
 * folder itself, the others in "profiles/2/" and up, and a switch moves the engine's user path and
 * its settings store to that child's folder. A test launches the app on the harness, changes
 * children through Profiles, then looks at the "profile" events, at the engine, and at the folders
 * through stores it opens itself. What must be found at start, such as old settings or a link in a
 * slot, is put into the data folder before the launch.
 */
#include "app/Profiles.h"
#include "tests/app/AppTestSupport.h"

#include "data/SqliteManager.h"
#include "engine/core/Files.h"
#include "engine/core/SettingsStore.h"
#include "engine/services/SqliteSettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using lark::testing::AppHarness;

// Shared by the code that writes a drawing before the launch and the code that reads it back
// after, so both mean the same table.
constexpr DrawingTable kTables[] = {{"t_font_game301", false, true}};

class ProfilesTest : public ::testing::Test {
protected:
    ProfilesTest() : harness(app_test::sampleAssetsDir()) {}

    void launch() { ASSERT_TRUE(app_test::launchToMenu(harness, app)); }
    // Built anew for each call, so whatever one call leaves for the next has to be in the engine
    // or in the stored files, not in the object.
    Profiles profiles() { return Profiles(harness.engine()); }
    // Asked for again at each use, since the store behind it depends on the child who is current
    // at that moment.
    lark::SettingsStore& settings() { return harness.engine().settings(); }
    // Paths are made by appending names straight to this, so it has to end in a slash.
    std::string data() const { return harness.dataDir(); }
    std::vector<std::string> profileEvents(const std::string& field) { return harness.eventValues("profile", field); }

    // Declared before the harness and so destroyed after it: the harness never outlives the app it
    // was launched with.
    AppDelegate app;
    AppHarness harness;
};

TEST_F(ProfilesTest, AFolderOfTodaysAppIsTheFirstChildWithItsSettingsAndDrawingsAndGainsNoProfilesFolder)
{
    {
        // The inner block ends the life of this store and of the records before the app starts on
        // the same folder.
        lark::SqliteSettingsStore old(data());
        old.setIntegerForKey("appUseTime_new", 3);
        old.setIntegerForKey("itemId_game301", 7);
        old.setStringForKey("game637_userInput_author", "李白");
        old.setStringForKey("user_id", "1700000000");
        SqliteManager records(kTables, data());
        ASSERT_TRUE(records.openOrCreateSqliteDatebase());
        records.createTable(kTables[0]);
        records.insertDrawing(kTables[0], 0, 7, "t", data() + "image_1_1.png");
        records.closeDataBase();
    }
    launch();
    EXPECT_EQ(profileEvents("id"), std::vector<std::string>{"1"});
    EXPECT_EQ(profileEvents("name"), std::vector<std::string>{"宝宝"});
    EXPECT_EQ(harness.engine().files().getUserPath(), data());
    EXPECT_EQ(settings().getIntegerForKey("itemId_game301", 1), 7);
    EXPECT_EQ(settings().getStringForKey("game637_userInput_author", ""), "李白");
    EXPECT_EQ(settings().getStringForKey("user_id", ""), "1700000000");
    // Given no folder, unlike the one above: the app's own default place must lead to the drawing
    // stored before the launch.
    SqliteManager records(kTables);
    ASSERT_TRUE(records.openOrCreateSqliteDatebase());
    EXPECT_EQ(records.recordIds(kTables[0]).size(), 1u);
    records.closeDataBase();
    EXPECT_FALSE(fs::exists(data() + "profiles"));
    ASSERT_EQ(profiles().children().size(), 1u);
    EXPECT_EQ(profiles().current().name, "宝宝");
}

// Each key written while child 2 is current lands in one store only.
TEST_F(ProfilesTest, DeviceKeysStayInTheFirstFolderAndEveryOtherKeyFollowsTheChild)
{
    // `device` marks a key that belongs in the first folder whichever child is current; the others
    // belong in the current child's folder.
    struct Case {
        const char* key;
        bool device;
    };
    const Case cases[] = {
        {"user_id", true},
        {"user_comment", true},
        {"appUseTime_new", true},
        {"sound_on", true},
        {"parent_gate_wrong", true},
        {"parent_gate_locked_until", true},
        {"savedItemNo", false},
        {"itemId_game301", false},
        {"game637_userInput_author", false},
        {"game638_show_pinyin", false},
        {"game301_outline", false},
        {"voice_speed", false},
        {"rest_minutes", false},
        {"game637_userSelectItemIndex", false},
    };
    launch();
    const auto second = profiles().add("小明", 2);
    ASSERT_EQ(second, 2);
    ASSERT_TRUE(profiles().switchTo(2));
    EXPECT_EQ(harness.engine().files().getUserPath(), data() + "profiles/2/");
    // The "2:" tag shows later that a value was written while child 2 was current, and by which
    // key.
    for (const Case& c : cases) settings().setStringForKey(c.key, std::string("2:") + c.key);
    // Opened on the two folders directly, so the check does not rest on the routing it is testing.
    lark::SqliteSettingsStore first(data()), child(data() + "profiles/2/");
    for (const Case& c : cases) {
        lark::SqliteSettingsStore& holder = c.device ? first : child;
        lark::SqliteSettingsStore& other = c.device ? child : first;
        EXPECT_EQ(holder.getStringForKey(c.key, ""), std::string("2:") + c.key) << c.key;
        EXPECT_EQ(other.getStringForKey(c.key, "none"), "none") << c.key;
    }
    ASSERT_TRUE(profiles().switchTo(1));
    // Back at child 1, "user_id" still reads "2:user_id", while "savedItemNo" gives the default
    // "none" because child 2's value stayed behind.
    for (const Case& c : cases)
        EXPECT_EQ(settings().getStringForKey(c.key, "none"), c.device ? std::string("2:") + c.key : "none") << c.key;
}

TEST_F(ProfilesTest, TheCurrentChildIsKeptAcrossARelaunchAndAnnouncedAtEveryLaunchAndSwitch)
{
    launch();
    ASSERT_EQ(profiles().add("  小红  ", 5), 2);
    ASSERT_TRUE(profiles().switchTo(2));
    // The launch announces child 1 and the switch child 2; add() by itself announces nobody.
    EXPECT_EQ(profileEvents("id"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(profileEvents("name"), (std::vector<std::string>{"宝宝", "小红"}));
    settings().setIntegerForKey("itemId_game301", 9);
    harness.stop();
    launch();
    // The new run's events hold only its own launch, which goes straight to child 2 without
    // passing through child 1.
    EXPECT_EQ(profileEvents("id"), std::vector<std::string>{"2"});
    EXPECT_EQ(settings().getIntegerForKey("itemId_game301", 1), 9);
    EXPECT_EQ(profiles().current().picture, 5);
}

TEST_F(ProfilesTest, FourChildrenAtMostAndTheFirstCanBeRenamedButNotRemoved)
{
    launch();
    EXPECT_EQ(profiles().add("二", 1), 2);
    EXPECT_EQ(profiles().add("三", 1), 3);
    EXPECT_EQ(profiles().add("四", 1), 4);
    // Slots 2 to 4 are taken by now, so the fifth child gets no id.
    EXPECT_EQ(profiles().add("五", 1), std::nullopt);
    EXPECT_FALSE(profiles().remove(1));
    EXPECT_TRUE(profiles().rename(1, "大宝"));
    EXPECT_TRUE(profiles().setPicture(3, 6));
    std::vector<std::string> names;
    for (const ChildProfile& child : profiles().children()) names.push_back(child.name + std::to_string(child.picture));
    // Name and picture joined, in slot order: "三6" shows the change from picture 1 to 6, and that
    // the refused fifth child left nothing.
    EXPECT_EQ(names, (std::vector<std::string>{"大宝1", "二1", "三6", "四1"}));
    EXPECT_EQ(lark::SqliteSettingsStore(data()).getStringForKey("child_name", ""), "大宝");
}

// What a parent types, or a damaged store holds, as the name kept and shown.
TEST_F(ProfilesTest, ANameIsTidiedAndOneOfOnlyBlanksChangesNothing)
{
    struct Case {
        std::string typed, kept;
    };
    const std::string twelve = "一二三四五六七八九十壹贰";
    const std::string emoji = "\U0001F431";
    std::string twelveEmoji;
    for (int i = 0; i < 12; ++i) twelveEmoji += emoji;
    // Blanks go from both ends, the ideographic and no-break ones too, but stay between
    // characters; control characters turn into spaces. The limit is twelve characters, not bytes:
    // twelve of the emoji, 48 bytes in UTF-8, are kept whole and the thirteenth is cut. Bytes that
    // are not valid UTF-8 are kept as they are. In the last case a name behind 100,000 blanks
    // gives nothing, so the search for its start is bounded.
    const Case cases[] = {
        {"  小红  ", "小红"},
        {"\u3000小红\u00A0", "小红"},
        {"小 红", "小 红"},
        {"a\001b\tc", "a b c"},
        {twelve + "叁", twelve},
        {twelveEmoji + emoji, twelveEmoji},
        {std::string(10'000'000, 'x'), std::string(12, 'x')},
        {"\x80\x80小红", "\x80\x80小红"},
        {"", ""},
        {" \t\r\n", ""},
        {"\u3000\u3000", ""},
        {std::string(100'000, ' ') + "小红", ""},
    };
    // Only the start of the input goes into the message, as one case is ten million characters
    // long.
    for (const Case& c : cases) EXPECT_EQ(Profiles::tidyName(c.typed), c.kept) << c.typed.substr(0, 40);

    launch();
    ASSERT_EQ(profiles().add("   ", 9), 2) << "a new child without a name is called as the first";
    EXPECT_EQ(profiles().children().at(1).name, "宝宝");
    EXPECT_EQ(profiles().children().at(1).picture, 2) << "a picture not among the six gives the slot's own";
    ASSERT_TRUE(profiles().rename(2, "小明"));
    EXPECT_FALSE(profiles().rename(2, "\u3000 "));
    EXPECT_FALSE(profiles().rename(3, "小刚")) << "no third child";
    // 0 and 7 lie just outside the valid pictures 1 to 6.
    EXPECT_FALSE(profiles().setPicture(2, 0));
    EXPECT_FALSE(profiles().setPicture(2, 7));
    EXPECT_EQ(profiles().children().at(1).name + std::to_string(profiles().children().at(1).picture), "小明2");
    // Written past rename(), which would have refused it, to stand for a damaged store.
    lark::SqliteSettingsStore(data() + "profiles/2/").setStringForKey("child_name", " \u3000 ");
    EXPECT_EQ(profiles().children().at(1).name, "宝宝") << "a blank stored name reads as the first child's";
}

TEST_F(ProfilesTest, RemovingMovesTheFolderAsideWithItsFilesAndFreesTheSlot)
{
    launch();
    ASSERT_EQ(profiles().add("小明", 3), 2);
    ASSERT_TRUE(profiles().switchTo(2));
    settings().setIntegerForKey("itemId_game301", 4);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // folder is moved.
    std::ofstream(data() + "profiles/2/image_1_1.png") << "ink";
    // Child 2 is current here, so removing it must first bring the app back to child 1 and its
    // folder.
    ASSERT_TRUE(profiles().remove(2));
    EXPECT_EQ(profiles().current().id, 1);
    EXPECT_EQ(harness.engine().files().getUserPath(), data());
    EXPECT_FALSE(fs::exists(data() + "profiles/2"));
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(data() + "profiles")) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(aside[0].filename().string().starts_with("removed-"));
    EXPECT_TRUE(fs::exists(aside[0] / "image_1_1.png"));
    EXPECT_EQ(lark::SqliteSettingsStore(aside[0].string()).getIntegerForKey("itemId_game301", 0), 4);
    ASSERT_EQ(profiles().add("小刚", 1), 2);
    ASSERT_TRUE(profiles().switchTo(2));
    // The default 1 comes back rather than the 4 stored earlier: a new child in a used slot
    // inherits nothing.
    EXPECT_EQ(settings().getIntegerForKey("itemId_game301", 1), 1);
    ASSERT_TRUE(profiles().remove(2));
    std::size_t folders = 0;
    for (const auto& entry : fs::directory_iterator(data() + "profiles")) folders += entry.is_directory();
    // Two removals from the same slot leave two folders, so the second must not replace the first.
    EXPECT_EQ(folders, 2u);
}

TEST_F(ProfilesTest, ALinkOrFileInASlotIsNoChildAndIsMovedAsideUnfollowedWhenTheSlotIsTaken)
{
    const lark::testing::TempDir elsewhere;
    fs::create_directories(data() + "profiles");
    // A link to a real folder would pass a check that follows links, so this slot tells whether
    // the link itself is looked at.
    fs::create_directory_symlink(elsewhere.path(), data() + "profiles/2");
    std::ofstream(data() + "profiles/3") << "not a folder";
    launch();
    EXPECT_EQ(profiles().children().size(), 1u);
    EXPECT_FALSE(profiles().switchTo(2));
    ASSERT_EQ(profiles().add("小明", 1), 2);
    ASSERT_TRUE(profiles().switchTo(2));
    settings().setIntegerForKey("itemId_game301", 5);
    // symlink_status does not follow links, so this holds only if a real folder has replaced the
    // link.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(data() + "profiles/2")));
    // Had the link been followed, the setting stored for child 2 would have ended up here.
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    ASSERT_EQ(profiles().add("小红", 1), 3);
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(data() + "profiles/3")));
}

TEST_F(ProfilesTest, AStoredChildWhoseFolderIsGoneGivesWayToTheFirst)
{
    // Names child 3 as current although no "profiles/3" exists; the launch must fall back instead
    // of creating it.
    lark::SqliteSettingsStore(data()).setIntegerForKey("child_current", 3);
    launch();
    EXPECT_EQ(profileEvents("id"), std::vector<std::string>{"1"});
    EXPECT_EQ(harness.engine().files().getUserPath(), data());
}

}  // namespace
