/*
 * Checks a scroll view through its content offset, the events its children and the listeners
 * behind it receive, and what it draws. Offsets are zero or negative while the content scrolls
 * right or up, because they give the position of the container's lower-left corner within the
 * view. The tests set an offset, directly or by a simulated drag, let frames or time pass where an
 * animation has to run, and read the offset back. Clipping and scroll bars are checked in the
 * drawn output instead.
 */
#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/core/RecordingRenderer.h"
#include "tests/engine/ui/UiTest.h"

#include <vector>

namespace lark::ui::test {
namespace {

// A 200 x 100 view with its lower-left corner at (100, 100) over a 600 x 400
// container: offsets run from (-400, -300) to (0, 0).
class ScrollViewTest : public UiTest {
protected:
    void SetUp() override
    {
        view = add(ScrollView::create({200, 100}));
        view->setPosition(100, 100);
        // The lower limits are view size minus container size: 200 - 600 = -400 and 100 - 400 =
        // -300.
        view->setInnerContainerSize({600, 400});
    }

    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, ContentOffsetStaysWithinTheContainer)
{
    struct Case {
        Vec2 asked, kept;
    };
    // Each row gives the offset asked for and the one kept. Values outside the range are moved to
    // the nearest limit, so (50, 20) becomes (0, 0), and values on a limit stay.
    const Case cases[] = {
        {{-100, -50}, {-100, -50}},
        {{50, 20}, {0, 0}},
        {{-1000, -1000}, {-400, -300}},
        {{-400, -300}, {-400, -300}},
    };
    for (const Case& c : cases) {
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.kept);
    }
    EXPECT_EQ(view->minContainerOffset(), Vec2(-400, -300));
    // The container is now smaller than the view on both axes, so there is nothing to scroll. Its
    // y offset is 100 - 40 = 60, which puts its top edge at the top of the view.
    view->setInnerContainerSize({100, 40});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 60)) << "a small container sits at the top left";
}

// The bars (4 points thick, inside the view) show while the finger moves
// the content and for a moment after, not at rest.
TEST_F(ScrollViewTest, ScrollBarsShowOnlyWhileTheContentMovesAndInsideTheView)
{
    // Draws the view into a recording renderer and picks the bars out by their thickness of 4.
    // Each rectangle is moved into window coordinates, so it can be compared with the view's place
    // there.
    const auto bars = [&] {
        lark::testing::RecordingRenderer renderer;
        view->visit(renderer, view->getParent()->nodeToWorldTransform(), 1);
        std::vector<Rect> found;
        for (const auto& call : renderer.calls)
            if (call.op == "fill" && (call.size.width == 4 || call.size.height == 4))
                found.push_back(call.transform.apply(Rect(0, 0, call.size.width, call.size.height)));
        return found;
    };
    host().advance(2);
    EXPECT_TRUE(bars().empty()) << "at rest";
    press({250, 150});
    for (int step = 1; step <= 5; ++step) {
        // After five steps the finger is at (200, 175), the point where it is lifted below, so the
        // release itself adds no movement.
        moveTo({250 - 10.0f * step, 150 + 5.0f * step});
        frames(1);
    }
    const std::vector<Rect> moving = bars();
    EXPECT_EQ(moving.size(), 2u) << "both directions scroll";
    for (const Rect& bar : moving) {
        // The view covers 100 to 300 in x and 100 to 200 in y of the window.
        EXPECT_GE(bar.minX(), 100);
        EXPECT_LE(bar.maxX(), 300);
        EXPECT_GE(bar.minY(), 100);
        EXPECT_LE(bar.maxY(), 200);
    }
    release({200, 175});
    host().advance(3);
    EXPECT_TRUE(bars().empty()) << "after the content has come to rest";
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterTheAnimationTime)
{
    view->setContentOffset({-400, -300}, true);
    EXPECT_TRUE(view->isAnimating());
    frames(3);
    // After three frames the offset must be strictly between start and target, which rules out
    // both a jump to the end and an animation that never starts.
    const Vec2 midway = view->getContentOffset();
    EXPECT_LT(midway.x, 0);
    EXPECT_GT(midway.x, -400);
    // The three frames above already used part of the time, so a full animation length from here
    // is enough to finish.
    host().advance(ScrollView::kAnimationSeconds);
    EXPECT_EQ(view->getContentOffset(), Vec2(-400, -300));
    EXPECT_FALSE(view->isAnimating());
}

TEST_F(ScrollViewTest, DragMovesTheContentAlongItsDirection)
{
    struct Case {
        ScrollView::Direction direction;
        Vec2 expected;
    };
    // The drag moves the finger by (-40, -20). From (-200, -150), BOTH gives (-240, -170), and the
    // other directions drop the axis they do not allow.
    const Case cases[] = {
        {ScrollView::Direction::BOTH, {-240, -170}},
        {ScrollView::Direction::HORIZONTAL, {-240, -150}},
        {ScrollView::Direction::VERTICAL, {-200, -170}},
        {ScrollView::Direction::NONE, {-200, -150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        view->setDirection(c.direction);
        // Starts in the middle of the range, so that neither limit can affect the result.
        view->setContentOffset({-200, -150});
        drag({200, 150}, {160, 130});
        EXPECT_EQ(view->getContentOffset(), c.expected);
    }
}

TEST_F(ScrollViewTest, MovesBelowTheThresholdDoNotScroll)
{
    view->setContentOffset({-200, -150});
    // The finger moves by exactly kDragThreshold, and that is still too little to start scrolling.
    drag({200, 150}, {200 - ScrollView::kDragThreshold, 150});
    EXPECT_EQ(view->getContentOffset(), Vec2(-200, -150));
}

TEST_F(ScrollViewTest, BounceLetsTheContentOvershootAndSpringBack)
{
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        view->setBounceEnabled(bounce);
        view->setContentOffset({0, 0});
        press({150, 150});
        moveTo({170, 150});
        moveTo({230, 150});
        // The finger has gone 230 - 150 = 80 points past the left limit, and half of that is 40.
        // Without bounce the offset stays at the limit.
        EXPECT_EQ(view->getContentOffset().x, bounce ? 40.0f : 0.0f) << "half the finger's overshoot";
        release({230, 150});
        // Waits slightly longer than the animation so that the spring back has finished.
        host().advance(ScrollView::kAnimationSeconds + 0.1);
        EXPECT_EQ(view->getContentOffset().x, 0.0f);
    }
}

TEST_F(ScrollViewTest, SwallowSwitchDecidesWhetherListenersBehindSeeTheTouch)
{
    int behind = 0;
    countTouchesBehind(behind);
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallowing" : "not swallowing");
        // The counter is shared by both passes, so it starts again from zero.
        behind = 0;
        view->setSwallowTouches(swallow);
        view->setContentOffset({-200, -150});
        drag({200, 150}, {150, 150});
        EXPECT_EQ(view->getContentOffset(), Vec2(-250, -150)) << "the view scrolls either way";
        EXPECT_EQ(behind, swallow ? 0 : 1);
    }
}

TEST_F(ScrollViewTest, DragStartingOnAButtonScrollsAndCancelsTheButton)
{
    Button* button = Button::create("btn.png");
    button->setPosition(100, 50);  // window (200, 150) at offset (0, 0)
    view->getInnerContainer()->addChild(button);
    std::vector<Widget::TouchEventType> events;
    button->addTouchEventListener([&events](Ref*, Widget::TouchEventType type) { events.push_back(type); });

    press({200, 150});
    // A move of exactly the threshold still belongs to the button and gives its MOVED. The next
    // move passes the threshold, so the view takes the touch over and the button gets CANCELED
    // instead of ENDED.
    moveTo({200 - ScrollView::kDragThreshold, 150});
    moveTo({160, 150});
    frames(5);  // held still: the lift flings nothing
    release({160, 150});
    // The offset counts from the press point: 160 - 200 = -40, with no points lost to the
    // threshold.
    EXPECT_EQ(view->getContentOffset(), Vec2(-40, 0));
    EXPECT_EQ(events, (std::vector{Widget::TouchEventType::BEGAN, Widget::TouchEventType::MOVED,
                                   Widget::TouchEventType::CANCELED}));

    events.clear();
    // The content has moved 40 to the left, so the button is now centred at window (160, 150) and
    // this press still hits it. Without any movement the touch ends as a normal click.
    press({170, 150});
    release({170, 150});
    EXPECT_EQ(events, (std::vector{Widget::TouchEventType::BEGAN, Widget::TouchEventType::ENDED}));
}

TEST_F(ScrollViewTest, ClipsItsContentInDrawingAndTouches)
{
    Button* button = Button::create("btn.png");
    button->setPosition(240, 90);  // window 290..390 x 165..215: partly outside the view
    view->getInnerContainer()->addChild(button);
    std::vector<Widget::TouchEventType> events;
    button->addTouchEventListener([&events](Ref*, Widget::TouchEventType type) { events.push_back(type); });

    // This point is on the button but right of the view's edge at x = 300. The next press, at x =
    // 295, is on the part still visible.
    press({350, 190});
    release({350, 190});
    EXPECT_TRUE(events.empty()) << "outside the view the button cannot be hit";
    press({295, 190});
    release({295, 190});
    EXPECT_EQ(events.size(), 2u);

    const std::string shot = dataDir() + "clip.png";
    ASSERT_TRUE(host().shot(shot));
    const auto image = Image::decodeFile(shot);
    ASSERT_TRUE(image);
    // Looks only at the red byte, with the same flip from bottom-up y to top-first rows that the
    // stored image needs.
    auto red = [&](int x, int yFromBottom) {
        return image->rgba[static_cast<std::size_t>(((image->height - 1 - yFromBottom) * image->width + x) * 4)] == 255;
    };
    EXPECT_TRUE(red(295, 190));
    EXPECT_FALSE(red(350, 190));
    // Inside the button, which reaches up to 215, but above the view's top edge at 200. The check
    // before it covers the right edge, so both axes are clipped.
    EXPECT_FALSE(red(295, 210));
}

}  // namespace
}  // namespace lark::ui::test
