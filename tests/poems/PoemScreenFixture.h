// A headless app launched to a poem screen (app_test::startLaunched): an
// assets folder with every image of both modules (plain PNGs of fixed
// sizes), recordings linked to fixture MP3s of known length, the modules'
// texts, and content databases written into the app's writable folder.
#pragma once

#include "engine/testing/AppHarness.h"
#include "poems/PoemModuleDescriptor.h"
#include "tests/app/LaunchedScreen.h"
#include "tests/poems/PoemFixtureDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lark {
class Label;
class SettingsStore;
class Sprite;
}  // namespace lark

// Recordings: a file name starting with "long" plays 75.9 s, one starting
// with "paused" plays 4.6 s: tone with pauses of 0.8 s at 1.0 s and 2.8 s,
// one starting with "missing" has no file, any other plays 3 s.
class PoemScreenTest : public testing::Test {
protected:
    PoemScreenTest();

    // Writes the module's database (and links its recordings); call before start().
    void writeDb(const PoemModuleDescriptor& module, const std::vector<FixtureAuthor>& authors,
                 const std::vector<FixturePoem>& poems);
    // n poems with ids 1..n, titles "poem 1".."poem n", one author, each with a recording.
    void writeNumberedDb(const PoemModuleDescriptor& module, int count);
    // Starts the engine (a fresh one each call, same data folder) on `make()`.
    template <typename MakeScene>
    void start(MakeScene make)
    {
        app_test::startLaunched(app, make, [this](lark::Engine&) { loadTexts(); });
    }
    // The same, running `more()` (a child made current, ...) before the scene.
    template <typename MakeScene, typename More>
    void start(MakeScene make, More more)
    {
        app_test::startLaunched(app, make, [this, &more](lark::Engine&) {
            loadTexts();
            more();
        });
    }
    void settle() { app.settle(); }

    lark::SettingsStore& settings();
    std::string screenName();
    // Names of the `screen` events so far.
    std::vector<std::string> screensCreated();
    std::vector<std::string> effects();
    std::vector<std::string> cardTitles();
    // The label or sprite placed at (x %, y %) of the window.
    lark::Label* labelAt(float x, float y);
    // The list's count of poems ("共 6 首"), on its badge.
    lark::Label* countLabel();
    lark::Sprite* spriteAt(float x, float y);
    std::string imageOf(const lark::Sprite* sprite);

    lark::testing::TempDir assets;
    lark::testing::AppHarness app;

private:
    void loadTexts();
    void writeImages(const PoemModuleDescriptor& module);
};
