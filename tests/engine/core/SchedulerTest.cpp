/*
 * Checks the timers of nodes by running a known number of frames and counting the callbacks. Forty
 * frames make a second, so each expected count follows from the interval. Timers advance only
 * while their node is in the running scene and the director's animation isn't stopped.
 */
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "tests/engine/core/EngineFixture.h"

#include <vector>

namespace lark::testing {
namespace {

class SchedulerTest : public EngineFixture {
protected:
    Node* addNode()
    {
        Node* node = Node::create();
        scene_->addChild(node);
        return node;
    }
};

struct IntervalCase {
    float interval;
    int frames;
    int expectedCalls;
};

class TimerIntervalTest : public SchedulerTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(TimerIntervalTest, FiresEachTimeTheIntervalIsReachedWithTheIntervalAsDt)
{
    const auto [interval, count, expected] = GetParam();
    Node* node = addNode();
    std::vector<float> dts;
    node->schedule([&](float dt) { dts.push_back(dt); }, interval, "update");
    frames(count);
    ASSERT_EQ(static_cast<int>(dts.size()), expected);
    // A timer with an interval is handed that interval, not the time that really passed; one with
    // interval 0 is handed the frame time.
    for (float dt : dts) EXPECT_FLOAT_EQ(dt, interval == 0 ? kFrame : interval);
}

// For 0.06 the 40 frames last 1 s: 16 calls reach 0.96, and the 17th would be due at 1.02.
// Dropping the remainder would cost 3 whole frames a call and give only 13. For 0.01 the 4 frames
// last 0.1 s, so 10 calls are due, more than one in a frame.
INSTANTIATE_TEST_SUITE_P(Intervals, TimerIntervalTest,
                         ::testing::Values(IntervalCase{0, 7, 7},         // every frame
                                           IntervalCase{0.1f, 40, 10},    // 4 frames each
                                           IntervalCase{0.25f, 39, 3},    // 10 frames each, 4th due on 40
                                           IntervalCase{0.06f, 40, 16},   // remainder carried: 0.06 .. 0.96
                                           IntervalCase{2.0f, 80, 1},     // exactly on frame 80
                                           IntervalCase{0.01f, 4, 10}));  // several per frame

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterTheDelay)
{
    Node* node = addNode();
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.5f, "once");
    // 0.5 s is 20 frames, so nothing may fire after 19.
    frames(19);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    frames(40);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, UnscheduleFromItsOwnCallbackAndReschedule)
{
    Node* node = addNode();
    int calls = 0;
    node->schedule(
        [&](float) {
            // The timer removes itself while it is being run; the third call must be the last,
            // though seven more frames follow.
            if (++calls == 3) node->unschedule("tick");
        },
        0, "tick");
    frames(10);
    EXPECT_EQ(calls, 3);
    // Scheduling the same key again replaces the timer and its interval.
    node->schedule([&](float) { calls += 10; }, 0.1f, "tick");
    node->schedule([&](float) { calls += 100; }, 0.1f, "tick");
    frames(4);
    // 3 from before plus 100 from the second timer. Had the first survived under the same key, the
    // sum would be 113.
    EXPECT_EQ(calls, 103);
}

TEST_F(SchedulerTest, TimersStopWithCleanupAndWaitOffStage)
{
    Node* node = addNode();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0, "tick");
    node->retain();
    // Without cleanup the timer stays on the node but stands still. Back in the scene it goes on
    // with one call a frame and makes up none of the missed ones.
    node->removeFromParent(false);  // kept, but no longer running
    frames(5);
    EXPECT_EQ(calls, 0);
    scene_->addChild(node);
    frames(5);
    EXPECT_EQ(calls, 5);
    node->removeFromParent(true);
    EXPECT_FALSE(node->isScheduled("tick"));
    node->release();
    frames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(SchedulerTest, StoppedAnimationFreezesTimersActionsAndTime)
{
    Node* node = addNode();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.1f, "update");
    frames(6);  // 0.15 s: one call, 0.05 s accumulated
    engine_.director().stopAnimation();
    frames(100);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(engine_.director().getTime(), 0.15, 1e-6);
    engine_.director().startAnimation();
    // Works only if the 0.05 s from before the stop were kept: 0.05 + 0.05 reaches 0.1. The 100
    // stopped frames add nothing to the timer or the clock.
    frames(2);  // 0.05 s more reaches the interval
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(engine_.director().getTime(), 0.2, 1e-6);
}

}  // namespace
}  // namespace lark::testing
