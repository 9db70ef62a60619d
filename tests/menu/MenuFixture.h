// The real app on the headless harness with the sample assets, started at
// the main menu either as a fresh install or after the consent was given.
#pragma once

#include "app/GameUtil.h"
#include "tests/app/AppTestSupport.h"

#include "engine/core/Input.h"
#include "engine/core/ScreenInfo.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/services/SqliteSettingsStore.h"

#include <gtest/gtest.h>

class MenuFixture : public ::testing::Test {
protected:
    void TearDown() override { GameUtil::isSoundOpen = true; }

    // Written to the settings store on disk before the next launch.
    void seed(const std::string& key, int value)
    {
        lark::SqliteSettingsStore(harness.dataDir()).setIntegerForKey(key, value);
    }
    void launchFresh() { ASSERT_TRUE(app_test::launchToMenu(harness, app)); }
    // A later launch: the consent was answered, no dialog shows.
    void launchAnswered()
    {
        seed("appUseTime_new", 1);
        ASSERT_TRUE(app_test::launchToMenu(harness, app));
    }
    void relaunch()
    {
        harness.stop();
        ASSERT_TRUE(app_test::launchToMenu(harness, app));
    }

    int setting(const std::string& key, int defaultValue)
    {
        return harness.engine().settings().getIntegerForKey(key, defaultValue);
    }
    std::size_t buttonSounds() { return app_test::countEvents(harness, "effect", "file", "ef_btn.mp3"); }
    bool ended() { return harness.host().ended(); }
    // Whether a node of that name shows (it and its ancestors visible).
    bool nameShown(const std::string& name) { return app_test::shownByName(harness, name); }
    // The first consent dialog: its panel and both answers.
    bool firstConsentShown()
    {
        return nameShown("consent.first.panel") && nameShown("consent.agree") && nameShown("consent.decline");
    }
    bool secondConsentShown()
    {
        return nameShown("consent.second.panel") && nameShown("consent.agree") && nameShown("consent.decline");
    }
    std::string screen() { return lark::screenClassOf(harness.scene()); }

    lark::testing::AppHarness harness{app_test::sampleAssetsDir()};
    AppDelegate app;
};
