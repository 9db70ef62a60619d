#include "app/AppDelegate.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenInfo.h"
#include "engine/host/ScriptRunner.h"
#include "tools/reliability/ChildRun.h"
#include "tools/reliability/LoopbackAssets.h"
#include "tools/reliability/MonkeyRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace reliability {
namespace {

AppSetup sampleApp(const LoopbackAssets& assets)
{
    return {[] { return std::make_unique<AppDelegate>(); }, assets.dir(), {1280, 720}};
}

// A screen with a fault: the back key after three touches aborts.
class FragileSence : public lark::Layer, public lark::Screen {
public:
    const char* screenClassName() const override { return "FragileSence"; }
    void build()
    {
        lark::EventDispatcher& events = lark::Engine::current().events();
        auto* touches = lark::TouchListenerOneByOne::create();
        touches->onTouchBegan = [this](lark::Touch*) { return ++touches_ > 0; };
        events.addListenerWithSceneGraphPriority(touches, this);
        auto* keys = lark::KeyListener::create();
        keys->onKeyReleased = [this](int code) {
            if (code == lark::kKeyBack && touches_ >= 3) std::abort();
        };
        events.addListenerWithSceneGraphPriority(keys, this);
    }

private:
    int touches_ = 0;
};

class FragileApp : public lark::Application {
public:
    std::array<int, 7> glContextAttrs() const override { return {8, 8, 8, 8, 24, 8, 0}; }
    bool applicationDidFinishLaunching() override
    {
        lark::Scene* scene = lark::Scene::create();
        auto* screen = lark::autoreleased(new FragileSence);
        screen->build();
        scene->addChild(screen);
        lark::Engine::current().director().setAnimationInterval(0.025f);
        lark::Engine::current().director().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Each span of 150 events begins with a walk to its goal made of guided
// steps alone: back from a screen off the way (a question on leaving
// answered), a tap on what leads on, waits while a screen changes, a gate's
// lock or the rest screen lasts, the gate's answer typed before the
// chooser and the parent's page. Random input comes only after the walk,
// so the seed decides where a walk starts, never whether it arrives: from
// every screen and state the walk has a way on. A session of 1500 events
// holds ten spans, so every goal gets a walk in each session whatever the
// seed; one seed is run, with no retry, and no walk may give up.
TEST(MonkeyTest, ShortRunOverTheAppFindsNoFailureAndReachesTheScreens)
{
    const LoopbackAssets assets(VERSOLARK_ASSETS_DIR);
    // Every kind of screen a child reaches from the menu (of the twins, one
    // at least; the forms lie behind the parent gate; the chooser and the
    // parent's page are walked to through it), and the drawing screens of
    // both modules with a tenth of the events at least.
    const std::vector<std::string> wanted = {
        "MenuSence",         "GateSence",          "Game637GateSence", "Game637GameSence",
        "Game638GateSence",  "Game638GameSence",   "Game301GateSence", "GameSence301",
        "GameSence301Write", "GameSence301Record", "Game404GateSence", "GameSence404",
        "GameSence404Write", "GameSence404Record", "ProfileChooser",   "ParentSence"};
    MonkeyOptions options;
    options.seed = 1;
    options.events = 3000;
    options.sessionEvents = 1500;
    std::ostringstream log;
    const MonkeyReport report = MonkeyRun(sampleApp(assets), options).run(log);
    EXPECT_TRUE(report.failures.empty()) << log.str();
    EXPECT_EQ(report.events, 3000);
    std::string missing;
    for (const std::string& screen : wanted)
        if (!report.screens.count(screen)) missing += screen + " ";
    EXPECT_EQ(missing, "");
    EXPECT_GE(report.walks, 16);
    EXPECT_TRUE(report.walksMissed.empty()) << report.walksMissed.begin()->first;
    long long drawing = 0;
    for (const char* screen : {"GameSence301Write", "GameSence301Record", "GameSence404Write", "GameSence404Record"})
        drawing += report.screens.count(screen) ? report.screens.at(screen) : 0;
    EXPECT_GE(drawing * 10, report.events) << drawing << " of " << report.events;
}

TEST(MonkeyTest, ASessionSeedGivesTheSameLinesEveryRun)
{
    const LoopbackAssets assets(VERSOLARK_ASSETS_DIR);
    const AppSetup setup = sampleApp(assets);
    auto lines = [&setup](std::uint64_t seed) {
        return runInChild([&](ProgressWriter& w) { return MonkeyRun::session(setup, seed, 150, w); }, {}).lines;
    };
    const auto first = lines(7);
    EXPECT_GE(first.size(), 10u);  // the app may end itself before 150
    EXPECT_EQ(lines(7), first);
    EXPECT_NE(lines(8), first);
}

TEST(MonkeyTest, AFailureIsCutToAShortScriptThatFailsTheSameWayOnReplay)
{
    const LoopbackAssets assets(VERSOLARK_ASSETS_DIR);
    const AppSetup setup{[] { return std::make_unique<FragileApp>(); }, assets.dir(), {800, 480}};
    MonkeyOptions options;
    options.seed = 3;
    options.events = 2000;
    std::ostringstream log;
    const MonkeyReport report = MonkeyRun(setup, options).run(log);
    ASSERT_EQ(report.failures.size(), 1u);
    const MonkeyFailure& failure = report.failures.front();
    EXPECT_EQ(failure.outcome, "signal 6");
    EXPECT_TRUE(failure.minimalReplays);
    EXPECT_LE(failure.minimal.size(), 4u) << log.str();
    EXPECT_EQ(failure.minimal.back(), "back");
    // What is printed is the seed, the rerun and the script itself.
    std::string error;
    std::string script;
    for (const auto& line : failure.minimal) script += line + "\n";
    EXPECT_TRUE(lark::ScriptRunner::parse(script, error)) << error;
    EXPECT_NE(log.str().find("seed 3"), std::string::npos);
    EXPECT_NE(log.str().find(script), std::string::npos) << log.str();
}

}  // namespace
}  // namespace reliability
