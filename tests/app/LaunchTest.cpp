/*
 * Runs the whole app from its loading screen to the menu against a copy of the packaged assets,
 * and checks what a launch leaves in the writable folder and on the screen. A test first alters
 * the assets or plants files in the harness's data folder, then launches and compares file
 * contents, labels or recorded events. Stopping the harness and launching again on it stands for a
 * later launch, which finds the files and settings of the one before. One test leaves the app out
 * and copies a large file in a child process with little memory.
 */
#include "app/LoadingSence.h"
#include "data/ResourcesDbSqliteManager.h"
#include "tests/app/AppTestSupport.h"

#include "engine/core/Audio.h"
#include "engine/core/ConfigDictionary.h"
#include "engine/core/Files.h"
#include "engine/core/Label.h"
#include "engine/core/ScreenInfo.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transition.h"
#include "engine/testing/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using app_test::AssetsCopy;
using lark::testing::AppHarness;

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// alike here. Links are followed: reading a link in the writable folder gives the bytes of the
// packaged file.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content of an existing file. Through a link it would write into the link's
// target, so a test that wants a real file in a link's place has to remove the link first.
void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Partial copies or links of the content databases (a folder is put there
// by a test); the stamp of the package's check is none.
std::vector<std::string> leftoversIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // A name such as gushici.db.link counts as a leftover if it is a file; the finished
        // database and its .stamp and .checked files do not.
        if (name.starts_with("gushi") && !name.ends_with(".db") && !name.ends_with(".db.stamp") &&
            !name.ends_with(".db.checked") && !entry.is_directory())
            names.push_back(name);
    }
    return names;
}

// Finds the first label whose text matches exactly, or null. The label is not retained, so a
// caller that keeps it past its screen must do that itself.
lark::Label* labelReading(AppHarness& harness, const std::string& text)
{
    for (auto* label : harness.findAll<lark::Label>())
        if (label->getString() == text) return label;
    return nullptr;
}

TEST(LoadingProgress, ShowsTheIntegerPartOfTheShareAfterEachImage)
{
    EXPECT_EQ(LoadingSence::progressPercent(1, 48), 2);
    EXPECT_EQ(LoadingSence::progressPercent(2, 48), 4);
    EXPECT_EQ(LoadingSence::progressPercent(3, 48), 6);
    // The multiplication has to come before the division: 100 / 48 cut to 2 first would end at 96
    // and not at 100. The loop takes in both ends, 0 and 100.
    for (int k = 0; k <= 48; ++k) EXPECT_EQ(LoadingSence::progressPercent(k, 48), k * 100 / 48) << k;
}

// The tests create their harness as a local, after any change to the assets, and it is destroyed
// before the app and the asset folder declared here.
class LaunchTest : public ::testing::Test {
protected:
    AssetsCopy assets;
    AppDelegate app;
};

TEST_F(LaunchTest, FirstLaunchLoadsWithProgressAndHandsOverEvenWithAnImageMissing)
{
    assets.remove("title_2.png");  // one the menu shows at once
    AppHarness harness(assets.dir());
    ASSERT_TRUE(harness.launch(app));
    EXPECT_EQ(lark::screenClassOf(harness.scene()), "LoadingSence");
    EXPECT_FLOAT_EQ(harness.engine().director().getAnimationInterval(), 0.025f);
    EXPECT_FALSE(harness.engine().director().isDisplayStats());
    ASSERT_NE(labelReading(harness, harness.engine().config().getString("loading")), nullptr);
    lark::Label* progress = labelReading(harness, "0%");
    ASSERT_NE(progress, nullptr);
    // The 48th frame already hands over to the menu, and the label is still read after it, so it
    // must outlive the loading screen. The release below pairs with this.
    progress->retain();

    // One image arrives a frame: 2%, 4%, 6% ... 100%, then the menu.
    std::vector<std::string> shown, expected;
    // The missing image takes its frame and its share like the others, so the count neither stalls
    // nor skips: 48 frames for 48 steps.
    for (int k = 1; k <= 48; ++k) {
        harness.frames(1);
        shown.push_back(progress->getString());
        expected.push_back(std::to_string(k * 100 / 48) + "%");
    }
    EXPECT_EQ(shown, expected);
    progress->release();
    EXPECT_EQ(lark::screenClassOf(harness.scene()), "MenuSence");
    // The menu goes on without the missing image: its swell passes on to the third title.
    harness.advance(2.5);
    lark::Node* third = harness.findByName("menu.title.3");
    ASSERT_NE(third, nullptr);
    // The bound is 1.5 x 0.65 x 1.15, about 1.12. The 2.5 seconds above have to end while the
    // third title is swollen, so a change to the timing of the swell affects this check.
    EXPECT_GT(third->getScaleX(), 720 / 480.0f * 0.65f * 1.15f);
    // Handed over without a transition.
    EXPECT_EQ(dynamic_cast<lark::Transition*>(harness.scene()), nullptr);
    const auto scenes = harness.eventsOf("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].get("name"), "LoadingSence");
    EXPECT_EQ(scenes[1].get("name"), "MenuSence");
    for (const char* effect : {"ef_btn.mp3", "ef_clock.mp3", "ef_gamebtn.mp3", "ef_wrong.mp3"})
        EXPECT_EQ(app_test::countEvents(harness, "effect", "file", effect), 0u) << "preloaded, not played";
}

// The writable folder links to the packaged databases, so a later launch
// reads the package as it is then: an updated one at once, and files of an
// earlier package in the folder (the two swapped) give way to the links.
TEST_F(LaunchTest, FirstLaunchLinksBothDatabasesAndALaterOneReadsThePackageAsItIsNow)
{
    AppHarness harness(assets.dir());
    ASSERT_TRUE(app_test::launchToMenu(harness, app));
    harness.frames(2);
    for (const char* name : {"gushigequ.db", "gushici.db"}) {
        // The first check looks at the entry itself and the second through it: it has to be a
        // link, and one that leads to the packaged file of the same name.
        EXPECT_TRUE(std::filesystem::is_symlink(harness.dataDir() + name)) << name;
        EXPECT_EQ(readFile(harness.dataDir() + name), readFile(assets.dir() + name)) << name;
    }
    EXPECT_TRUE(leftoversIn(harness.dataDir()).empty());

    // An update brings another recited-poem database: it is read at once.
    const std::string songs = readFile(assets.dir() + "gushigequ.db"), poems = readFile(assets.dir() + "gushici.db");
    writeFile(assets.dir() + "gushici.db", songs);
    // No launch lies between the update and this read: the link from the first launch is enough.
    // Comparing inside EXPECT_TRUE keeps the database bytes out of a failure message.
    EXPECT_TRUE(readFile(harness.dataDir() + "gushici.db") == songs);
    // Whole copies of the earlier package in their place are replaced.
    for (const char* name : {"gushigequ.db", "gushici.db"}) {
        // Without this the write would go through the link and change the package instead of
        // putting a plain file in the folder.
        std::filesystem::remove(harness.dataDir() + name);
        writeFile(harness.dataDir() + name, poems);
    }
    harness.stop();
    ASSERT_TRUE(app_test::launchToMenu(harness, app));
    harness.frames(2);
    for (const char* name : {"gushigequ.db", "gushici.db"}) {
        EXPECT_TRUE(std::filesystem::is_symlink(harness.dataDir() + name)) << name;
        // Both packaged files hold the songs by now, so both names must read as songs; the planted
        // files held the poems.
        EXPECT_TRUE(readFile(harness.dataDir() + name) == songs) << name;
    }
}

TEST_F(LaunchTest, DamagedCopyInTheWritableFolderIsCopiedAgain)
{
    const std::string packaged = readFile(assets.dir() + "gushigequ.db");
    // The cases fail in different ways: the zeroed file has the right size but no valid content,
    // and the truncated one begins like a good database but ends early.
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"truncated", packaged.substr(0, packaged.size() / 2)},
        {"zeroed", std::string(packaged.size(), '\0')},
        {"not a database", "kept"},
    };
    for (const auto& c : cases) {
        AppHarness harness(assets.dir());
        writeFile(harness.dataDir() + "gushigequ.db", c.content);
        ASSERT_TRUE(app_test::launchToMenu(harness, app)) << c.what;
        harness.frames(2);
        // Holds for a link as well as for a copy, because the content is read through a link.
        EXPECT_TRUE(readFile(harness.dataDir() + "gushigequ.db") == packaged) << c.what;
        EXPECT_TRUE(leftoversIn(harness.dataDir()).empty()) << c.what;
    }
}

// A folder where the link cannot be made: a folder in the way of its
// temporary.
void refuseLinks(const std::string& dataDir)
{
    // The folder at the link's temporary name has another folder inside, so a plain remove, which
    // takes only empty folders, cannot clear it. leftoversIn passes over folders, so these are not
    // reported.
    for (const char* name : {"gushigequ.db", "gushici.db"})
        std::filesystem::create_directories(dataDir + name + ".link/in-the-way");
}

// Where no link can be made nothing is copied: the screens read the
// packaged file in place, and whatever an earlier launch left under the
// database's name (its copy, stamped or not, of this package or an earlier
// one, whole or damaged) goes, with its stamp.
TEST_F(LaunchTest, WithoutLinksThePackageIsReadInPlaceAndAnEarlierCopyGoes)
{
    const std::string packaged = readFile(assets.dir() + "gushici.db");
    // An empty copy or stamp means that the file is not written at all. Even a whole, stamped copy
    // of the present package has to go.
    const struct {
        const char* what;
        std::string copy, stamp;
    } cases[] = {
        {"nothing there", "", ""},
        {"a stamped copy of the package", packaged, "stamp"},
        {"an unstamped copy of the package", packaged, ""},
        {"a copy of an earlier package", readFile(assets.dir() + "gushigequ.db"), "stamp"},
        {"a copy cut short", packaged.substr(0, packaged.size() / 3), "stamp"},
    };
    for (const auto& c : cases) {
        AppHarness harness(assets.dir());
        refuseLinks(harness.dataDir());
        if (!c.copy.empty()) writeFile(harness.dataDir() + "gushici.db", c.copy);
        if (!c.stamp.empty()) writeFile(harness.dataDir() + "gushici.db.stamp", c.stamp);
        ASSERT_TRUE(app_test::launchToMenu(harness, app)) << c.what;
        harness.frames(2);
        for (const char* name : {"gushici.db", "gushici.db.stamp", "gushigequ.db"})
            EXPECT_FALSE(std::filesystem::exists(harness.dataDir() + name)) << c.what << ": " << name;
        EXPECT_TRUE(leftoversIn(harness.dataDir()).empty()) << c.what;
        // The writable folder holds no database at this point, so the one opened here has to come
        // from the second folder, the package.
        ResourcesDbSqliteManager db(harness.dataDir(), assets.dir());
        ASSERT_TRUE(db.openSqliteDatebase("gushici.db")) << c.what;
        const std::vector<long long> poems = db.searchIntegers("select count(*) from t_shici", {});
        db.closeDataBase();
        ASSERT_EQ(poems.size(), 1u) << c.what;
        // A count above zero shows that the real content was opened and not a new, empty database.
        EXPECT_GT(poems.front(), 0) << c.what;
    }
}

// The file utilities' copy streams: a file larger than all the memory the
// copying process may map is copied whole.
TEST(FilesCopy, FileLargerThanTheAddressSpaceLimitIsCopiedWhole)
{
    lark::testing::TempDir assetsDir, dataDir;
    constexpr off_t kSize = 192 << 20;
    {
        std::ofstream out(assetsDir.path() + "gushici.db", std::ios::binary);
        out << "SQLite format 3";
    }
    // Extends the file with zeros up to 192 MiB, so the test never holds that much in memory
    // itself; the header written before stays at the front.
    std::filesystem::resize_file(assetsDir.path() + "gushici.db", kSize);
    const lark::Files files(assetsDir.path(), dataDir.path());
    // The limit is set in a child process because it would otherwise stay on the test program and
    // starve the tests after it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // What is mapped now and 64 MiB more: far less than the file.
        std::ifstream status("/proc/self/statm");
        // The first number in statm is the size of the process's address space in pages, hence the
        // multiplication by the page size below.
        long long pages = 0;
        status >> pages;
        const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (64 << 20);
        const rlimit cap{limit, limit};
        // Code 3 tells a limit that could not be set from a failed copy, which ends with 1. With
        // _exit the child leaves without running the test program's exit handlers or flushing
        // output buffers it inherited.
        if (::setrlimit(RLIMIT_AS, &cap) != 0) ::_exit(3);
        ::_exit(files.copyFile(assetsDir.path() + "gushici.db", dataDir.path() + "gushici.db") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal, for instance after an allocation failure nobody caught, has no
    // exit code, so this comes before reading one.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::filesystem::file_size(dataDir.path() + "gushici.db"), static_cast<std::uintmax_t>(kSize));
    // The array is one longer than the 15 characters read and starts as zeros, so the text is
    // always terminated.
    char head[16] = {};
    std::ifstream(dataDir.path() + "gushici.db", std::ios::binary).read(head, 15);
    EXPECT_STREQ(head, "SQLite format 3");
}

TEST_F(LaunchTest, CopyWithAnotherSchemaIsCopiedAgain)
{
    AppHarness harness(assets.dir());
    {
        sqlite3* db = nullptr;
        // Opening creates the file. The result is a sound SQLite database with the expected table
        // name but other columns, so a check for damage alone would accept it.
        ASSERT_EQ(sqlite3_open((harness.dataDir() + "gushici.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db, "create table t_shici(id integer primary key, title text);", nullptr, nullptr, nullptr),
            SQLITE_OK);
        // Closed before the launch, so that the table is in the file and no connection is open on
        // it when the app replaces it.
        sqlite3_close(db);
    }
    ASSERT_TRUE(app_test::launchToMenu(harness, app));
    harness.frames(2);
    EXPECT_TRUE(readFile(harness.dataDir() + "gushici.db") == readFile(assets.dir() + "gushici.db"));
}

// A folder where a packaged file belongs reads as a missing file: the
// launch goes on to the menu and the other database is still copied.
TEST_F(LaunchTest, FolderInPlaceOfAnAssetIsAMissingFile)
{
    for (const char* name : {"menubg.png", "btn_exit.png", "gushigequ.db"}) {
        // The file has to go first, since a folder cannot be created under a name that a file
        // holds.
        assets.remove(name);
        std::filesystem::create_directories(assets.dir() + name);
    }
    AppHarness harness(assets.dir());
    ASSERT_TRUE(app_test::launchToMenu(harness, app));
    harness.frames(2);
    // Following links, this would also find a link to the packaged folder, so neither a folder nor
    // a link to one may appear.
    EXPECT_FALSE(std::filesystem::exists(harness.dataDir() + "gushigequ.db"));
    EXPECT_TRUE(readFile(harness.dataDir() + "gushici.db") == readFile(assets.dir() + "gushici.db"));
}

TEST_F(LaunchTest, DatabaseMissingFromTheAssetsIsNotCopiedAndTriedAgainNextLaunch)
{
    const std::string saved = readFile(assets.dir() + "gushici.db");
    assets.remove("gushici.db");
    AppHarness harness(assets.dir());
    ASSERT_TRUE(app_test::launchToMenu(harness, app));
    harness.frames(2);
    EXPECT_TRUE(std::filesystem::exists(harness.dataDir() + "gushigequ.db"));
    EXPECT_FALSE(std::filesystem::exists(harness.dataDir() + "gushici.db"));
    EXPECT_TRUE(leftoversIn(harness.dataDir()).empty());

    // With the package whole again, the second launch has to fetch what the first could not: a
    // failed attempt must not be remembered as done.
    writeFile(assets.dir() + "gushici.db", saved);
    harness.stop();
    ASSERT_TRUE(app_test::launchToMenu(harness, app));
    harness.frames(2);
    EXPECT_EQ(readFile(harness.dataDir() + "gushici.db"), saved);
}

TEST_F(LaunchTest, UserIdIsCreatedOnceFromTheCurrentSeconds)
{
    AppHarness harness(assets.dir());
    // The times before and after enclose the launch, so the check holds even if the second changes
    // while the app starts.
    const long long before = std::time(nullptr);
    ASSERT_TRUE(app_test::launchToMenu(harness, app));
    const long long after = std::time(nullptr);
    const std::string id = harness.engine().settings().getStringForKey("user_id", "");
    ASSERT_FALSE(id.empty());
    // Digits only, which also keeps stoll below from throwing on text that is no number.
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
    EXPECT_GE(std::stoll(id), before);
    EXPECT_LE(std::stoll(id), after);

    harness.stop();
    ASSERT_TRUE(app_test::launchToMenu(harness, app));
    EXPECT_EQ(harness.engine().settings().getStringForKey("user_id", ""), id);
}

TEST_F(LaunchTest, TextResourcesMissingOrMalformedLeaveEmptyTextsAndLaunchGoesOn)
{
    // A null content removes the file. The last case is a well-formed list that simply has no
    // entry for the loading text, so parsing succeeds and the lookup finds nothing.
    const struct {
        const char* what;
        const char* content;
    } cases[] = {
        {"missing", nullptr},
        {"malformed", "<plist><dict><key>data</key"},
        {"without the key", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict>
<key>data</key><dict><key>other</key><string>x</string></dict></dict></plist>)"},
    };
    for (const auto& c : cases) {
        // Each case takes its own copy of the assets, so a file removed or overwritten for one
        // does not carry over to the next.
        AssetsCopy copy;
        if (c.content)
            writeFile(copy.dir() + "strings.plist", c.content);
        else
            copy.remove("strings.plist");
        AppHarness harness(copy.dir());
        ASSERT_TRUE(harness.launch(app)) << c.what;
        EXPECT_EQ(harness.engine().config().getString("loading"), "") << c.what;
        // The label must still be there with an empty text; a missing text does not drop it from
        // the screen.
        EXPECT_NE(labelReading(harness, ""), nullptr) << c.what;
        EXPECT_TRUE(app_test::waitForScreen(harness, "MenuSence")) << c.what;
    }
}

TEST_F(LaunchTest, BackgroundStopsTheFrameLoopMidTransitionAndForegroundResumesIt)
{
    AppHarness harness(assets.dir());
    ASSERT_TRUE(app_test::launchToMenu(harness, app));
    // Written during a first launch and followed by another, so that the launch under test starts
    // with the value already in the store.
    harness.engine().settings().setIntegerForKey("appUseTime_new", 5);
    harness.stop();
    ASSERT_TRUE(app_test::launchToMenu(harness, app));
    EXPECT_TRUE(harness.tapName("menu.start"));
    // Has to end inside the transition: the cast below gives null if the new screen is already in
    // place.
    harness.advance(0.4);
    auto* transition = dynamic_cast<lark::Transition*>(harness.scene());
    ASSERT_NE(transition, nullptr);
    const float progress = transition->progress();
    // The module selection's music started with its screen; going away and back leaves it alone.
    ASSERT_TRUE(harness.engine().audio().isBackgroundMusicPlaying());
    // Starts and stops are added up, so an unchanged sum at the end means that the music was
    // neither started again nor stopped in between.
    const std::size_t musicEvents = harness.eventsOf("music").size() + harness.eventsOf("music_stop").size();

    harness.background();
    const double stoppedAt = harness.engine().director().getTime();
    harness.advance(3);
    // The harness goes on for three seconds but the director's clock does not move, so the
    // transition keeps both its place as the scene and its progress.
    EXPECT_EQ(harness.engine().director().getTime(), stoppedAt);
    EXPECT_EQ(harness.scene(), transition);
    EXPECT_FLOAT_EQ(transition->progress(), progress);
    EXPECT_TRUE(harness.engine().audio().isBackgroundMusicPlaying());

    harness.foreground();
    // One second is enough only if the transition goes on from where it stood.
    EXPECT_TRUE(app_test::waitForScreen(harness, "GateSence", 1.0));
    EXPECT_TRUE(harness.engine().audio().isBackgroundMusicPlaying());
    EXPECT_EQ(harness.eventsOf("music").size() + harness.eventsOf("music_stop").size(), musicEvents);
}

}  // namespace
