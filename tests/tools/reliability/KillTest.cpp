/*
 * Runs whole apps through KillRun, which plays the scripts of a folder over a number of trials and
 * reports failures and counts. AppDelegate must come through with no failure, while small apps
 * with a built-in fault must be caught with the expected message. Most tests put just the scripts
 * they need in a temporary folder. One test plays its scripts directly with runScript, with no
 * kills, and looks into the data folder itself.
 */
#include "app/AppDelegate.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "engine/testing/TempDir.h"
#include "tools/reliability/DataFolder.h"
#include "tools/reliability/KillRun.h"
#include "tools/reliability/LoopbackAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace reliability {
namespace {

// The seed comes before the number of trials: options(5, 10, dir) means seed 5 and ten trials.
KillOptions options(std::uint64_t seed, long long trials, std::string scriptsDir)
{
    KillOptions o;
    o.seed = seed;
    o.trials = trials;
    o.scriptsDir = std::move(scriptsDir);
    return o;
}

// A script that can't be opened gives an empty string and no error, so a caller that depends on
// the text has to check it.
std::string killScript(const std::string& name)
{
    std::ifstream in(std::string(VERSOLARK_KILL_SCRIPTS_DIR) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The kill runs' own small apps, each with one fault the run must catch:
// nothing to do when sent away or brought back.
class FaultyApp : public lark::Application {
public:
    std::array<int, 7> glContextAttrs() const override { return {8, 8, 8, 8, 24, 8, 0}; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Copies a content database the careless way: straight under its own name,
// the first half at launch and the rest near the end of the run.
class CarelessCopyApp : public FaultyApp {
public:
    bool applicationDidFinishLaunching() override
    {
        lark::Engine& engine = lark::Engine::current();
        const auto data = engine.files().getDataFromFile(engine.files().fullPathForFilename("gushici.db"));
        const std::string target = engine.files().getWritablePath() + "gushici.db";
        // The stream is closed at the end of this statement, so from here until the timer below
        // fires the file stands at half its length under its final name.
        std::ofstream(target, std::ios::binary)
            .write(reinterpret_cast<const char*>(data->data()), static_cast<std::streamsize>(data->size() / 2));
        lark::Scene* scene = lark::Scene::create();
        engine.director().setAnimationInterval(0.025f);
        engine.director().runWithScene(scene);
        // The callback keeps its own copy of the bytes, because it runs long after this method has
        // returned. It writes the whole file anew rather than adding the second half. At 29.5
        // seconds it comes just before the end of the "wait 30" script, so a kill at nearly every
        // moment of a trial leaves the half file behind.
        scene->scheduleOnce(
            [data = *data, target](float) {
                std::ofstream(target, std::ios::binary)
                    .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
            },
            29.5f, "rest");
        return true;
    }
};

// Tells of a character learned without keeping it anywhere.
class ForgetfulLearnerApp : public FaultyApp {
public:
    bool applicationDidFinishLaunching() override
    {
        lark::Engine& engine = lark::Engine::current();
        engine.director().setAnimationInterval(0.025f);
        engine.director().runWithScene(lark::Scene::create());
        // Only the log line is written and no row is stored. The id and module given here come
        // back in the message the test looks for.
        engine.log().write("learned", {{"kind", "written"}, {"id", "7"}, {"module", "game301"}});
        return true;
    }
};

// Stores a setting in the second child's own store, then loses the store.
class ForgetfulChildApp : public FaultyApp {
public:
    bool applicationDidFinishLaunching() override
    {
        lark::Engine& engine = lark::Engine::current();
        const std::filesystem::path folder = std::filesystem::path(engine.files().getWritablePath()) / "profiles" / "2";
        std::filesystem::create_directories(folder);
        // The store's scope ends with this if, before its file is removed below.
        if (auto store = engine.openFolderSettings(folder.string() + "/"))
            store->setStringForKey("voice_speed", "fast");
        std::filesystem::remove(folder / "settings.db");
        engine.director().setAnimationInterval(0.025f);
        engine.director().runWithScene(lark::Scene::create());
        return true;
    }
};

TEST(KillTest, ACharacterWrittenIsReportedAndKeptThroughTheKills)
{
    const LoopbackAssets assets(VERSOLARK_ASSETS_DIR);
    lark::testing::TempDir scripts;
    std::ofstream(scripts.file("character-drawing.script")) << killScript("character-drawing.script");
    // The setup holds a function that makes the app, not an app, so each launch can start with a
    // new one.
    const AppSetup setup{[] { return std::make_unique<AppDelegate>(); }, assets.dir(), {1280, 720}};
    std::ostringstream log;
    // The first trial of a script runs through: its character is written.
    const KillReport report = KillRun(setup, options(3, 3, scripts.path())).run(log);
    EXPECT_TRUE(report.failures.empty()) << log.str();
    // Without at least one character written, an empty list of failures would say nothing about
    // keeping it.
    EXPECT_GE(report.learnedWrites, 1) << log.str();
}

// The preparation adds a second child through the chooser; each switch
// script makes its child current and sees a pinyin card as that child; the
// parent's page stores its choices as they were.
TEST(KillTest, TheChildScriptsPassTheGateAndWriteInTheirChildsFolder)
{
    const LoopbackAssets assets(VERSOLARK_ASSETS_DIR);
    const AppSetup setup{[] { return std::make_unique<AppDelegate>(); }, assets.dir(), {1280, 720}};
    lark::testing::TempDir data;
    // The order matters, as all four share one data folder. The preparation has to add the second
    // child before a script can switch to it, and first-child.script runs after
    // second-child.script, so child 1 is the current one when the settings are read below.
    for (const char* name :
         {"second-child.prepare", "second-child.script", "first-child.script", "parents-page.script"}) {
        const std::string text = killScript(name);
        // Stops here if a script file is missing, rather than playing an empty script.
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(runScript(setup, data.path(), text), 0) << name;
    }
    std::vector<std::string> problems;
    const DataFolder folder(data.path());
    const auto first = folder.learned(1, problems), second = folder.learned(2, problems);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Each child has seen a different card, 1-3 for the second and 1-4 for the first. Checking
    // both cards for both children shows that no row landed in the other one's folder.
    EXPECT_EQ(second.count({"pinyin", "game404", "1-3"}), 1u);
    EXPECT_EQ(second.count({"pinyin", "game404", "1-4"}), 0u);
    EXPECT_EQ(first.count({"pinyin", "game404", "1-4"}), 1u);
    EXPECT_EQ(first.count({"pinyin", "game404", "1-3"}), 0u);
    const auto settings = folder.settings(problems);
    EXPECT_EQ(settings.at("child_current"), "i:1");
    EXPECT_EQ(settings.at("limit_minutes"), "i:0");
    EXPECT_EQ(settings.at("rest_minutes"), "i:20");
}

// The preparation runs once, not killed; the first trial of a script runs
// through, so the second child's row is written and checked from then on.
TEST(KillTest, TheSecondChildsRowsAreReportedAndKeptThroughTheKills)
{
    const LoopbackAssets assets(VERSOLARK_ASSETS_DIR);
    lark::testing::TempDir scripts;
    for (const char* name : {"second-child.prepare", "second-child.script"})
        std::ofstream(scripts.file(name)) << killScript(name);
    const AppSetup setup{[] { return std::make_unique<AppDelegate>(); }, assets.dir(), {1280, 720}};
    std::ostringstream log;
    const KillReport report = KillRun(setup, options(4, 4, scripts.path())).run(log);
    EXPECT_TRUE(report.failures.empty()) << log.str();
    EXPECT_EQ(report.trials, 4);
    // at() throws for a child that isn't in the map, so count is asked first and a missing child
    // counts as 0.
    EXPECT_GE(report.learnedByChild.count(2) ? report.learnedByChild.at(2) : 0, 1) << log.str();
    EXPECT_GE(report.trialsByChild.count(1) ? report.trialsByChild.at(1) : 0, 1) << log.str();
    // The second child's own store is journaled and checked as well.
    EXPECT_GE(report.settingsWritesByChild.count(2) ? report.settingsWritesByChild.at(2) : 0, 1) << log.str();
}

TEST(KillTest, APreparationThatStopsIsAFailureAndNoTrialRuns)
{
    const LoopbackAssets assets(VERSOLARK_ASSETS_DIR);
    lark::testing::TempDir scripts;
    // A script that would run well by itself, so the count of 0 trials below shows that the failed
    // preparation held it back.
    std::ofstream(scripts.file("wait.script")) << "wait 1\n";
    // The wait succeeds and the tap then names a node that isn't there, so the preparation stops
    // partway.
    std::ofstream(scripts.file("missing.prepare")) << "wait 1.5\ntap node no.such.node\n";
    const AppSetup setup{[] { return std::make_unique<AppDelegate>(); }, assets.dir(), {1280, 720}};
    std::ostringstream log;
    const KillReport report = KillRun(setup, options(5, 3, scripts.path())).run(log);
    ASSERT_EQ(report.failures.size(), 1u) << log.str();
    // A failure in the preparation belongs to no trial and carries -1 in place of a trial number.
    EXPECT_EQ(report.failures.front().trial, -1);
    EXPECT_EQ(report.failures.front().script, "missing.prepare");
    EXPECT_EQ(report.trials, 0);
    EXPECT_NE(log.str().find("FAILURE in the preparation"), std::string::npos) << log.str();
}

TEST(KillTest, ALearnedRowReportedButNotKeptIsCaught)
{
    const LoopbackAssets assets(VERSOLARK_ASSETS_DIR);
    lark::testing::TempDir scripts;
    // The script only waits, since the app does its faulty work by itself at launch. One trial is
    // enough: the first trial of a script runs through, so the fault is found without a kill.
    std::ofstream(scripts.file("wait.script")) << "wait 1\n";
    const AppSetup setup{[] { return std::make_unique<ForgetfulLearnerApp>(); }, assets.dir(), {800, 480}};
    std::ostringstream log;
    const KillReport report = KillRun(setup, options(5, 1, scripts.path())).run(log);
    ASSERT_FALSE(report.failures.empty()) << log.str();
    // The 1 comes from the app's log line and the 0 from the data folder. The log line names no
    // child, and the run counts it for child 1.
    EXPECT_NE(log.str().find("child 1 has 0 learned row(s) written game301 '7', but 1 were reported written"),
              std::string::npos)
        << log.str();
}

TEST(KillTest, ASettingOfAnotherChildStoredButNotKeptIsCaught)
{
    const LoopbackAssets assets(VERSOLARK_ASSETS_DIR);
    lark::testing::TempDir scripts;
    std::ofstream(scripts.file("wait.script")) << "wait 1\n";
    const AppSetup setup{[] { return std::make_unique<ForgetfulChildApp>(); }, assets.dir(), {800, 480}};
    std::ostringstream log;
    const KillReport report = KillRun(setup, options(5, 1, scripts.path())).run(log);
    ASSERT_FALSE(report.failures.empty()) << log.str();
    // The message shows the stored value in its typed form, 's:fast' for the string "fast".
    EXPECT_NE(log.str().find("child 2's setting voice_speed is (absent), but 's:fast' was stored"), std::string::npos)
        << log.str();
}

TEST(KillTest, AFewKilledLaunchesAndWritingRunsLoseNothing)
{
    const LoopbackAssets assets(VERSOLARK_ASSETS_DIR);
    const AppSetup setup{[] { return std::make_unique<AppDelegate>(); }, assets.dir(), {1280, 720}};
    std::ostringstream log;
    const KillReport report = KillRun(setup, options(12, 12, VERSOLARK_KILL_SCRIPTS_DIR)).run(log);
    EXPECT_TRUE(report.failures.empty()) << log.str();
    EXPECT_EQ(report.trials, 12);
    // Some trials may run through, so a least number of kills is asked for; otherwise the test
    // could pass without having tried what it is about.
    EXPECT_GE(report.killed, 3) << log.str();
    EXPECT_GT(report.settingsWrites, 0);
}

TEST(KillTest, AHalfWrittenContentCopyIsCaught)
{
    const LoopbackAssets assets(VERSOLARK_ASSETS_DIR);
    lark::testing::TempDir scripts;
    // Half a second longer than the app's timer, so a trial that runs through ends with a whole
    // copy. It takes a kill before the timer to leave half of one, which is why this test runs ten
    // trials and not one.
    std::ofstream(scripts.file("wait.script")) << "wait 30\n";
    const AppSetup setup{[] { return std::make_unique<CarelessCopyApp>(); }, assets.dir(), {800, 480}};
    std::ostringstream log;
    const KillReport report = KillRun(setup, options(5, 10, scripts.path())).run(log);
    ASSERT_FALSE(report.failures.empty()) << log.str();
    EXPECT_NE(log.str().find("gushici.db in the data folder differs from the packaged one"), std::string::npos)
        << log.str();
}

}  // namespace
}  // namespace reliability
