// A headless engine with a running scene, stepped in whole frames of the
// app's frame interval (0.025 s).
#pragma once

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace lark::testing {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.025f;

    EngineFixture() : EngineFixture(EngineServices{}) {}
    explicit EngineFixture(EngineServices services) : engine_(std::move(services))
    {
        Engine::setCurrent(&engine_);
        engine_.director().setAnimationInterval(kFrame);
        engine_.director().setWinSize({800, 480});
        scene_ = Scene::create();
        engine_.director().runWithScene(scene_);
    }
    ~EngineFixture() override { Engine::setCurrent(nullptr); }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) engine_.director().tick(kFrame);
    }
    // Frames until `done` holds (at most `limit`); returns the frame count.
    template <typename Predicate>
    int framesUntil(Predicate done, int limit = 1000)
    {
        for (int i = 1; i <= limit; ++i) {
            engine_.director().tick(kFrame);
            if (done()) return i;
        }
        return -1;
    }

    Engine engine_;
    Scene* scene_ = nullptr;
};

}  // namespace lark::testing
