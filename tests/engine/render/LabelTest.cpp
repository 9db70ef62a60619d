#include "engine/core/Label.h"
#include "engine/testing/AppHarness.h"
#include "tests/engine/render/TestImages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lark::testing {
namespace {

class LabelTest : public ::testing::Test {
protected:
    LabelTest() : host_(HostOptions{{640, 480}, assets_.path(), data_.path()}) {}

    static Size sizeOf(const std::string& text, float fontSize, Size box = {})
    {
        return Label::createWithSystemFont(text, "Arial", fontSize, box)->getContentSize();
    }
    static int linesOf(const std::string& text, float fontSize, float width)
    {
        const float lineHeight = sizeOf("中", fontSize).height;
        return static_cast<int>(std::lround(sizeOf(text, fontSize, {width, 0}).height / lineHeight));
    }

    TempDir assets_, data_;
    HeadlessHost host_;
};

TEST_F(LabelTest, SystemFamiliesResolveToAFontThatDrawsChinese)
{
    for (const char* family : {"Arial", "Marker Felt", "NoSuchFamily"}) {
        const Size one = Label::createWithSystemFont("中", family, 30)->getContentSize();
        EXPECT_GT(one.width, 20) << family;  // a real glyph advance, not a missing-glyph box of zero
        EXPECT_GE(one.height, 30) << family;
        const Size two = Label::createWithSystemFont("中文", family, 30)->getContentSize();
        EXPECT_NEAR(two.width, 2 * one.width, 1.0f) << family;
    }
}

TEST_F(LabelTest, WrapsChineseAnywhereButAtPunctuationAndLatinAtSpaces)
{
    const float han = sizeOf("中", 24).width;
    const float word = sizeOf("abcd", 24).width;
    const float space = sizeOf("abcd abcd", 24).width - 2 * word;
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
    EXPECT_EQ(sizeOf("静夜思", 30, {400, 0}), Size(400, natural.height));
    EXPECT_NEAR(sizeOf("静夜思", 60).width, 2 * natural.width, 3);
}

// A text far longer than any label can show (an author name of 30,000
// characters) is cut at the side cap; a given box bounds the text as is.
TEST_F(LabelTest, TextBeyondTheSideCapIsCut)
{
    std::string longName;
    for (int i = 0; i < 30000; ++i) longName += "李";
    const float cap = Label::kMaxTextSide;
    const float lineHeight = sizeOf("李", 30).height;
    const struct {
        const char* what;
        std::string text;
        Size box;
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
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(0, 240);
    scene->addChild(label);
    host_.runScene(scene);
    ASSERT_TRUE(host_.shot(data_.path() + "long.png"));
    const auto image = Image::decodeFile(data_.path() + "long.png");
    ASSERT_TRUE(image);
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
    const Size missingFile = Label::createWithTTF("中文", "fonts/none.ttf", 30)->getContentSize();
    EXPECT_GT(missingFile.width, 40);
}

TEST_F(LabelTest, LabelsThatAreNeverDrawnAreNeverRasterized)
{
    Scene* scene = Scene::create();
    std::vector<Label*> labels;
    for (int i = 0; i < 100000; ++i) {
        Label* label = Label::createWithSystemFont("标签 " + std::to_string(i), "Arial", 20);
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
    EXPECT_EQ(label->rasterizationCount(), 0u);
    host_.shot(data_.path() + "a.png");
    host_.shot(data_.path() + "b.png");
    label->setString("你好");  // the same text
    label->setPosition(100, 100);
    host_.shot(data_.path() + "c.png");
    EXPECT_EQ(label->rasterizationCount(), 1u);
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

}  // namespace
}  // namespace lark::testing
