/*
 * Feeds made-up touches and keys into the engine's event dispatcher and checks which listeners
 * hear them, and in what order. Listeners hang on nodes of the scene and write "<name>:<phase>"
 * into one shared log, or into locals of the test, which is then compared with the expected list.
 * Touches are delivered within the call, so frames are run only where a scene change has to take
 * its course. A touch is followed by its id from began to ended, so tests that leave touches open
 * give each a new id.
 */
#include "engine/core/Input.h"
#include "engine/core/Layer.h"
#include "engine/core/Transition.h"
#include "tests/engine/core/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lark::testing {
namespace {

class InputTest : public EngineFixture {
protected:
    // Tests speak to the dispatcher directly; no window or platform event is involved.
    EventDispatcher& events() { return engine_.events(); }

    // A one-by-one listener on `node` that logs "<name>:<phase>" and claims
    // the touch when `claim` is true.
    TouchListenerOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow)
    {
        auto* listener = TouchListenerOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The returned value decides whether this listener gets the rest of the touch: after
        // false, neither "moved" nor "ended" is logged for it.
        listener->onTouchBegan = [this, name, claim](Touch*) {
            log_.push_back(name + ":began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*) { log_.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*) { log_.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*) { log_.push_back(name + ":cancelled"); };
        events().addListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Between layers of equal z the one added later is drawn above, so the order of these calls
    // matters to the tests.
    Layer* addLayer(int z)
    {
        Layer* layer = Layer::create();
        scene_->addChild(layer, z);
        return layer;
    }

    // One whole touch with id 0, closed at the end so that the next tap can use the id again. A
    // listener that claims it logs three entries: began, moved, ended.
    void tap(Vec2 at)
    {
        events().touchBegan(0, at);
        events().touchMoved(0, at + Vec2{5, 0});
        events().touchEnded(0, at + Vec2{5, 0});
    }

    // Shared by all listeners of a test, so it also shows the order between nodes. It grows over
    // the whole test unless cleared.
    std::vector<std::string> log_;
};

// Only the front listener varies; the back one claims without swallowing in each case. The name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct ClaimCase {
    const char* name;
    bool frontClaims, frontSwallows;
    std::vector<std::string> expected;
};

class TouchClaimTest : public InputTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(TouchClaimTest, FrontToBackWithClaimingAndSwallowing)
{
    const ClaimCase& c = GetParam();
    Layer* back = addLayer(0);
    Layer* front = addLayer(1);  // drawn later, so asked first
    // The back listener is registered first, so "front:began" at the head of the log can't come
    // from the order of registration.
    listen(back, "back", true, false);
    listen(front, "front", c.frontClaims, c.frontSwallows);
    tap({10, 10});
    EXPECT_EQ(log_, c.expected);
}

// In FrontDeclines swallowing is on but the touch is not claimed: swallowing counts only together
// with a claim, so the back layer still gets all three phases.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchClaimTest,
    ::testing::Values(
        ClaimCase{"BothClaim",
                  true,
                  false,
                  {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}},
        ClaimCase{"FrontSwallows", true, true, {"front:began", "front:moved", "front:ended"}},
        ClaimCase{"FrontDeclines", false, true, {"front:began", "back:began", "back:moved", "back:ended"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, OrderFollowsDrawingOrderNotRegistration)
{
    Layer* a = addLayer(0);
    Layer* b = addLayer(0);
    Node* inner = Node::create();
    // The z of 3 ranks inner among the children of a only; it doesn't lift it above b, the later
    // sibling of a.
    a->addChild(inner, 3);
    // No listener claims, so the touch goes on through all of them and the log shows the full
    // order.
    listen(a, "a", false, false);
    listen(inner, "inner", false, false);
    listen(b, "b", false, false);
    events().touchBegan(1, {0, 0});
    // b is added after a, so drawn above a and everything inside it.
    EXPECT_EQ(log_, (std::vector<std::string>{"b:began", "inner:began", "a:began"}));
}

TEST_F(InputTest, OrderFollowsChangesOfTheSceneMadeBetweenTouches)
{
    Layer* a = addLayer(0);
    Layer* b = addLayer(0);
    Layer* c = Layer::create();  // listening, but not in the scene yet
    listen(a, "a", false, false);
    listen(b, "b", false, false);
    listen(c, "c", false, false);
    events().touchBegan(1, {0, 0});
    // The order has to be worked out anew for the next touch: the first gives b, a, the second a,
    // b, and once c is in at z 2 the third gives c, a, b. An order kept from the first touch would
    // fail here.
    a->setLocalZOrder(1);  // now drawn above b
    events().touchBegan(2, {0, 0});
    scene_->addChild(c, 2);
    events().touchBegan(3, {0, 0});
    EXPECT_EQ(log_,
              (std::vector<std::string>{"b:began", "a:began", "a:began", "b:began", "c:began", "a:began", "b:began"}));
}

TEST_F(InputTest, ListenersStopWhenTheirNodeLeavesTheScene)
{
    Layer* layer = addLayer(0);
    listen(layer, "layer", true, false);
    // The test's own reference keeps the layer usable while it has no parent; it is given back
    // once the scene holds the layer again.
    layer->retain();
    layer->removeFromParent();
    tap({1, 1});
    EXPECT_TRUE(log_.empty());
    scene_->addChild(layer);
    layer->release();
    tap({1, 1});
    // The three phases of the second tap alone. The listener was not registered again, so leaving
    // the scene only silenced it.
    EXPECT_EQ(log_.size(), 3u);
    // Destroying the node removes its listener for good.
    log_.clear();
    scene_->removeAllChildren();
    tap({1, 1});
    EXPECT_TRUE(log_.empty());
}

TEST_F(InputTest, ANodeDestroyedMidTouchGetsNoMoreOfIt)
{
    Layer* layer = addLayer(0);
    listen(layer, "layer", true, false);
    events().touchBegan(0, {1, 1});
    scene_->removeAllChildren();  // destroyed mid-touch
    // The touch was claimed before the layer went, so a claim that outlived the layer would log
    // "moved" and "ended" here.
    events().touchMoved(0, {2, 2});
    events().touchEnded(0, {2, 2});
    EXPECT_EQ(log_, (std::vector<std::string>{"layer:began"}));
}

TEST_F(InputTest, AllAtOnceGetsEveryPhaseAndTouchData)
{
    Layer* layer = addLayer(0);
    auto* listener = TouchListenerAllAtOnce::create();
    std::vector<std::string> phases;
    std::vector<Vec2> deltas;
    listener->onTouchesBegan = [&](const std::vector<Touch*>& t) {
        phases.push_back("began" + std::to_string(t[0]->id));
    };
    listener->onTouchesMoved = [&](const std::vector<Touch*>& t) {
        phases.push_back("moved");
        // The delta counts from the touch's previous place, while the start location stays at (10,
        // 10). Moving to (15, 10) gives (5, 0), then to (15, 30) gives (0, 20), not (5, 20).
        deltas.push_back(t[0]->getDelta());
        EXPECT_EQ(t[0]->getStartLocation(), (Vec2{10, 10}));
    };
    listener->onTouchesEnded = [&](const std::vector<Touch*>&) { phases.push_back("ended"); };
    events().addListenerWithSceneGraphPriority(listener, layer);
    events().touchBegan(3, {10, 10});
    events().touchMoved(3, {15, 10});
    events().touchMoved(3, {15, 30});
    events().touchEnded(3, {15, 30});
    EXPECT_EQ(phases, (std::vector<std::string>{"began3", "moved", "moved", "ended"}));
    EXPECT_EQ(deltas, (std::vector<Vec2>{{5, 0}, {0, 20}}));
}

TEST_F(InputTest, AMultiTouchMoveReachesAllAtOnceListenersInOneCall)
{
    Layer* layer = addLayer(0);
    auto* all = TouchListenerAllAtOnce::create();
    std::vector<std::vector<int>> moves;
    all->onTouchesMoved = [&](const std::vector<Touch*>& touches) {
        moves.emplace_back();
        for (Touch* t : touches) moves.back().push_back(t->id);
    };
    events().addListenerWithSceneGraphPriority(all, layer);
    // Claims without swallowing, so both kinds of listener follow the same two touches.
    listen(layer, "one", true, false);
    events().touchBegan(1, {10, 10});
    events().touchBegan(2, {50, 50});
    // Both moves go in as one batch. The all-at-once listener gets one call, with the touches in
    // the order passed, 2 before 1; the one-by-one listener gets a call for each touch, hence two
    // "one:moved".
    events().touchesMoved({{2, {55, 50}}, {1, {12, 10}}});
    EXPECT_EQ(moves, (std::vector<std::vector<int>>{{2, 1}}));
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "one:moved"), 2);
}

TEST_F(InputTest, AllAtOnceDoesNotSeeSwallowedTouches)
{
    Layer* layer = addLayer(0);
    int seen = 0;
    auto* all = TouchListenerAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>&) { ++seen; };
    events().addListenerWithSceneGraphPriority(all, layer);
    // Sits on a layer above and takes the touch for itself, so the all-at-once listener below
    // isn't even told that it began.
    listen(addLayer(1), "front", true, true);
    tap({0, 0});
    EXPECT_EQ(seen, 0);
}

TEST_F(InputTest, KeyReleasesReachKeyListenersWithTheirCode)
{
    Layer* layer = addLayer(0);
    auto* keys = KeyListener::create();
    std::vector<int> released;
    keys->onKeyReleased = [&](int code) { released.push_back(code); };
    events().addListenerWithSceneGraphPriority(keys, layer);
    // The press must not show up among the releases: three key events go in, two codes are
    // expected.
    events().keyPressed(kKeyBack);
    events().keyReleased(kKeyBack);
    events().keyReleased(59);
    EXPECT_EQ(released, (std::vector<int>{kKeyBack, 59}));
}

TEST_F(InputTest, NoInputDuringATransitionAndTheOutgoingSceneNeverAgain)
{
    Layer* old = addLayer(0);
    listen(old, "old", true, false);
    Scene* next = Scene::create();
    Layer* fresh = Layer::create();
    next->addChild(fresh);
    listen(fresh, "new", true, false);
    // The change itself waits for the end of the frame, but input is already cut off here, so the
    // tap on the next line reaches nobody.
    engine_.director().replaceScene(Transition::create(Transition::Kind::Fade, 1, next));
    tap({1, 1});  // still in the frame that asked for the transition
    frames(1);
    tap({1, 1});
    frames(20);
    tap({1, 1});
    EXPECT_TRUE(log_.empty());
    // 20 + 19 = 39 frames of a one-second transition at 40 frames a second, the last moment at
    // which input must still be blocked.
    frames(19);  // 39 frames into the transition
    tap({1, 1});
    EXPECT_TRUE(log_.empty());
    frames(1);  // its 40th frame hands over
    tap({1, 1});
    // The log was empty up to the handover, so an exact match also shows that the old layer's
    // listener stays silent.
    EXPECT_EQ(log_, (std::vector<std::string>{"new:began", "new:moved", "new:ended"}));
}

TEST_F(InputTest, DisabledListenerIsSkipped)
{
    Layer* layer = addLayer(0);
    // Switched off after it was registered; it keeps its place on the layer but is passed over.
    listen(layer, "layer", true, false)->setEnabled(false);
    tap({0, 0});
    EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace lark::testing
