/*
 * Checks what reaches the screen by building small scenes, saving a shot of the headless host and
 * probing its pixels. The fixture writes plain coloured PNGs as assets, so the colour of a pixel
 * tells which sprite covered it. Most tests hand a builder to shootBuilt, which runs a host for
 * one shot; the page turn test drives its own host, since it has to replace the scene and stop
 * partway through the transition. Probes use scene coordinates, with y counted upwards from the
 * bottom.
 */
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transition.h"
#include "engine/testing/AppHarness.h"
#include "tests/engine/render/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lark::testing {
namespace {

// Holds the asset and output folders but no host, so each test can add pictures first and start a
// host when it is ready.
class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest()
    {
        solidImage(20, 10, {255, 0, 0, 255}).savePng(assets_.path() + "red.png");
        solidImage(20, 10, {0, 0, 255, 255}).savePng(assets_.path() + "blue.png");
        solidImage(10, 10, {255, 255, 255, 255}).savePng(assets_.path() + "white.png");
    }

    // Starts a new host for every call and lets build fill the scene before it runs. If the shot
    // cannot be decoded, the result is an empty image, so callers that index pixels should check
    // the size first.
    template <typename F>
    Image shootBuilt(F build)
    {
        HeadlessHost host(HostOptions{{640, 480}, assets_.path(), data_.path()});
        Scene* scene = Scene::create();
        build(scene);
        host.runScene(scene);
        host.frame();
        const std::string path = data_.path() + "shot.png";
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return an image.
        EXPECT_TRUE(host.shot(path));
        auto image = Image::decodeFile(path);
        return image ? *image : Image{};
    }

    TempDir assets_, data_;
};

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

TEST_F(ScreenshotTest, PixelsShowSpritesWhereTheirTransformsPutThem)
{
    const Image shot = shootBuilt([](Scene* scene) {
        Sprite* red = Sprite::create("red.png");  // covers x 90..110, y 55..65
        red->setPosition(100, 60);
        scene->addChild(red);
        // The child's offset (10, 0) becomes 20 along the parent's x axis, which a clockwise
        // quarter turn points downwards, so its centre is at (300, 180). Its 20 x 10 picture grows
        // to 40 x 20 and then stands upright, 20 wide and 40 high.
        Node* parent = Node::create();  // scaled 2 and turned a quarter clockwise
        parent->setPosition(300, 200);
        parent->setScale(2);
        parent->setRotation(90);
        scene->addChild(parent);
        Sprite* blue = Sprite::create("blue.png");  // lands on x 290..310, y 160..200
        blue->setPosition(10, 0);
        parent->addChild(blue);
    });
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    // Each sprite is probed inside and just outside its edges. A turn the other way would put the
    // blue one above y = 200, where (300, 210) must stay black.
    struct Probe {
        int x, y;
        Color4B color;
    } probes[] = {{100, 60, kRed},   {92, 57, kRed},     {120, 60, kBlack},  {100, 70, kBlack}, {300, 170, kBlue},
                  {295, 195, kBlue}, {300, 210, kBlack}, {320, 180, kBlack}, {10, 470, kBlack}};
    for (const Probe& p : probes) EXPECT_EQ(pixelAt(shot, p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST_F(ScreenshotTest, OpacityColourAndVisibilityApply)
{
    const Image shot = shootBuilt([](Scene* scene) {
        Sprite* faded = Sprite::create("white.png");
        faded->setPosition(50, 50);
        faded->setOpacity(128);
        Sprite* green = Sprite::create("white.png");
        green->setPosition(100, 50);
        // The colour multiplies the picture, so white becomes pure green.
        green->setColor({0, 255, 0});
        Sprite* hidden = Sprite::create("red.png");
        hidden->setPosition(150, 50);
        hidden->setVisible(false);
        // No such file exists: the sprite must still be usable as a node and draw nothing.
        Sprite* missing = Sprite::create("none.png");
        missing->setPosition(200, 50);
        for (Node* n : {static_cast<Node*>(faded), static_cast<Node*>(green), static_cast<Node*>(hidden),
                        static_cast<Node*>(missing)})
            scene->addChild(n);
    });
    const Color4B faded = pixelAt(shot, 50, 50);
    // White at opacity 128 over black gives 255 * 128 / 255 = 128.
    EXPECT_NEAR(faded.r, 128, 2);
    EXPECT_EQ(faded.r, faded.g);
    EXPECT_EQ(pixelAt(shot, 100, 50), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(shot, 150, 50), kBlack);
    EXPECT_EQ(pixelAt(shot, 200, 50), kBlack);
}

TEST_F(ScreenshotTest, LabelTextIsDrawnInsideItsBox)
{
    // Filled in by the builder, as the label is gone with its host once shootBuilt returns. The
    // label's parent is the unmoved scene, so the box is already in window coordinates.
    Rect box;
    const Image shot = shootBuilt([&box](Scene* scene) {
        Label* label = Label::createWithSystemFont("中文", "Arial", 60);
        label->setPosition(320, 240);
        label->setTextColor({255, 255, 0, 255});
        scene->addChild(label);
        box = label->getBoundingBox();
    });
    int inside = 0, outside = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const Color4B p = pixelAt(shot, x, y);
            if (p == kBlack) continue;
            // Soft glyph edges darken yellow towards black, which lowers red and green but leaves
            // blue at 0.
            EXPECT_EQ(p.b, 0) << "yellow text only";
            const bool in = box.containsPoint({static_cast<float>(x), static_cast<float>(y)});
            (in ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 300);  // two filled Chinese glyphs at 60 px
    EXPECT_EQ(outside, 0);
}

// An old page of eight loud stripes turns forward over a black new page.
// With the fold at x = 640 (1 - p), the flap covers 640 (1 - 2p) up to the
// fold, where a mirrored page would show the stripes right of the fold.
TEST_F(ScreenshotTest, APageTurnsToItsBlankBackNotToAMirroredPage)
{
    const Color4B stripes[] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},   {255, 255, 0, 255},
                               {255, 0, 255, 255}, {0, 255, 255, 255}, {255, 128, 0, 255}, {128, 0, 255, 255}};
    // The stripes must be on disk before the sprites below load them; eight of 80 px fill the 640
    // px window.
    for (int i = 0; i < 8; ++i) solidImage(80, 480, stripes[i]).savePng(assets_.path() + std::to_string(i) + ".png");
    HeadlessHost host(HostOptions{{640, 480}, assets_.path(), data_.path()});
    Scene* page = Scene::create();
    for (int i = 0; i < 8; ++i) {
        Sprite* stripe = Sprite::create(std::to_string(i) + ".png");
        stripe->setAnchorPoint({0, 0});
        stripe->setPosition(static_cast<float>(80 * i), 0);
        page->addChild(stripe);
    }
    host.runScene(page);
    host.frame();
    host.engine().director().replaceScene(Transition::create(Transition::Kind::PageTurnForward, 1, Scene::create()));
    host.advance(0.25);
    // During a change of scene the director's running scene is the transition itself. The cast
    // fails if the transition has already ended.
    auto* turn = dynamic_cast<Transition*>(host.engine().director().getRunningScene());
    ASSERT_TRUE(turn);
    // Taken from the actual progress, so the test does not rely on how advance splits its time
    // into frames. At p = 0.25 the fold is at 480 and the flap starts at 320.
    const float fold = 640 * (1 - turn->progress()), flapStart = 640 * (1 - 2 * turn->progress());
    // Makes sure that the flap is wide enough for the loop below to test something.
    ASSERT_GT(fold - flapStart, 100);
    const std::string path = data_.path() + "turn.png";
    ASSERT_TRUE(host.shot(path));
    const auto shot = Image::decodeFile(path);
    ASSERT_TRUE(shot);
    for (int y = 0; y < 480; y += 3)
        for (int x = static_cast<int>(flapStart) + 2; x < static_cast<int>(fold) - 2; ++x) {
            const Color4B p = pixelAt(*shot, x, y);
            // The distance between the strongest and weakest channel: 0 for grey, 255 for the
            // first seven stripes and for the last. A small spread together with a bright red
            // channel means pale paper.
            const int spread = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
            ASSERT_LT(spread, 40) << "a page's colour on the back at " << x << "," << y;
            ASSERT_GT(p.r, 150) << "paper at " << x << "," << y;
        }
    // At x = 40 the first stripe has not been lifted yet, so it must show its colour unchanged.
    EXPECT_EQ(pixelAt(*shot, 40, 240), stripes[0]) << "the flat part of the old page";
    const Color4B creaseSide = pixelAt(*shot, static_cast<int>(fold) - 3, 240);
    const Color4B freeSide = pixelAt(*shot, static_cast<int>(flapStart) + 3, 240);
    EXPECT_LT(creaseSide.r, freeSide.r) << "shaded towards the crease";
}

}  // namespace
}  // namespace lark::testing
