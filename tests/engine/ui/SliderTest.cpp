/*
 * Sends touches to a slider and compares what its listener reports, then checks the drawn result
 * in a screenshot. Each test gets a new slider at 0 %, and the listener logs the event type with
 * the percentage read at that moment. With a maximum of 100, two points of x make one percent.
 */
#include "engine/core/Texture.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTest.h"

#include <vector>

namespace lark::ui::test {
namespace {

using Ev = Slider::EventType;

// A 200 x 20 bar centred at (400, 240): x 300..500 is 0..100 %.
class SliderTest : public UiTest {
protected:
    void SetUp() override
    {
        slider = add(Slider::create());
        slider->loadBarTexture("bar.png");
        slider->loadSlidBallTextures("ball.png", "ball.png");
        slider->loadProgressBarTexture("progress.png");
        slider->setPosition(400, 240);
        slider->addEventListener([this](Ref*, Ev type) { events.push_back({type, slider->getPercent()}); });
    }

    struct Seen {
        Ev type;
        int percent;
        bool operator==(const Seen&) const = default;
    };
    Slider* slider = nullptr;
    std::vector<Seen> events;
};

TEST_F(SliderTest, PressDragAndReleaseReportTheBallAndThePercentage)
{
    // (350 - 300) / 200 is 25 %. The press first logs the ball going down, still at 0, and only
    // then the jump to 25.
    press({350, 240});
    moveTo({400, 245});
    moveTo({400.4f, 240});  // still 50 %: no change reported
    moveTo({470, 240});
    release({470, 240});
    EXPECT_EQ(events, (std::vector<Seen>{{Ev::ON_SLIDEBALL_DOWN, 0},
                                         {Ev::ON_PERCENTAGE_CHANGED, 25},
                                         {Ev::ON_PERCENTAGE_CHANGED, 50},
                                         {Ev::ON_PERCENTAGE_CHANGED, 85},
                                         {Ev::ON_SLIDEBALL_UP, 85}}));
}

TEST_F(SliderTest, DraggingPastTheEndsClampsThePercentage)
{
    struct Case {
        int maxPercent;
        float toX;
        int percent;
    };
    // At x 452 the ball is 152 / 200 = 0.76 along, and 0.76 x 50 gives 38. Past the ends the
    // result stays at 0 or at the maximum.
    const Case cases[] = {{100, 100, 0}, {100, 750, 100}, {100, 302, 1}, {50, 452, 38}, {50, 600, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toX);
        slider->setMaxPercent(c.maxPercent);
        slider->setPercent(10);
        events.clear();
        drag({400, 240}, {c.toX, 240});
        EXPECT_EQ(slider->getPercent(), c.percent);
        EXPECT_EQ(events.back(), (Seen{Ev::ON_SLIDEBALL_UP, c.percent})) << "lifted off the bar, still released";
    }
}

TEST_F(SliderTest, CancelledTouchReportsCancelNotRelease)
{
    press({320, 240});
    cancel({320, 240});
    EXPECT_EQ(events, (std::vector<Seen>{
                          {Ev::ON_SLIDEBALL_DOWN, 0}, {Ev::ON_PERCENTAGE_CHANGED, 10}, {Ev::ON_SLIDEBALL_CANCEL, 10}}));
}

TEST_F(SliderTest, TouchesAwayFromTheBarAreNotTaken)
{
    // These points lie left of the bar, above its top edge at y 250, and right of it. At 0 % the
    // ball spans x 290 to 310 and y 225 to 255, so 280 misses it while (292, 228) below hits it.
    for (Vec2 p : {Vec2{280, 240}, Vec2{400, 260}, Vec2{520, 240}}) {
        press(p);
        release(p);
    }
    EXPECT_TRUE(events.empty());
    press({292, 228});  // on the ball's half sticking out at 0 %
    release({292, 228});
    EXPECT_EQ(events.front().type, Ev::ON_SLIDEBALL_DOWN);
}

TEST_F(SliderTest, SetPercentKeepsWholeNumbersWithinTheMaximum)
{
    struct Case {
        int maxPercent, asked, kept;
    };
    // A maximum of 200 still cuts 150 to 100, and a maximum of 60 cuts 80 to 60: the smaller of
    // 100 and the maximum is the limit.
    const Case cases[] = {{100, -5, 0}, {100, 150, 100}, {100, 42, 42}, {200, 150, 100}, {60, 80, 60}};
    for (const Case& c : cases) {
        slider->setMaxPercent(c.maxPercent);
        slider->setPercent(c.asked);
        EXPECT_EQ(slider->getPercent(), c.kept);
    }
    EXPECT_TRUE(events.empty()) << "setting the percentage is not an event";
}

// At 50 % the progress image fills the bar's left half and the ball sits
// in the middle; the bar shows on the right.
TEST_F(SliderTest, DrawsProgressUpToTheBall)
{
    writeImage("knob.png", 10, 30, kBlue);
    slider->loadSlidBallTextures("knob.png");
    slider->setPercent(50);
    const std::string path = dataDir() + "slider.png";
    ASSERT_TRUE(host().shot(path));
    const auto image = Image::decodeFile(path);
    ASSERT_TRUE(image);
    auto pixel = [&](int x, int yFromBottom) {
        // Image rows run from the top, so y is flipped: in a 480 high shot, y 240 is row 239.
        const std::uint8_t* px =
            &image->rgba[static_cast<std::size_t>(((image->height - 1 - yFromBottom) * image->width + x) * 4)];
        return Color4B{px[0], px[1], px[2], px[3]};
    };
    EXPECT_EQ(pixel(310, 240), kGreen);
    EXPECT_EQ(pixel(390, 240), kGreen);
    // The bar ends at y 250, so only the 30 high knob can colour y 252. It spans x 395 to 405,
    // which leaves 390 and 420 clear of it.
    EXPECT_EQ(pixel(400, 252), kBlue);
    EXPECT_EQ(pixel(420, 240), kGrey);
    EXPECT_EQ(pixel(490, 240), kGrey);
}

}  // namespace
}  // namespace lark::ui::test
