// Shared by the app and menu tests: the sample assets (or a copy of them to
// change), launching the real app on the headless harness, and finding
// nodes and events the way a tester looks at the screen.
#pragma once

#include "app/AppDelegate.h"
#include "engine/testing/AppHarness.h"

#include <functional>
#include <string>
#include <vector>

namespace app_test {

// The generated sample assets.
std::string sampleAssetsDir();

// A temporary copy of the sample assets that a test may change.
class AssetsCopy {
public:
    AssetsCopy();
    const std::string& dir() const { return temp_.path(); }
    void remove(const std::string& name) const;

private:
    lark::testing::TempDir temp_;
};

// Steps frames until `done` holds or `maxSeconds` of app time have passed;
// returns whether it holds.
bool advanceUntil(lark::testing::AppHarness& harness, const std::function<bool()>& done, double maxSeconds = 5);
// Launches the app and waits for the main menu.
bool launchToMenu(lark::testing::AppHarness& harness, AppDelegate& app);
// Waits for the running scene (after any transition) to hold `screen`.
bool waitForScreen(lark::testing::AppHarness& harness, const std::string& screen, double maxSeconds = 3);

// Whether the node and all its ancestors are visible.
bool shown(const lark::Node* node);
// Whether some node of the shown scene named `name` is visible with all its
// ancestors (hidden, not covered: what a dialog's or a screen's state is).
bool shownByName(lark::testing::AppHarness& harness, const std::string& name);

// Entries of `ev` whose field `key` reads `value`.
std::size_t countEvents(lark::testing::AppHarness& harness, const std::string& ev, const std::string& key,
                        const std::string& value);
std::size_t countEvents(lark::testing::AppHarness& harness, const std::string& ev);

// The parent gate as a parent meets it: the digits of its latest `gate`
// event ("" when none was shown), tapped on the keypad one by one.
std::string gateAnswer(lark::testing::AppHarness& harness);
void tapGateKey(lark::testing::AppHarness& harness, int digit);
// Taps the latest answer; false when no gate was shown.
bool passGate(lark::testing::AppHarness& harness);

}  // namespace app_test
