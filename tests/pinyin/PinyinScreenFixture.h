// A headless app launched to a pinyin screen (app_test::startLaunched): an
// assets folder with every image of the module (plain PNGs of the sample
// sizes) and every recording linked to a fixture MP3 of known length, and
// the type names as texts.
//
// Recording lengths by suffix: "_1" 1.5 s, "_2" 0.5 s, "_3" 2.5 s, "_4"
// 0.5 s, "_ci" 1.5 s, "_desc" 2.5 s.
#pragma once

#include "engine/core/Transition.h"
#include "engine/testing/AppHarness.h"
#include "tests/app/LaunchedScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lark {
class Label;
class Sprite;
}  // namespace lark

class PinyinScreenTest : public testing::Test {
protected:
    PinyinScreenTest();

    // Starts the engine (a fresh one each call, same data folder) on `make()`.
    template <typename MakeScene>
    void start(MakeScene make)
    {
        app_test::startLaunched(app, make, [](lark::Engine& engine) { loadTypeNames(engine); });
    }
    void settle() { app.settle(); }

    std::string screenName();
    std::vector<std::string> screensCreated();
    std::vector<std::string> effects();
    // The files started on the music channel, in order, and when.
    struct Played {
        std::string file;
        double t;
    };
    std::vector<Played> musicPlayed();
    std::vector<std::string> musicFiles();
    // When the n-th (from 0) screen of class `name` was created; -1 if never.
    double createdAt(const std::string& name, int n = 0);
    // The transition now running, or null.
    lark::Transition* transition();
    // Expects a 1 s transition of `kind` now running towards `screen`.
    void expectTransition(lark::Transition::Kind kind, const std::string& screen);

    // The sprite placed at (x %, y %) of the window, and its image.
    lark::Sprite* spriteAt(float x, float y);
    // Sprites whose node name starts with `prefix`, in scene order.
    std::vector<lark::Sprite*> spritesNamedFrom(const std::string& prefix);
    std::string imageOf(const lark::Sprite* sprite);
    lark::Label* labelAt(float x, float y);
    // Scale factor f of the layout rules, read back from the node's scale.
    float scaleFactorX(const lark::Node* node);
    float scaleFactorY(const lark::Node* node);

    const std::string& assetsDir();
    lark::testing::AppHarness app;

private:
    static void loadTypeNames(lark::Engine& engine);
};
