/*
 * Checks how labels measure, wrap, cut and rasterize their text. Most tests read sizes straight
 * from getContentSize, which needs no drawing; the others put labels in a scene, run it on a
 * headless host, and look at the saved screenshot or at the label's count of rasterizations.
 * Bitmaps are made on drawing, so a test that counts them must take a shot after each change. The
 * scale tests use a 1920 x 1080 host of their own and compare the ink on screen with glyphs
 * rendered directly by FreeType.
 */
#include "engine/core/FontLibrary.h"
#include "engine/core/Label.h"
#include "engine/core/TextureCache.h"
#include "engine/testing/AppHarness.h"
#include "tests/engine/render/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace lark::testing {
namespace {

// Gives each test a running 640 x 480 host, so that labels can be created and measured in the test
// body without further setup.
class LabelTest : public ::testing::Test {
protected:
    LabelTest() : host_(HostOptions{{640, 480}, assets_.path(), data_.path()}) {}

    // A zero side in the box leaves that side free, so the default box measures the text's natural
    // size.
    static Size sizeOf(const std::string& text, float fontSize, Size box = {})
    {
        return Label::createWithSystemFont(text, "Arial", fontSize, box)->getContentSize();
    }
    // Derives the line count from the height, as the label is not asked for it: the height at this
    // width is divided by that of a one-character label and rounded. Empty text has no height and
    // counts as 0 lines.
    static int linesOf(const std::string& text, float fontSize, float width)
    {
        const float lineHeight = sizeOf("中", fontSize).height;
        return static_cast<int>(std::lround(sizeOf(text, fontSize, {width, 0}).height / lineHeight));
    }

    // Declared before host_, because the host is constructed from their paths; the reverse order
    // of destruction also ends the host before its folders.
    TempDir assets_, data_;
    HeadlessHost host_;
};

TEST_F(LabelTest, SystemFamiliesResolveToAFontThatDrawsChinese)
{
    for (const char* family : {"Arial", "Marker Felt", "NoSuchFamily"}) {
        const Size one = Label::createWithSystemFont("中", family, 30)->getContentSize();
        EXPECT_GT(one.width, 20) << family;  // a real glyph advance, not a missing-glyph box of zero
        EXPECT_GE(one.height, 30) << family;
        // Two characters must be twice as wide as one, which shows that each has its own full
        // advance.
        const Size two = Label::createWithSystemFont("中文", family, 30)->getContentSize();
        EXPECT_NEAR(two.width, 2 * one.width, 1.0f) << family;
    }
}

TEST_F(LabelTest, WrapsChineseAnywhereButAtPunctuationAndLatinAtSpaces)
{
    // The box widths below are built from measured advances, so the cases do not depend on the
    // exact metrics of the font. The extra 1 in them keeps rounding from pushing the last
    // character of a full line onto the next.
    const float han = sizeOf("中", 24).width;
    const float word = sizeOf("abcd", 24).width;
    // A space is measured between two words, as the width left over once both words are taken
    // away.
    const float space = sizeOf("abcd abcd", 24).width - 2 * word;
    // Ten characters in a box three wide fill lines of 3, 3, 3 and 1, hence 4. In the comma case
    // the lines are 一二, then 三，四, then 五, because a comma may not start a line; without that rule
    // two lines would do.
    struct Case {
        std::string text;
        float width;
        int lines;
    } cases[] = {
        {"床前明月光疑是地上霜", han * 5 + 1, 2},
        {"床前明月光疑是地上霜", han * 3 + 1, 4},
        {"床前明月光疑是地上霜", han * 10 + 1, 1},
        {"abcd abcd abcd", word * 2 + space + 1, 2},
        {"abcd abcd abcd", word + 1, 3},
        {"abcdabcdabcd", word + 1, 3},  // one word longer than the box breaks inside
        {"abcd 床前明月光", word + space + han * 2 + 1, 2},
        {"abcd 床前明月光", word + 1, 4},
        {"第一行\n第二行", han * 10, 2},
        {"一二三，四五", han * 3 + 1, 3},  // the comma takes the character before it along
        {"", han, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(linesOf(c.text, 24, c.width), c.lines) << c.text << " in " << c.width;
}

TEST_F(LabelTest, ContentSizeIsTheBoxWhenGivenElseTheText)
{
    const Size natural = sizeOf("静夜思", 30);
    EXPECT_EQ(sizeOf("静夜思", 30, {400, 100}), Size(400, 100));
    // Only the height is free here: the width is the box's, though the text is narrower, and the
    // height is that of the one line.
    EXPECT_EQ(sizeOf("静夜思", 30, {400, 0}), Size(400, natural.height));
    EXPECT_NEAR(sizeOf("静夜思", 60).width, 2 * natural.width, 3);
}

// A text far longer than any label can show (an author name of 30,000
// characters) is cut at the side cap; a given box bounds the text as is.
TEST_F(LabelTest, TextBeyondTheSideCapIsCut)
{
    // At 30 px a character, 30,000 of them would be about 900,000 px wide.
    std::string longName;
    for (int i = 0; i < 30000; ++i) longName += "李";
    const float cap = Label::kMaxTextSide;
    const float lineHeight = sizeOf("李", 30).height;
    const struct {
        const char* what;
        std::string text;
        Size box;
        // The ranges leave room for whole characters and lines: a cut line may stop up to one
        // glyph short of the cap, and cut lines up to one line height short. With a fixed box both
        // limits are the same number, so the size must be exact.
        float minWidth, maxWidth, minHeight, maxHeight;
    } cases[] = {
        {"one line", longName, {}, cap - 40, cap, lineHeight, lineHeight},
        {"many lines",
         [] {
             std::string lines;
             for (int i = 0; i < 30000; ++i) lines += "李\n";
             return lines;
         }(),
         {},
         1,
         40,
         cap - lineHeight,
         cap},
        {"wrapped in a free height", longName, {400, 0}, 400, 400, cap - lineHeight, cap},
        {"wrapped in a box", longName, {400, 300}, 400, 400, 300, 300},
    };
    for (const auto& c : cases) {
        const Size size = sizeOf(c.text, 30, c.box);
        EXPECT_GE(size.width, c.minWidth) << c.what;
        EXPECT_LE(size.width, c.maxWidth) << c.what;
        EXPECT_GE(size.height, c.minHeight) << c.what;
        EXPECT_LE(size.height, c.maxHeight) << c.what;
    }
    // What is kept is the start of the text, drawn as a short text is.
    Scene* scene = Scene::create();
    Label* label = Label::createWithSystemFont(longName, "Arial", 30);
    // Anchored at its left middle, the label starts at the window's left edge, so the start of the
    // text is what the shot shows.
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(0, 240);
    scene->addChild(label);
    host_.runScene(scene);
    ASSERT_TRUE(host_.shot(data_.path() + "long.png"));
    const auto image = Image::decodeFile(data_.path() + "long.png");
    ASSERT_TRUE(image);
    // Counts bright pixels in the 30 rows around y = 240, where the line lies. More than one a
    // column on average means text across the window and not a blank or a few stray glyphs.
    int inked = 0;
    for (int x = 0; x < image->width; ++x)
        for (int y = 225; y < 255; ++y)
            if (image->rgba[(static_cast<std::size_t>(y) * image->width + x) * 4] > 128) ++inked;
    EXPECT_GT(inked, image->width) << "the window is full of characters";
}

TEST_F(LabelTest, TtfFileFromTheAssetsIsUsed)
{
    const Size fromFile =
        Label::createWithTTF("中文", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 30)->getContentSize();
    EXPECT_NEAR(fromFile.width, sizeOf("中文", 30).width, 1.0f);
    // A missing file must fall back to a font that still draws: two characters at 30 px are about
    // 60 wide, well over the 40 asked for.
    const Size missingFile = Label::createWithTTF("中文", "fonts/none.ttf", 30)->getContentSize();
    EXPECT_GT(missingFile.width, 40);
}

TEST_F(LabelTest, LabelsThatAreNeverDrawnAreNeverRasterized)
{
    Scene* scene = Scene::create();
    std::vector<Label*> labels;
    for (int i = 0; i < 100000; ++i) {
        Label* label = Label::createWithSystemFont("标签 " + std::to_string(i), "Arial", 20);
        // Hidden but still in the scene, so the frames below do reach these labels' parent while
        // none of them is drawn.
        label->setVisible(false);
        scene->addChild(label);
        labels.push_back(label);
    }
    host_.runScene(scene);
    host_.frame();
    ASSERT_TRUE(host_.shot(data_.path() + "hidden.png"));
    unsigned total = 0;
    for (Label* label : labels) total += label->rasterizationCount();
    EXPECT_EQ(total, 0u);
}

TEST_F(LabelTest, RasterizesOnFirstDrawAndAgainOnlyAfterAChange)
{
    Scene* scene = Scene::create();
    Label* label = Label::createWithSystemFont("你好", "Arial", 30);
    label->setPosition(320, 240);
    scene->addChild(label);
    host_.runScene(scene);
    // Running the scene does not rasterize by itself; the first shot does.
    EXPECT_EQ(label->rasterizationCount(), 0u);
    host_.shot(data_.path() + "a.png");
    host_.shot(data_.path() + "b.png");
    // Neither setting an equal string nor moving the label may discard the bitmap, so three shots
    // still cost one rasterization.
    label->setString("你好");  // the same text
    label->setPosition(100, 100);
    host_.shot(data_.path() + "c.png");
    EXPECT_EQ(label->rasterizationCount(), 1u);
    // Each entry changes one thing that affects the bitmap. They run in order on the same label,
    // and each must add exactly one rasterization at the next shot.
    const std::function<void()> changes[] = {
        [&] { label->setString("再见"); }, [&] { label->setSystemFontSize(40); },
        [&] {
            label->setDimensions({200, 80});
        },
        [&] { label->setAlignment(TextHAlignment::Right, TextVAlignment::Bottom); }};
    unsigned expected = 1;
    for (const auto& change : changes) {
        change();
        host_.shot(data_.path() + "d.png");
        EXPECT_EQ(label->rasterizationCount(), ++expected);
    }
}

// The inked pixels of a white-on-black image, cut to their bounding box
// (one coverage byte a pixel, from the red channel).
Image inkOf(const Image& image)
{
    // The box starts inside out, so the first inked pixel sets all four sides. If there is none,
    // x1 - x0 + 1 is at most 0, the sizes clamp to 0 and the copy loops below do not run.
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4] > 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    Image ink{std::max(0, x1 - x0 + 1), std::max(0, y1 - y0 + 1), {}};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            ink.rgba.push_back(image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4]);
    return ink;
}

// The glyph as FreeType renders it at `pixels`, white on black.
Image glyphImage(FT_Face face, char32_t c, unsigned pixels)
{
    // A width of 0 tells FreeType to use the height for both. The size is set on the face itself
    // and stays set after the return.
    FT_Set_Pixel_Sizes(face, 0, pixels);
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) return {};
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Image image{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), {}};
    for (unsigned y = 0; y < bitmap.rows; ++y)
        for (unsigned x = 0; x < bitmap.width; ++x) {
            // Rows are pitch bytes apart, which can be more than the width because of padding.
            const std::uint8_t coverage = bitmap.buffer[y * bitmap.pitch + x];
            // Coverage is repeated in the colour channels so that inkOf, which reads red, treats
            // this image like a screenshot.
            image.rgba.insert(image.rgba.end(), {coverage, coverage, coverage, 255});
        }
    return image;
}

// A 24 px label scaled 2.25 (a 1920 x 1080 window's height over 480) shows
// the glyph FreeType renders at 54 px, pixel for pixel, not a 24 px glyph
// stretched; after its scale changes it is drawn anew at the new size.
TEST(LabelScaleTest, AScaledLabelShowsTheGlyphRasterizedAtItsWindowSize)
{
    TempDir assets, data;
    HeadlessHost host(HostOptions{{1920, 1080}, assets.path(), data.path()});
    Scene* scene = Scene::create();
    Label* label = Label::createWithSystemFont("永", "Arial", 24);
    label->setAnchorPoint({0, 0});
    label->setPosition(300, 300);
    scene->addChild(label);
    host.runScene(scene);
    // The reference glyph comes from the host's own face for the family, so a difference in the
    // pictures cannot be due to a different font.
    FT_Face face = host.engine().textures().fonts().systemFace("Arial");
    ASSERT_TRUE(face);
    // The scale first grows and then shrinks, to cover both ways of asking for a new bitmap.
    for (const float scale : {2.25f, 3.0f, 1.5f}) {
        label->setScale(scale);
        ASSERT_TRUE(host.shot(data.path() + "a.png"));
        ASSERT_TRUE(host.shot(data.path() + "label.png"));  // a shrunk label rasterizes once it holds still
        const auto shot = Image::decodeFile(data.path() + "label.png");
        ASSERT_TRUE(shot);
        const Image drawn = inkOf(*shot);
        // The sizes compared are 54, 72 and 36 px. Cutting both pictures to their ink takes the
        // label's position and the bearings of the glyph out of the comparison.
        const Image reference = inkOf(glyphImage(face, U'永', static_cast<unsigned>(std::lround(24 * scale))));
        ASSERT_EQ(drawn.width, reference.width) << "at scale " << scale;
        ASSERT_EQ(drawn.height, reference.height) << "at scale " << scale;
        // The largest difference of any pixel decides, so one wrong pixel cannot hide in an
        // average; 2 steps of 255 are left for blending.
        int worst = 0;
        for (std::size_t i = 0; i < drawn.rgba.size(); ++i)
            worst = std::max(worst, std::abs(drawn.rgba[i] - reference.rgba[i]));
        EXPECT_LE(worst, 2) << "at scale " << scale;
        EXPECT_FLOAT_EQ(label->rasterScale(), scale);
    }
    // One rasterization for each scale, although every scale is shot twice.
    EXPECT_EQ(label->rasterizationCount(), 3u);
}

// Enlarged or shrunk, a line keeps the proportions it was laid out with, so
// a label whose box was sized for its text shows all of it: a row of
// well-apart glyphs keeps every one at every scale, its last one included.
TEST(LabelScaleTest, AScaledLabelShowsEveryCharacterOfItsLine)
{
    TempDir assets, data;
    HeadlessHost host(HostOptions{{1920, 1080}, assets.path(), data.path()});
    Scene* scene = Scene::create();
    // Twenty digits with spaces between them: each must show as its own run of inked columns.
    Label* label = Label::createWithSystemFont("1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "Arial", 30);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 300);
    scene->addChild(label);
    host.runScene(scene);
    for (const float scale : {0.35f, 0.45f, 0.6f, 0.75f, 0.9f, 1.25f, 1.5f, 1.75f, 2.25f}) {
        label->setScale(scale);
        ASSERT_TRUE(host.shot(data.path() + "a.png"));
        ASSERT_TRUE(host.shot(data.path() + "row.png"));  // a shrunk label rasterizes once it holds still
        const auto shot = Image::decodeFile(data.path() + "row.png");
        ASSERT_TRUE(shot);
        const Image ink = inkOf(*shot);
        // Counts the columns where ink begins after a blank one; ink, ink, blank, ink gives 2
        // runs. A glyph lost at the end gives fewer than 20, and so do two that touch.
        int runs = 0;
        bool inRun = false;
        for (int x = 0; x < ink.width; ++x) {
            bool any = false;
            for (int y = 0; y < ink.height && !any; ++y)
                any = ink.rgba[static_cast<std::size_t>(y) * ink.width + x] > 96;
            runs += any && !inRun;
            inRun = any;
        }
        EXPECT_EQ(runs, 20) << "at scale " << scale;
    }
}

// Enlarged, a label's one bitmap keeps within the side and pixel limits;
// a pulsing label is not rasterized on every frame.
TEST_F(LabelTest, EnlargedBitmapsStayBoundedAndPulsingIsCheap)
{
    Scene* scene = Scene::create();
    std::string longName;
    for (int i = 0; i < 30000; ++i) longName += "李";
    Label* wide = Label::createWithSystemFont(longName, "Arial", 30);
    Label* pulsing = Label::createWithSystemFont("你好", "Arial", 30);
    pulsing->setPosition(320, 240);
    scene->addChild(wide);
    scene->addChild(pulsing);
    host_.runScene(scene);
    wide->setScale(3);
    host_.shot(data_.path() + "wide.png");
    const Size size = wide->getContentSize();
    // The content size times rasterScale is the size of the bitmap. The label may be shown at
    // scale 3, but its raster scale has to stay low enough for the side and the area; the small
    // extras allow for rounding.
    EXPECT_LE(size.width * wide->rasterScale(), Label::kMaxTextSide + 1);
    EXPECT_LE(size.width * size.height * wide->rasterScale() * wide->rasterScale(), Label::kMaxRasterPixels * 1.01f);
    for (int frame = 0; frame <= 40; ++frame) {
        // One full sine wave in 41 frames: the scale rises from 1 to 1.1, falls to 0.9 and returns
        // to 1.
        pulsing->setScale(1.0f + 0.1f * std::sin(static_cast<float>(frame) / 40 * 6.2832f));
        host_.shot(data_.path() + "pulse.png");
    }
    EXPECT_LE(pulsing->rasterizationCount(), 8u) << "when it grew past a step or turned, not on each of 41 frames";
}

}  // namespace
}  // namespace lark::testing
