// Launch to an interactive main menu, and one frame of the menu, on the
// sample assets with the headless host (consent already answered).
#include "app/AppDelegate.h"
#include "engine/testing/AppHarness.h"

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/core/ScreenInfo.h"
#include "engine/services/SqliteSettingsStore.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

bool menuShown(lark::testing::AppHarness& harness)
{
    return lark::screenClassOf(harness.scene()) == "MenuSence";
}

std::unique_ptr<lark::testing::AppHarness> answeredInstall()
{
    auto harness = std::make_unique<lark::testing::AppHarness>(VERSOLARK_ASSETS_DIR);
    lark::SqliteSettingsStore(harness->dataDir()).setIntegerForKey("appUseTime_new", 1);
    return harness;
}

// Until the menu runs and takes input (at most 2 s of app time).
bool launchToMenu(lark::testing::AppHarness& harness, AppDelegate& app)
{
    if (!harness.launch(app)) return false;
    for (int frame = 0; frame < 80 && !menuShown(harness); ++frame) harness.frames(1);
    return menuShown(harness);
}

// A later launch on the same data folder: the databases are in place and
// the user id exists; the menu still stores its launch count (one durable
// settings write).
void BM_LaunchToInteractiveMenu(benchmark::State& state)
{
    AppDelegate app;
    auto harness = answeredInstall();
    if (!launchToMenu(*harness, app)) {
        state.SkipWithError("the menu did not show");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        harness->stop();
        state.ResumeTiming();
        if (!launchToMenu(*harness, app)) state.SkipWithError("the menu did not show");
    }
}
BENCHMARK(BM_LaunchToInteractiveMenu)->Unit(benchmark::kMillisecond);

// The first launch of an install: it also copies the two content databases
// and creates the user id.
void BM_FirstLaunchToInteractiveMenu(benchmark::State& state)
{
    AppDelegate app;
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = answeredInstall();
        state.ResumeTiming();
        if (!launchToMenu(*harness, app)) state.SkipWithError("the menu did not show");
        state.PauseTiming();
        harness.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLaunchToInteractiveMenu)->Unit(benchmark::kMillisecond);

// One frame: timers, actions (title wave, pulses, stars) and the drawing.
void BM_MenuFrame(benchmark::State& state)
{
    AppDelegate app;
    auto harness = answeredInstall();
    if (!launchToMenu(*harness, app)) {
        state.SkipWithError("the menu did not show");
        return;
    }
    lark::Renderer* renderer = harness->engine().renderer();
    for (auto _ : state) {
        harness->frames(1);
        if (renderer) harness->engine().director().draw(*renderer);
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// The frame without its drawing: timers and actions only.
void BM_MenuFrameUpdate(benchmark::State& state)
{
    AppDelegate app;
    auto harness = answeredInstall();
    if (!launchToMenu(*harness, app)) {
        state.SkipWithError("the menu did not show");
        return;
    }
    for (auto _ : state) harness->frames(1);
}
BENCHMARK(BM_MenuFrameUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
