/*
 * Drives ProbeApp through AppHarness in two ways: launched, stopped and launched again on one data
 * folder, and steered by node lookup, taps and the back key. Each test gets its own fixture, whose
 * constructor puts a green probe.png in the assets folder before any launch, since the app's
 * screen loads that image while it is being built.
 */
#include "engine/testing/AppHarness.h"
#include "tests/engine/host/ProbeApp.h"
#include "tests/engine/render/TestImages.h"

#include <gtest/gtest.h>

namespace lark::testing {
namespace {

class AppHarnessTest : public ::testing::Test {
protected:
    AppHarnessTest() { solidImage(40, 40, {0, 255, 0, 255}).savePng(assets_.path() + "probe.png"); }

    TempDir assets_;
    ProbeApp app_;
};

TEST_F(AppHarnessTest, RelaunchOnTheSameDataFolderKeepsWhatTheFirstRunStored)
{
    AppHarness harness(assets_.path(), {640, 360});
    ASSERT_TRUE(harness.launch(app_));
    harness.engine().settings().setIntegerForKey("savedItemNo", 3);
    harness.advance(0.5);
    harness.stop();
    ASSERT_TRUE(harness.launch(app_));
    EXPECT_EQ(harness.engine().settings().getIntegerForKey("savedItemNo", 1), 3);
    EXPECT_EQ(harness.engine().director().getTime(), 0);  // a fresh engine and clock
    // One entry, not two: the event log also starts anew, so the first run's screen is not in it.
    EXPECT_EQ(harness.eventsOf("screen").size(), 1u);
}

TEST_F(AppHarnessTest, FindsNodesAndTapsThemThroughRealInput)
{
    AppHarness harness(assets_.path(), {640, 360});
    ASSERT_TRUE(harness.launch(app_));
    harness.frames(1);
    auto* screen = harness.find<ProbeSence>();
    ASSERT_NE(screen, nullptr);
    auto* probe = harness.find<Sprite>();
    ASSERT_NE(probe, nullptr);
    probe->setName("probe");
    probe->setTag(42);
    EXPECT_EQ(harness.findByName("probe"), probe);
    EXPECT_EQ(harness.findByTag(42), probe);
    EXPECT_EQ(harness.findByName("nothing"), nullptr);

    harness.tapNode(probe);
    auto touches = harness.eventsOf("touch");
    ASSERT_EQ(touches.size(), 2u);
    // The probe stands in the middle of the 640x360 window, so the tap lands at 640 / 2 = 320 and
    // 360 / 2 = 180.
    EXPECT_EQ(touches[0].get("x"), "320");
    EXPECT_EQ(touches[0].get("y"), "180");

    harness.back();
    harness.advance(1.1);
    EXPECT_STREQ(harness.find<ProbeSence>()->screenClassName(), "OtherSence");
    EXPECT_EQ(harness.screenshot().width, 640);
}

}  // namespace
}  // namespace lark::testing
