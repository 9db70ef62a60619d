// Screens at every window shape, from a 5:3 phone to a 4:3 tablet and a
// 20:9 phone: pictures keep their shape and stay in the window, backgrounds
// cover it, and a list's box stays the same part of the window while its
// tiles keep their shape.
#include "characters/Game301GateSence.h"
#include "characters/GameSence301Write.h"
#include "engine/core/ConfigDictionary.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RenderTarget.h"
#include "tests/app/AppTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Rounding in the transforms, far below a pixel.
constexpr float kHair = 0.01f;

const lark::Size kSizes[] = {{800, 480}, {1280, 720}, {1024, 768}, {1920, 1200}, {2048, 1536}, {2400, 1080}};

// Puts the node's own content box through its world transform, so the scale and position of its
// parents count as well. The node must not be null.
lark::Rect windowBox(const lark::Node* node)
{
    const lark::Size size = node->getContentSize();
    return node->nodeToWorldTransform().apply(lark::Rect(0, 0, size.width, size.height));
}

// The first and last columns that hold paint; (0, 0) for none.
std::pair<int, int> paintedSpan(const lark::Image& pixels)
{
    // These start values lie outside the image, so the first painted pixel replaces both. If right
    // is still -1 after the loops, nothing was painted.
    int left = pixels.width, right = -1;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.rgba[static_cast<std::size_t>((y * pixels.width + x) * 4 + 3)] > 0) {
                // A pixel counts as paint by its alpha, the fourth of its four bytes; its colour
                // does not matter.
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < 0 ? std::pair{0, 0} : std::pair{left, right};
}

// The sizes are cut to whole numbers so that a failure trace reads "800x480" without decimals.
std::string sizeName(lark::Size size)
{
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

// Opens a screen on a harness that the test owns and checks boxes measured in window coordinates.
// The checks use EXPECT, so one wrong picture does not hide the results for the others.
class WindowShapeTest : public testing::Test {
protected:
    template <typename MakeScene>
    void open(lark::testing::AppHarness& harness, MakeScene make)
    {
        // The first callable prepares the engine with the frame interval, the texts and the
        // fallback button picture; the second makes the scene. An interval of 0.025 seconds means
        // 40 frames a second.
        harness.startPrepared(
            [&harness] {
                lark::Engine& engine = harness.engine();
                engine.director().setAnimationInterval(0.025f);
                engine.config().loadFile(engine.files().fullPathForFilename("strings.plist"));
                engine.textures().addImage("btn_fallback.png");
            },
            make);
    }
    // The sprite of that node name, when it shows `image`.
    lark::Sprite* sprite(lark::testing::AppHarness& harness, const std::string& name, const std::string& image)
    {
        // The cast gives null both for a missing name and for a node that is no sprite. Callers
        // therefore test the result before measuring it.
        auto* found = dynamic_cast<lark::Sprite*>(harness.findByName(name));
        EXPECT_NE(found, nullptr) << name;
        if (!found) return nullptr;
        // A wrong picture is reported but the sprite is still returned, so its box gets checked
        // too.
        EXPECT_TRUE(found->getTexture() && found->getTexture()->key() == image) << name << " shows " << image;
        return found;
    }
    void expectSquareInside(lark::Size window, const lark::Rect& box)
    {
        // Width and height may differ by a pixel, while the edges get only the rounding slack of
        // kHair.
        EXPECT_NEAR(box.size.width, box.size.height, 1) << "square";
        EXPECT_GE(box.minX(), -kHair);
        EXPECT_GE(box.minY(), -kHair);
        EXPECT_LE(box.maxX(), window.width + kHair);
        EXPECT_LE(box.maxY(), window.height + kHair);
    }
    void expectCovers(lark::Size window, const lark::Rect& box)
    {
        EXPECT_LE(box.minX(), kHair);
        EXPECT_LE(box.minY(), kHair);
        EXPECT_GE(box.maxX(), window.width - kHair);
        EXPECT_GE(box.maxY(), window.height - kHair);
        // Centred: what overflows is cut evenly from both edges.
        EXPECT_NEAR(box.minX() + box.maxX(), window.width, 0.5f);
        // The two edges add up to the window's size only when the box is centred: from -128 to
        // 1152 in a window 1024 wide they sum to 1024.
        EXPECT_NEAR(box.minY() + box.maxY(), window.height, 0.5f);
    }
};

TEST_F(WindowShapeTest, TheWritingAreaStaysSquareAndTheBackgroundCoversAtEverySize)
{
    for (const lark::Size window : kSizes) {
        SCOPED_TRACE(sizeName(window));
        // Each size gets a harness of its own, so no screen state carries over from the window
        // before.
        lark::testing::AppHarness harness(app_test::sampleAssetsDir(), window);
        open(harness, [] { return GameSence301Write::createScene(1); });
        ASSERT_EQ(harness.host().currentScreenName(), "GameSence301Write");
        for (const auto& [name, square] : {std::pair{"practice.area", "game301write_userbg.png"},
                                           std::pair{"practice.model.frame", "game301write_demobg.png"},
                                           std::pair{"practice.model", "game301_1_anim1.png"}})
            if (lark::Sprite* s = sprite(harness, name, square)) {
                SCOPED_TRACE(square);
                expectSquareInside(window, windowBox(s));
            }
        if (lark::Sprite* background = sprite(harness, "background", "game301_writebg.png"))
            expectCovers(window, windowBox(background));
        // The area still takes the finger where it is drawn: the one stroke
        // of 一, drawn across its middle, stays there.
        lark::Sprite* area = sprite(harness, "practice.area", "game301write_userbg.png");
        ASSERT_NE(area, nullptr);
        const lark::Rect box = windowBox(area);
        // The drag takes percentages of the window, so a part of the box is turned into a window
        // position first. With a box that starts at 100 and is 200 wide in a window of 800, 0.2
        // gives 140 and then 17.5 percent.
        const auto xAt = [&](float part) { return (box.minX() + box.size.width * part) / window.width * 100; };
        const float y = (box.minY() + box.size.height / 2) / window.height * 100;
        harness.drag(xAt(0.2f), y, xAt(0.8f), y, 0.4);
        harness.advance(0.5);
        auto* canvas = harness.find<lark::ui::RenderTarget>();
        ASSERT_NE(canvas, nullptr);
        const auto [left, right] = paintedSpan(canvas->readPixels());
        // This also fails on an untouched canvas, for which paintedSpan returns (0, 0).
        EXPECT_LT(left, right);
        // Canvas columns are compared directly with window positions, which relies on the canvas
        // having one pixel per window unit and starting at the window's left edge.
        EXPECT_GE(left, box.minX());
        EXPECT_LE(right, box.maxX());
        harness.stop();
    }
}

TEST_F(WindowShapeTest, TheCharacterListKeepsItsPartOfTheWindowAndItsTilesTheirShape)
{
    for (const lark::Size window : kSizes) {
        SCOPED_TRACE(sizeName(window));
        lark::testing::AppHarness harness(app_test::sampleAssetsDir(), window);
        open(harness, [] { return Game301GateSence::createScene(1); });
        auto* list = harness.find<lark::ui::ListView>();
        ASSERT_NE(list, nullptr);
        const lark::Rect box = windowBox(list);
        EXPECT_NEAR(box.size.width, window.width, 0.5f);
        // The list takes 380 of 480 parts of the height, centred at 0.4 of it. At 480 that is a
        // box from 2 to 382; at 768 it is 608 high around 307.2.
        EXPECT_NEAR(box.size.height, window.height * 380 / 480, 0.5f);
        EXPECT_NEAR(box.minY() + box.size.height / 2, window.height * 0.4f, 0.5f);
        if (lark::Sprite* picture = sprite(harness, "list.picture.1", "game301_1_pic.png")) {
            const lark::Rect tile = windowBox(picture);
            EXPECT_NEAR(tile.size.width, tile.size.height, 1);
            // The smaller of the two ratios scales both axes. The tile measures 300 * 0.4 = 120 at
            // 800 x 480; at 1024 x 768 the factor is 1.28, which makes it 153.6.
            const float unit = std::min(window.width / 800, window.height / 480);
            EXPECT_NEAR(tile.size.width, 300 * 0.4f * unit, 1) << "one factor on both axes";
        }
        if (lark::Sprite* background = sprite(harness, "background", "game301_gatebg.png"))
            expectCovers(window, windowBox(background));
        harness.stop();
    }
}

}  // namespace
