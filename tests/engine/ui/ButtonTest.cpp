/*
 * Checks how a button answers touches and what it draws, by feeding it simulated presses, moves
 * and lifts and then reading its recorded events, the name of its shown image or a screenshot
 * pixel. The fixture puts one button at the window point (400, 240), and its listener appends to a
 * shared event vector, which the tests that try several gestures empty between cases. The two
 * screenshot tests hide that button first, since they place their own on the same spot.
 */
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiTest.h"

#include <filesystem>
#include <vector>

namespace lark::ui::test {
namespace {

using Type = Widget::TouchEventType;

class ButtonTest : public UiTest {
protected:
    void SetUp() override
    {
        button = add(Button::create("btn.png", "btn_pressed.png", "btn_disabled.png"));
        button->setPosition(400, 240);  // box 350..450 x 215..265
        button->setTag(7);
        // The tag check proves that the sender handed to the listener is this very button.
        button->addTouchEventListener([this](Ref* sender, Type type) {
            EXPECT_EQ(static_cast<Node*>(sender)->getTag(), 7);
            events.push_back(type);
        });
    }

    Button* button = nullptr;
    std::vector<Type> events;
};

TEST_F(ButtonTest, ReportsClickOnlyWhenTheFingerIsLiftedInside)
{
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 liftAt;
        std::vector<Type> expected;
    };
    // A move is reported wherever it goes, and the lifting point decides between ENDED and
    // CANCELED: a finger that strays to x 500 and comes back to 360 still clicks. The last case
    // lifts on the top right corner of the box, (450, 265), so the border counts as inside.
    const Case cases[] = {
        {"still", {}, {400, 240}, {Type::BEGAN, Type::ENDED}},
        {"inside", {{440, 260}}, {440, 260}, {Type::BEGAN, Type::MOVED, Type::ENDED}},
        {"outside", {{500, 240}}, {500, 240}, {Type::BEGAN, Type::MOVED, Type::CANCELED}},
        {"out and back", {{500, 240}, {360, 220}}, {360, 220}, {Type::BEGAN, Type::MOVED, Type::MOVED, Type::ENDED}},
        {"on the edge", {}, {450, 265}, {Type::BEGAN, Type::ENDED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        press({400, 240});
        for (Vec2 p : c.moves) moveTo(p);
        release(c.liftAt);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(ButtonTest, ShowsThePressedImageWhileTheFingerIsInside)
{
    EXPECT_EQ(button->getShownImage(), "btn.png");
    press({400, 240});
    EXPECT_EQ(button->getShownImage(), "btn_pressed.png");
    // x 600 lies past the right edge at 450, so the normal image comes back although the finger is
    // still down.
    moveTo({600, 240});
    EXPECT_EQ(button->getShownImage(), "btn.png");
    moveTo({410, 240});
    EXPECT_EQ(button->getShownImage(), "btn_pressed.png");
    release({410, 240});
    EXPECT_EQ(button->getShownImage(), "btn.png");
}

TEST_F(ButtonTest, IgnoredTouchesReachTheListenerBehind)
{
    int behind = 0;
    countTouchesBehind(behind);

    struct Case {
        const char* name;
        std::function<void()> setUp, undo;
        std::string shown;
    };
    // The holder keeps its default position, so (400, 240) still names the same window point once
    // the button is its child.
    Node* holder = add(Node::create());
    const Case cases[] = {
        {"disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }, "btn_disabled.png"},
        {"touch off", [&] { button->setTouchEnabled(false); }, [&] { button->setTouchEnabled(true); }, "btn.png"},
        {"hidden parent",
         [&] {
             // Holds a reference while the button has no parent; otherwise the removal could drop
             // the last one and free it before the holder takes it.
             button->retain();
             button->removeFromParent();
             holder->addChild(button);
             button->release();
             holder->setVisible(false);
         },
         [&] { holder->setVisible(true); }, "btn.png"},
    };
    // Each round taps twice: while the button ignores touches the listener behind must count 1,
    // and after the undo the button takes the tap, so the count must stay 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        behind = 0;
        c.setUp();
        EXPECT_EQ(button->getShownImage(), c.shown);
        press({400, 240});
        release({400, 240});
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(behind, 1);
        c.undo();
        press({400, 240});
        release({400, 240});
        EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
        EXPECT_EQ(behind, 1) << "a claimed touch is swallowed";
    }
}

TEST_F(ButtonTest, DisablingWhilePressedCancelsTheTouch)
{
    press({400, 240});
    button->setEnabled(false);
    release({400, 240});
    // Exactly two events: the lift inside the box, after disabling, must not add an ENDED.
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::CANCELED}));
}

TEST_F(ButtonTest, MissingImagesFallBackToTheNormalOne)
{
    Button* plain = add(Button::create("btn.png"));
    EXPECT_EQ(plain->getContentSize(), Size(100, 50));
    plain->setEnabled(false);
    EXPECT_EQ(plain->getShownImage(), "btn.png");
    Button* none = add(Button::create("no_such_image.png"));
    EXPECT_EQ(none->getContentSize(), Size(0, 0));
}

TEST_F(ButtonTest, ADisabledButtonWithoutItsOwnImageShowsTheNormalOneAtHalfStrengthAndNoPressedLook)
{
    button->setVisible(false);
    Button* plain = add(Button::create("btn.png", "btn_pressed.png"));
    plain->setPosition(400, 240);
    // Takes a fresh shot on each call and reads column 400 of row 240; at four bytes a pixel that
    // starts at byte (240 * width + 400) * 4.
    auto centre = [&] {
        const std::string shot = dataDir() + "shot.png";
        EXPECT_TRUE(host().shot(shot));
        const auto image = Image::decodeFile(shot);
        const std::uint8_t* px = &image->rgba[static_cast<std::size_t>((240 * image->width + 400) * 4)];
        return Color4B{px[0], px[1], px[2], px[3]};
    };
    const Color4B enabled = centre();
    // Hiding the button for one shot samples what lies behind it, the other half of the blend
    // checked below.
    plain->setVisible(false);
    const Color4B behind = centre();
    plain->setVisible(true);
    plain->setEnabled(false);
    // The shot is taken with the finger down: this button has a pressed image, which must not
    // appear while it is disabled.
    press({400, 240});
    const Color4B disabled = centre();
    release({400, 240});
    EXPECT_EQ(enabled, kRed);
    // Half strength means the mean of button and background in red, green and blue: 255 over 0
    // should give 127.5, and the tolerance of 2 absorbs rounding.
    for (int channel = 0; channel < 3; ++channel) {
        const auto part = [channel](Color4B c) { return channel == 0 ? c.r : channel == 1 ? c.g : c.b; };
        EXPECT_NEAR(part(disabled), (part(enabled) + part(behind)) / 2.0, 2) << channel;
    }
}

// A 30 x 30 image whose outer 10 pixels are red around a blue middle,
// stretched to 300 x 90: sliced, the red border stays 10 pixels wide; scaled,
// it grows to 100.
TEST_F(ButtonTest, NineSliceKeepsTheBorderWhileScalingStretchesIt)
{
    Image framed;
    framed.width = framed.height = 30;
    // The resize fills with zeros, so green needs no assignment below.
    framed.rgba.resize(30 * 30 * 4);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
            std::uint8_t* px = &framed.rgba[static_cast<std::size_t>((y * 30 + x) * 4)];
            px[0] = border ? 255 : 0;
            px[2] = border ? 0 : 255;
            px[3] = 255;
        }
    }
    const std::string path = dataDir() + "framed.png";
    std::filesystem::create_directories(dataDir());
    ASSERT_TRUE(framed.savePng(path));
    button->setVisible(false);

    struct Case {
        bool nineSlice;
        Color4B at30;  // 30 pixels in from the left edge, halfway up
    };
    // At 30 pixels in, the two modes differ: sliced, x 280 is past the 10 pixel border and blue;
    // scaled tenfold, the border reaches x 350 and it is red. The samples at 255 and 400 are the
    // same in both modes.
    for (const Case c : {Case{true, kBlue}, Case{false, kRed}}) {
        SCOPED_TRACE(c.nineSlice ? "nine-slice" : "scaled");
        Button* wide = add(Button::create(path));
        wide->setScale9Enabled(c.nineSlice);
        wide->setContentSize({300, 90});
        wide->setPosition(400, 240);  // x 250..550, y 195..285
        const std::string shot = dataDir() + "shot.png";
        ASSERT_TRUE(host().shot(shot));
        const auto image = Image::decodeFile(shot);
        ASSERT_TRUE(image);
        auto pixel = [&](int x, int yFromBottom) {
            const std::uint8_t* px =
                &image->rgba[static_cast<std::size_t>(((image->height - 1 - yFromBottom) * image->width + x) * 4)];
            return Color4B{px[0], px[1], px[2], px[3]};
        };
        EXPECT_EQ(pixel(255, 240), kRed);
        EXPECT_EQ(pixel(280, 240), c.at30);
        EXPECT_EQ(pixel(400, 240), kBlue);
        // Removed so that the next case's shot shows its own button alone.
        wide->removeFromParent();
    }
}

}  // namespace
}  // namespace lark::ui::test
