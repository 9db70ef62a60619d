// A headless app with a running empty scene, a virtual clock and a folder of
// real PNG images that the widgets load: the ground every widget test
// stands on. Touches go through the engine's event dispatcher as a finger
// gives them; time moves only with frames.
#pragma once

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Geometry.h"
#include "engine/testing/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lark {
class Node;
class Scene;
}  // namespace lark

namespace lark::ui::test {

class UiTest : public ::testing::Test {
protected:
    static constexpr Size kWindow{800, 480};

    UiTest();
    ~UiTest() override;

    HeadlessHost& host() { return *host_; }
    Engine& engine() { return host_->engine(); }
    Scene* scene() const { return scene_; }
    const std::string& dataDir() const { return dataDir_; }
    // Adds `node` to the running scene and returns it.
    template <typename T>
    T* add(T* node)
    {
        addToScene(node);
        return node;
    }

    void press(Vec2 point, int id = 0);
    void moveTo(Vec2 point, int id = 0);
    void release(Vec2 point, int id = 0);
    void cancel(Vec2 point, int id = 0);
    // Down at `from`, `steps` moves along the line (a frame each), held
    // still at `to` long enough that the lift flings nothing, and up.
    void drag(Vec2 from, Vec2 to, int steps = 10);
    // The same, lifted right after the last move: the release speed carries on.
    void flick(Vec2 from, Vec2 to, int steps = 4);
    void frames(int count);

    // A solid image in the assets folder.
    void writeImage(const std::string& name, int width, int height, Color4B color);
    // A listener on the scene itself, behind every widget, that claims and
    // counts each touch that reaches it.
    void countTouchesBehind(int& count);

private:
    void addToScene(Node* node);

    lark::testing::TempDir root_;
    std::string assetsDir_, dataDir_;
    std::unique_ptr<HeadlessHost> host_;
    Scene* scene_ = nullptr;
};

// The images every test can use: "btn.png" 100 x 50 red, "btn_pressed.png"
// green, "btn_disabled.png" grey, "card.png" 100 x 100 blue, "bar.png" 200 x
// 20, "progress.png" 200 x 20, "ball.png" 20 x 30, "radio_off.png" and
// "radio_on.png" 40 x 40, "box.png" 60 x 30.
inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kGrey{128, 128, 128, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};

}  // namespace lark::ui::test
