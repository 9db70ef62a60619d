// The data folder the app is started on: never the package it reads.
#include "app/AppDelegate.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/ScreenInfo.h"
#include "engine/core/Sprite.h"
#include "engine/host/RunApplication.h"
#include "engine/services/SqliteSettingsStore.h"
#include "engine/testing/AppHarness.h"
#include "engine/testing/TempDir.h"
#include "poems/PoemModules.h"
#include "tests/app/AppTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <sys/mount.h>

namespace fs = std::filesystem;

namespace {

// Every entry of the folder: its kind and, for a file, its bytes.
std::map<std::string, std::string> snapshot(const std::string& dir)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(entry.path(), dir).string();
        if (entry.is_symlink())
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            entries[name] = std::string(std::istreambuf_iterator<char>(in), {});
        } else
            entries[name] = "folder";
    }
    return entries;
}

int runApp(const std::vector<std::string>& given, std::string& stderrText)
{
    std::vector<std::string> args = given;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    AppDelegate app;
    ::testing::internal::CaptureStderr();
    const int code = lark::runApplication(app, static_cast<int>(argv.size()), argv.data());
    stderrText = ::testing::internal::GetCapturedStderr();
    return code;
}

// A small tmpfs mounted over a folder for the test's length, where the
// machine lets the test mount one.
class SmallDisk {
public:
    SmallDisk(const std::string& folder, const std::string& options) : folder_(folder)
    {
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly() const
    {
        return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Files until neither a block nor an inode is left.
    void fill() const
    {
        {
            std::ofstream filler(folder_ + "filler", std::ios::binary);
            const std::string block(4096, 'f');
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
            }
        }
        for (int n = 0;; ++n) {
            std::ofstream empty(folder_ + "empty-" + std::to_string(n));
            if (!empty) break;
        }
    }

private:
    std::string folder_;
    bool mounted_ = false;
};

// The count of the poem songs' list as it shows, and whether the consent
// dialog came.
struct Launched {
    bool consentShown = false;
    std::string listCount;
};

Launched launchAndListPoems(lark::testing::AppHarness& harness)
{
    AppDelegate app;
    Launched seen;
    if (!app_test::launchToMenu(harness, app)) return seen;
    seen.consentShown =
        app_test::shownByName(harness, "consent.first.panel") && app_test::shownByName(harness, "consent.agree");
    harness.engine().director().replaceScene(Game637GateSence::createScene());
    harness.frames(2);
    const auto counts = harness.eventValues("list", "count");
    seen.listCount = counts.empty() ? "(no list)" : counts.back();
    return seen;
}

// The menu, past the first use, on a package whose poems database is
// damaged: launched until the damage is told.
struct DamagedPoemsMenu {
    static const std::string& damaged(const app_test::AssetsCopy& assets)
    {
        fs::resize_file(assets.dir() + "gushici.db", 1000);
        return assets.dir();
    }
    bool launchUntilTold()
    {
        lark::SqliteSettingsStore(harness.dataDir()).setIntegerForKey("appUseTime_new", 3);
        return app_test::launchToMenu(harness, app) &&
               app_test::advanceUntil(harness, [&] { return !harness.eventsOf("content_damaged").empty(); });
    }

    const app_test::AssetsCopy assets;
    lark::testing::AppHarness harness{damaged(assets)};
    AppDelegate app;
};

}  // namespace

// A data folder that takes no write (a read-only mount) or has no room left
// (a full one): the consent given before is remembered, the poems listed
// from the package, and the app runs.
TEST(DataFolderRulesTest, AReadOnlyOrFullDataFolderKeepsTheSettingsAndShowsThePoems)
{
    const std::string poems = [] {
        lark::testing::AppHarness sample(app_test::sampleAssetsDir());
        return launchAndListPoems(sample).listCount;
    }();
    ASSERT_NE(poems, "0");
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "full");
        lark::testing::AppHarness harness(app_test::sampleAssetsDir());
        const SmallDisk disk(harness.dataDir(), "size=1m,nr_inodes=64");
        if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
        lark::SqliteSettingsStore(harness.dataDir()).setIntegerForKey("appUseTime_new", 3);
        if (readOnly)
            ASSERT_TRUE(disk.makeReadOnly());
        else
            disk.fill();
        const Launched seen = launchAndListPoems(harness);
        EXPECT_FALSE(seen.consentShown);
        EXPECT_EQ(seen.listCount, poems);
        harness.stop();
    }
}

// A packaged database cut short (a broken install): once the menu shows,
// its check tells over the screen that the content is damaged, the poem list
// says so instead of "nothing found", and no stamp vouches for it; a sound
// package is stamped once and not checked again.
TEST(DataFolderRulesTest, ADamagedPackageIsToldAndASoundOneCheckedOnce)
{
    const app_test::AssetsCopy assets;
    fs::resize_file(assets.dir() + "gushigequ.db", 1000);
    lark::testing::AppHarness harness(assets.dir());
    AppDelegate app;
    ASSERT_TRUE(app_test::launchToMenu(harness, app));
    ASSERT_TRUE(app_test::advanceUntil(harness, [&] { return fs::exists(harness.dataDir() + "gushici.db.checked"); }));
    ASSERT_TRUE(app_test::advanceUntil(harness, [&] { return !harness.eventsOf("content_damaged").empty(); }));
    EXPECT_EQ(harness.eventsOf("content_damaged").front().get("file"), "gushigequ.db");
    harness.frames(1);
    const auto text = [&](const char* name) {
        lark::Node* node = harness.findByName(name);
        for (lark::Node* child : node ? node->getChildren() : std::vector<lark::Node*>{})
            if (auto* label = dynamic_cast<lark::Label*>(child)) return label->getString();
        if (auto* label = dynamic_cast<lark::Label*>(node)) return label->getString();
        return std::string("(missing)");
    };
    EXPECT_EQ(text("content.damaged"), "内容文件已损坏，请重新安装");
    EXPECT_FALSE(fs::exists(harness.dataDir() + "gushigequ.db.checked"));
    harness.engine().director().replaceScene(Game637GateSence::createScene());
    harness.frames(2);
    EXPECT_EQ(text("list.empty"), "内容文件已损坏，请重新安装");

    const auto stamped = fs::last_write_time(harness.dataDir() + "gushici.db.checked");
    harness.stop();
    ASSERT_TRUE(app_test::launchToMenu(harness, app));
    ASSERT_TRUE(app_test::advanceUntil(harness, [&] { return !harness.eventsOf("content_damaged").empty(); }));
    EXPECT_EQ(fs::last_write_time(harness.dataDir() + "gushici.db.checked"), stamped);
    harness.stop();
}

// The damage is told as a dialog a parent closes: it stays past the few
// seconds a notice would, a tap under it does nothing, and its 知道了
// closes it and gives the menu back.
TEST(DataFolderRulesTest, TheDamageStaysToldUntilTheParentClosesIt)
{
    DamagedPoemsMenu menu;
    ASSERT_TRUE(menu.launchUntilTold());
    lark::testing::AppHarness& harness = menu.harness;
    harness.advance(10);
    ASSERT_NE(harness.findShown("dialog.ok"), nullptr) << "still told";
    EXPECT_EQ(harness.findShown("menu.start"), nullptr) << "the dialog covers the menu";
    harness.tapNode(harness.findByName("menu.start"));
    harness.advance(2);
    EXPECT_EQ(lark::screenClassOf(harness.scene()), "MenuSence") << "a tap under the dialog does nothing";
    EXPECT_TRUE(harness.tapName("dialog.ok"));
    harness.frames(1);
    EXPECT_EQ(harness.findShown("dialog.ok"), nullptr);
    EXPECT_TRUE(harness.tapName("menu.start"));
    EXPECT_TRUE(app_test::waitForScreen(harness, "GateSence"));
    harness.stop();
}

// A child's back key while the damage is told closes the dialog and does
// nothing else: the menu stays, no gate opens beneath.
TEST(DataFolderRulesTest, TheBackKeyClosesTheDamageNoticeAndNothingElse)
{
    DamagedPoemsMenu menu;
    ASSERT_TRUE(menu.launchUntilTold());
    lark::testing::AppHarness& harness = menu.harness;
    ASSERT_NE(harness.findShown("dialog.ok"), nullptr);
    harness.back();
    harness.frames(2);
    EXPECT_EQ(harness.findShown("dialog.ok"), nullptr);
    EXPECT_EQ(lark::screenClassOf(harness.scene()), "MenuSence");
    EXPECT_TRUE(harness.eventsOf("gate").empty()) << "the back key went to the menu beneath";
    EXPECT_NE(harness.findShown("menu.start"), nullptr);
    harness.stop();
}

// Started on the assets folder, or on a folder inside it, the app refuses
// to run before it writes a byte: the package stays as it was installed.
TEST(DataFolderRulesTest, TheAssetsFolderOrOneInsideItIsRefused)
{
    const app_test::AssetsCopy assets;
    lark::testing::TempDir work;
    const std::string script = work.path() + "launch.script";
    std::ofstream(script) << "wait 2\n";
    const auto before = snapshot(assets.dir());
    for (const std::string& data : {assets.dir(), assets.dir() + ".", assets.dir() + "saves"}) {
        SCOPED_TRACE(data);
        std::string said;
        EXPECT_EQ(runApp({"versolark", "--headless", "--size", "800x480", "--assets", assets.dir(), "--data", data,
                          "--script", script, "--shots", work.path()},
                         said),
                  2);
        EXPECT_NE(said.find("data folder"), std::string::npos) << said;
        EXPECT_EQ(snapshot(assets.dir()), before);
    }
}

// A folder beside the assets, whose name only starts like theirs, is fine.
TEST(DataFolderRulesTest, AFolderBesideTheAssetsIsTaken)
{
    const app_test::AssetsCopy assets;
    lark::testing::TempDir work;
    const std::string script = work.path() + "launch.script";
    std::ofstream(script) << "wait 2\n";
    const std::string data = assets.dir().substr(0, assets.dir().size() - 1) + "-data";
    std::string said;
    EXPECT_EQ(runApp({"versolark", "--headless", "--size", "800x480", "--assets", assets.dir(), "--data", data,
                      "--script", script, "--shots", work.path()},
                     said),
              0)
        << said;
    fs::remove_all(data);
}
