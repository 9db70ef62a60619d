/*
 * Checks actions by running them on nodes and stepping the engine in frames of 0.025 s, so that a
 * duration becomes an exact frame count. The tests read the node's properties, or its number of
 * running actions, at chosen frames: half way, one frame early and on the last frame. They also
 * cover how sequences and repeats pass time on, and what happens when an action is stopped or its
 * node removed or kept out of the scene.
 */
#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "tests/engine/core/EngineFixture.h"

#include <functional>

namespace lark::testing {
namespace {

class ActionTest : public EngineFixture {
protected:
    // Puts the node in the running scene, since actions do not advance on a node outside it.
    Node* addNode()
    {
        Node* node = Node::create();
        scene_->addChild(node);
        return node;
    }
};

struct TimedCase {
    const char* name;
    // A function rather than an action, so that the action is created inside the test that runs
    // it, after the fixture is set up.
    std::function<FiniteTimeAction*()> make;
    int doneFrame;  // frame at 0.025 s on which the action has finished
};

class ActionTimingTest : public ActionTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(ActionTimingTest, FinishesOnTheExactFrame)
{
    Node* node = addNode();
    node->runAction(GetParam().make());
    // Stops one frame short: for a 1 s action, 39 frames must leave it running and the 40th must
    // end it. With a doneFrame of 1 no frame runs here, which shows that runAction does not finish
    // even an instant action by itself.
    frames(GetParam().doneFrame - 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "finished early";
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "not finished on its frame";
}

INSTANTIATE_TEST_SUITE_P(
    Durations, ActionTimingTest,
    ::testing::Values(TimedCase{"ScaleBy1s", [] { return ScaleBy::create(1.0f, 2.0f); }, 40},
                      TimedCase{"RotateBy0_6s", [] { return RotateBy::create(0.6f, 90); }, 24},
                      TimedCase{"Delay2s", [] { return DelayTime::create(2.0f); }, 80},
                      TimedCase{
                          "Pulse",
                          [] {
                              return Sequence::create({ScaleBy::create(0.6f, 1.1f), ScaleBy::create(0.6f, 1 / 1.1f)});
                          },
                          48},
                      TimedCase{"Blink", [] { return Blink::create(1.0f, 4); }, 40},
                      TimedCase{"JumpBy",
                                [] {
                                    return JumpBy::create(0.5f, {100, 0}, 50, 2);
                                },
                                20},
                      TimedCase{"CallFuncIsInstant", [] { return CallFunc::create([] {}); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, EndValuesAreExactAndReverseUndoes)
{
    Node* node = addNode();
    node->setPosition(10, 20);
    auto* scale = ScaleBy::create(0.6f, 1.1f);
    node->runAction(Sequence::create(
        {scale, scale->reverse(), RotateBy::create(0.5f, 45), JumpTo::create(0.5f, {300, 200}, 80, 3)}));
    // 12 frames are 0.3 s of 0.6 s, so the scale is 1 + 0.1 * 0.5 = 1.05.
    frames(12);  // half way through the first scale
    EXPECT_NEAR(node->getScaleX(), 1.05f, 1e-4);
    frames(12);
    EXPECT_NEAR(node->getScaleX(), 1.1f, 1e-4);
    // 64 frames are 1.6 s: 24 for the reversed scale, 20 for the rotation and 20 for the jump.
    frames(64);  // both halves of the jump sequence
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-5);
    EXPECT_FLOAT_EQ(node->getRotation(), 45);
    EXPECT_EQ(node->getPosition(), (Vec2{300, 200}));
}

TEST_F(ActionTest, JumpRisesBetweenLandings)
{
    Node* node = addNode();
    node->runAction(JumpBy::create(1.0f, {0, 0}, 40, 2));
    // Two jumps in 1 s take 20 frames each, so the first peaks at frame 10 and lands at frame 20.
    frames(10);  // the top of the first jump
    EXPECT_NEAR(node->getPosition().y, 40, 1e-3);
    frames(10);  // the first landing
    EXPECT_NEAR(node->getPosition().y, 0, 1e-3);
}

TEST_F(ActionTest, SequenceCallsBackAfterTheDelayInOrder)
{
    Node* node = addNode();
    std::vector<std::pair<int, int>> calls;  // (which, frame)
    int frame = 0;
    node->runAction(Sequence::create({CallFunc::create([&] {
                                          calls.push_back({0, frame});
                                      }),
                                      DelayTime::create(1.0f), CallFunc::create([&](Node* target) {
                                          EXPECT_EQ(target, node);
                                          calls.push_back({1, frame});
                                      })}));
    // Counts with the outer variable, which the callbacks hold by reference, so each call records
    // the frame it ran in. The delay of 1 s ends on frame 40, and the second callback runs in that
    // same frame.
    for (frame = 1; frame <= 50; ++frame) frames(1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::pair{0, 1}));
    EXPECT_EQ(calls[1], (std::pair{1, 40}));
}

TEST_F(ActionTest, BlinkTogglesAndRestoresVisibility)
{
    Node* node = addNode();
    node->runAction(Blink::create(1.0f, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        seen.push_back(node->isVisible());
    }
    // The last sample is left out because the blink has finished by then and made the node visible
    // again.
    EXPECT_NE(std::count(seen.begin(), seen.end() - 1, false), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end() - 1, true), 0);
    EXPECT_TRUE(node->isVisible());
    node->runAction(Blink::create(1.0f, 2));
    // Stops the second blink 0.125 s into its 1 s, so visibility has to be restored by the stop
    // and not by the normal end.
    frames(5);
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, RepeatForeverKeepsTheOvershoot)
{
    Node* node = addNode();
    int calls = 0;
    // 0.06 s cycles at 0.025 s frames: the cycles end at 0.06, 0.12, 0.18 ...
    node->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.06f), CallFunc::create([&] { ++calls; })})));
    // Time left over from a cycle has to count towards the next. If each cycle started afresh on a
    // frame, it would take three frames, 0.075 s, and 40 frames would give 13 calls instead of 16.
    frames(40);  // 1 s holds 16 whole cycles (0.96 s)
    EXPECT_EQ(calls, 16);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatedPulseStaysBounded)
{
    Node* node = addNode();
    node->runAction(
        RepeatForever::create(Sequence::create({ScaleBy::create(0.6f, 1.1f), ScaleBy::create(0.6f, 1 / 1.1f)})));
    // 25 pulses of 48 frames each. ScaleBy works from the current scale, so an error in one pulse
    // would carry over into the next.
    frames(48 * 25);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-3);
}

TEST_F(ActionTest, RemoveSelfFreesTheNodeWithItsActions)
{
    // Reports its own destruction through a flag, which must outlive the node.
    struct Probe : Node {
        bool* destroyed;
        explicit Probe(bool* flag) : destroyed(flag) {}
        ~Probe() override { *destroyed = true; }
    };
    bool destroyed = false;
    Node* node = autoreleased(new Probe(&destroyed));
    scene_->addChild(node);
    // Still has most of its 5 s to run when the node goes, so the removal must also end an action
    // other than its own sequence.
    node->runAction(RotateBy::create(5.0f, 360));
    // What follows the removal in a sequence never runs on the freed node.
    node->runAction(Sequence::create({DelayTime::create(0.5f), RemoveSelf::create(), ScaleBy::create(1.0f, 2)}));
    // The 0.5 s delay ends on frame 20; after 19 frames the node must still be alive.
    frames(19);
    EXPECT_FALSE(destroyed);
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(scene_->getChildren().empty());
    frames(5);  // nothing of it is stepped any more
}

TEST_F(ActionTest, ActionsWaitWhileTheirNodeIsOffStage)
{
    Node* node = Node::create();
    // No parent holds the node during the first 20 frames, so the test keeps its own reference
    // until the release at the end.
    node->retain();
    node->runAction(RotateBy::create(1.0f, 100));
    frames(20);
    EXPECT_EQ(node->getRotation(), 0) << "a node outside the running scene does not animate";
    scene_->addChild(node);
    // Half of the 1 s rotation gives 50. Had the 20 frames off stage counted, it would already be
    // at 100.
    frames(20);
    EXPECT_FLOAT_EQ(node->getRotation(), 50);
    node->release();
}

TEST_F(ActionTest, StopByTagAndStopAll)
{
    Node* node = addNode();
    Action* tagged = node->runAction(RotateBy::create(1.0f, 100));
    // The tag is set through the pointer runAction returns, when the action is already running.
    tagged->setTag(7);
    node->runAction(ScaleBy::create(1.0f, 2));
    node->stopActionByTag(7);
    // The rotation was stopped before its first step, so it stays at 0, while the untagged scale
    // goes on.
    frames(10);
    EXPECT_EQ(node->getRotation(), 0);
    EXPECT_GT(node->getScaleX(), 1);
    node->stopAllActions();
    const float scale = node->getScaleX();
    frames(10);
    EXPECT_EQ(node->getScaleX(), scale);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, FadeToReachesItsOpacity)
{
    Node* node = addNode();
    node->runAction(FadeTo::create(0.5f, 55));
    frames(10);
    // Half way from the full 255 to 55: 255 - 200 * 0.5 = 155.
    EXPECT_EQ(node->getOpacity(), 155);
    frames(10);
    EXPECT_EQ(node->getOpacity(), 55);
}

}  // namespace
}  // namespace lark::testing
