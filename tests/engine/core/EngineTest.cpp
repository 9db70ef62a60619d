/*
 * Steps a headless engine through frames and checks what one tick does and in which order, how
 * events get their time, and what happens to scenes and per-engine state at teardown. Most tests
 * use the shared fixture, whose engine is current while the test runs. Those about teardown build
 * engines in an inner block, so that the destructor runs before the last check.
 */
#include "engine/core/ConfigDictionary.h"
#include "engine/core/EventLog.h"
#include "engine/core/Input.h"
#include "engine/core/Transition.h"
#include "engine/core/WorkTracker.h"
#include "tests/engine/core/EngineFixture.h"

namespace lark::testing {
namespace {

class EngineTest : public EngineFixture {};

TEST_F(EngineTest, TheLogStampsEventsWithAppTimeAndScenesAsTheyAreShown)
{
    // Set after the fixture has started its own scene; only the replacement is logged, which makes
    // two entries together with the exit.
    engine_.director().onSceneShown = [this](Scene*) { engine_.log().write("scene", {{"name", "next"}}); };
    frames(40);
    engine_.director().replaceScene(Scene::create());
    frames(1);
    engine_.log().write("exit");
    const auto& entries = engine_.log().entries();
    ASSERT_EQ(entries.size(), 2u);
    // Forty frames make 1.0 s, and the scene is shown in the 41st, at 1.025. The exit has the same
    // time, since the clock moves only with ticks.
    EXPECT_EQ(entries[0].toJson(), R"({"t":1.025,"ev":"scene","name":"next"})");
    EXPECT_EQ(entries[1].get("t"), "1.025");
}

TEST_F(EngineTest, AFrameRunsPostedWorkBeforeTimersAndNothingWhileStopped)
{
    std::vector<std::string> order;
    Node* node = Node::create();
    scene_->addChild(node);
    node->schedule([&](float) { order.push_back("timer"); }, 0, "update");
    engine_.work().post([&] { order.push_back("posted"); });
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "timer"}));
    engine_.director().stopAnimation();
    engine_.work().post([&] { order.push_back("late"); });
    frames(3);
    // Ticks while stopped run neither the timer nor the posted work, but the work stays queued: it
    // is third in the list, ahead of the timer, once animation starts again.
    EXPECT_EQ(order.size(), 2u);
    engine_.director().startAnimation();
    frames(1);
    EXPECT_EQ(order.back(), "timer");
    EXPECT_EQ(order.at(2), "late");
}

TEST_F(EngineTest, EndIsRequestedNotImmediate)
{
    engine_.director().end();
    EXPECT_TRUE(engine_.director().isEndRequested());
    frames(1);  // the current frame still runs
    EXPECT_NEAR(engine_.director().getTime(), 0.025, 1e-6);
}

// A scene that tells when it is freed.
class WatchedScene : public Scene {
public:
    // The flag is written by the destructor, so it must outlive the scene.
    static WatchedScene* create(bool* freed)
    {
        auto* scene = new WatchedScene(freed);
        scene->init();
        return autoreleased(scene);
    }

private:
    explicit WatchedScene(bool* freed) : freed_(freed) {}
    ~WatchedScene() override { *freed_ = true; }
    bool* freed_;
};

TEST(EngineTeardown, ATransitionRequestedInTheLastFrameGoesWithTheEngine)
{
    bool incomingFreed = false;
    {
        Engine engine{EngineServices{}};
        Engine::setCurrent(&engine);
        engine.director().runWithScene(Scene::create());
        engine.director().tick(0.025f);
        // No tick follows, so the transition is still pending when the engine goes, and the scene
        // inside it has never been shown.
        engine.director().replaceScene(
            Transition::create(Transition::Kind::Fade, 1, WatchedScene::create(&incomingFreed)));
    }
    EXPECT_TRUE(incomingFreed);
}

// What a layer above keeps for a run: one of each type per engine, made on
// first use, gone with its engine.
TEST(EngineState, EachEngineKeepsItsOwnStateOfEachTypeUntilItGoes)
{
    struct Counter {
        int value = 0;
    };
    struct Watched {
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
        ~Watched() { *alive = false; }
    };
    std::shared_ptr<bool> alive;
    {
        Engine first{EngineServices{}};
        Engine second{EngineServices{}};
        first.state<Counter>().value = 3;
        EXPECT_EQ(first.state<Counter>().value, 3) << "the same state each time";
        EXPECT_EQ(second.state<Counter>().value, 0) << "another engine's is its own";
        // Copying the shared pointer keeps the flag readable after Watched is gone. If state()
        // returned a copy, that temporary's destructor would already have cleared it before the
        // next check.
        alive = first.state<Watched>().alive;
        EXPECT_TRUE(*alive);
    }
    EXPECT_FALSE(*alive) << "gone with its engine";
}

TEST_F(EngineTest, CurrentIsSwappable)
{
    Engine other{EngineServices{}};
    Engine::setCurrent(&other);
    EXPECT_EQ(&Engine::current(), &other);
    // Put back before the local engine is destroyed at the end of the body, as the current pointer
    // would otherwise refer to a dead object.
    Engine::setCurrent(&engine_);
    EXPECT_EQ(Engine::currentOrNull(), &engine_);
    EXPECT_EQ(engine_.renderer(), nullptr);
    EXPECT_EQ(engine_.config().size(), 0u);
}

using EngineDeathTest = EngineTest;

TEST_F(EngineDeathTest, AServiceThatWasNotGivenAbortsWithItsName)
{
    // This style starts the test binary afresh for each death check, so the child does not depend
    // on threads that existed at a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(engine_.http(), "without the HttpClient service");
    // The texture cache is built on the files service, so the message names the service that is
    // lacking and not the cache.
    EXPECT_DEATH(engine_.textures(), "Files");
}

}  // namespace
}  // namespace lark::testing
