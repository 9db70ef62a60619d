// Cost of a headless frame (tick, no drawing) for a screen of ~300 nodes
// with actions and timers running, and the cost of creating nodes.
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace lark;

class BenchEngine {
public:
    BenchEngine() : engine_(EngineServices{})
    {
        Engine::setCurrent(&engine_);
        engine_.director().setWinSize({1280, 720});
        scene_ = Scene::create();
        engine_.director().runWithScene(scene_);
    }
    ~BenchEngine() { Engine::setCurrent(nullptr); }
    Engine& engine() { return engine_; }
    Scene* scene() { return scene_; }

private:
    Engine engine_;
    Scene* scene_;
};

// A screen like the busiest ones: cards with pulsing, turning and blinking
// children, a listener on the layer and an update timer.
void buildScreen(Scene* scene, int nodes)
{
    Layer* layer = Layer::create();
    scene->addChild(layer);
    layer->schedule([](float) {}, 0.1f, "update");
    auto* touches = TouchListenerOneByOne::create();
    touches->onTouchBegan = [](Touch*) { return true; };
    Engine::current().events().addListenerWithSceneGraphPriority(touches, layer);
    for (int i = 0; i < nodes / 3; ++i) {
        Node* card = Node::create();
        card->setContentSize({100, 60});
        card->setPosition(static_cast<float>(i % 20) * 60, static_cast<float>(i / 20) * 70);
        layer->addChild(card, i % 3);
        Node* icon = Node::create();
        Node* badge = Node::create();
        card->addChild(icon);
        card->addChild(badge);
        icon->runAction(
            RepeatForever::create(Sequence::create({ScaleBy::create(0.6f, 1.1f), ScaleBy::create(0.6f, 1 / 1.1f)})));
        badge->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
        if (i % 5 == 0) card->runAction(RepeatForever::create(Blink::create(1.0f, 2)));
    }
}

void BM_HeadlessFrame300Nodes(benchmark::State& state)
{
    BenchEngine bench;
    buildScreen(bench.scene(), 300);
    Director& director = bench.engine().director();
    director.tick(0.025f);
    for (auto _ : state) director.tick(0.025f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrame300Nodes)->Unit(benchmark::kMicrosecond);

void BM_NodeCreation(benchmark::State& state)
{
    BenchEngine bench;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) bench.scene()->addChild(Node::create());
        state.PauseTiming();
        bench.scene()->removeAllChildren();
        bench.engine().director().tick(0.025f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_NodeCreation)->Unit(benchmark::kMicrosecond);

// A layer of `range(0)` nodes with a touch listener each, torn down: the
// time should grow with the nodes removed, not with their square.
void BM_TeardownNodesWithListeners(benchmark::State& state)
{
    BenchEngine bench;
    const auto nodes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Layer* layer = Layer::create();
        bench.scene()->addChild(layer);
        for (int i = 0; i < nodes; ++i) {
            Node* node = Node::create();
            layer->addChild(node);
            auto* touches = TouchListenerOneByOne::create();
            touches->onTouchBegan = [](Touch*) { return false; };
            Engine::current().events().addListenerWithSceneGraphPriority(touches, node);
        }
        bench.engine().director().tick(0.025f);
        state.ResumeTiming();
        bench.scene()->removeChild(layer);
        bench.engine().director().tick(0.025f);
    }
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_TeardownNodesWithListeners)->Unit(benchmark::kMillisecond)->Arg(2000)->Arg(20000)->Arg(200000);

}  // namespace
