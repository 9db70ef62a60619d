/*
 * Drives a launched app by stepping frames and by reading its scene nodes and recorded events. The
 * waits for the menu and for a screen go through advanceUntil, which asks a condition before each
 * frame. The gate is passed by taking the answer from the latest event and tapping its digits, so
 * a gate has to be up first.
 */
#include "tests/app/AppTestSupport.h"

#include "app/ParentGate.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenInfo.h"

#include <filesystem>

namespace app_test {

std::string sampleAssetsDir()
{
    return VERSOLARK_ASSETS_DIR;
}

AssetsCopy::AssetsCopy()
{
    std::filesystem::copy(sampleAssetsDir(), temp_.path(), std::filesystem::copy_options::recursive);
}

void AssetsCopy::remove(const std::string& name) const
{
    // The name is joined to dir() as it stands, so dir() has to end in a slash; a name that isn't
    // there is no error.
    std::filesystem::remove(dir() + name);
}

bool advanceUntil(lark::testing::AppHarness& harness, const std::function<bool()>& done, double maxSeconds)
{
    const double interval = 0.025;
    // Time is counted at 0.025 s a frame, not measured: 5 s is about 200 frames. A condition that
    // already holds costs no frame.
    for (double waited = 0; waited <= maxSeconds; waited += interval) {
        if (done()) return true;
        if (!harness.host().frame()) return done();
    }
    return done();
}

bool launchToMenu(lark::testing::AppHarness& harness, AppDelegate& app)
{
    return harness.launch(app) && waitForScreen(harness, "MenuSence");
}

bool waitForScreen(lark::testing::AppHarness& harness, const std::string& screen, double maxSeconds)
{
    return advanceUntil(
        harness,
        [&] {
            lark::Scene* running = harness.scene();
            return running && lark::screenClassOf(running) == screen;
        },
        maxSeconds);
}

bool shown(const lark::Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool shownByName(lark::testing::AppHarness& harness, const std::string& name)
{
    for (const lark::Node* node : harness.findAllByName(name))
        if (shown(node)) return true;
    return false;
}

std::size_t countEvents(lark::testing::AppHarness& harness, const std::string& ev, const std::string& key,
                        const std::string& value)
{
    std::size_t count = 0;
    for (const auto& entry : harness.eventsOf(ev))
        if (entry.get(key) == value) ++count;
    return count;
}

std::size_t countEvents(lark::testing::AppHarness& harness, const std::string& ev)
{
    return harness.eventsOf(ev).size();
}

std::string gateAnswer(lark::testing::AppHarness& harness)
{
    const auto shown = harness.eventsOf("gate");
    return shown.empty() ? std::string() : shown.back().get("answer");
}

void tapGateKey(lark::testing::AppHarness& harness, int digit)
{
    const lark::Vec2 key = ParentGate::keyPercent(digit);
    harness.tap(key.x, key.y);
}

bool passGate(lark::testing::AppHarness& harness)
{
    const std::string answer = gateAnswer(harness);
    // The character '7' less '0' gives the key 7. The result tells that digits were tapped, not
    // that the gate opened.
    for (const char digit : answer) tapGateKey(harness, digit - '0');
    return !answer.empty();
}

}  // namespace app_test
