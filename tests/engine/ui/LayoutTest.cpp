#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/UiTest.h"

namespace lark::ui::test {
namespace {

class LayoutTest : public UiTest {
protected:
    // Pixel of a fresh shot of the window, y from the bottom.
    Color4B shotPixel(int x, int yFromBottom)
    {
        const std::string path = dataDir() + "layout.png";
        EXPECT_TRUE(host().shot(path));
        const auto image = Image::decodeFile(path);
        if (!image) return {};
        const std::uint8_t* px =
            &image->rgba[static_cast<std::size_t>(((image->height - 1 - yFromBottom) * image->width + x) * 4)];
        return {px[0], px[1], px[2], px[3]};
    }
};

// A 200 x 100 container at (100, 100) with a 100 x 100 card sticking out of
// its right edge (card centred at (200, 50) in the container: window x 250..350).
TEST_F(LayoutTest, DrawsItsBackgroundAndClipsChildrenWhenAsked)
{
    Layout* layout = add(Layout::create());
    layout->setContentSize({200, 100});
    layout->setPosition(100, 100);
    layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor({0, 255, 0});
    Sprite* card = Sprite::create("card.png");
    card->setPosition(200, 50);
    layout->addChild(card);

    struct Case {
        bool clipping;
        Color4B outside;  // at (330, 150), beyond the container's right edge
    };
    for (const Case c : {Case{false, kBlue}, Case{true, {0, 0, 0, 255}}}) {
        SCOPED_TRACE(c.clipping ? "clipping" : "not clipping");
        layout->setClippingEnabled(c.clipping);
        EXPECT_EQ(shotPixel(150, 150), kGreen);
        EXPECT_EQ(shotPixel(280, 150), kBlue) << "inside, the child covers the background";
        EXPECT_EQ(shotPixel(330, 150), c.outside);
    }
}

TEST_F(LayoutTest, StretchesItsBackgroundImageOverItsSize)
{
    Layout* layout = add(Layout::create());
    layout->setContentSize({300, 200});
    layout->setPosition(100, 100);
    layout->setBackGroundImage("card.png");
    EXPECT_EQ(layout->getBackGroundImage(), "card.png");
    EXPECT_EQ(shotPixel(390, 290), kBlue);
    EXPECT_EQ(shotPixel(410, 310), (Color4B{0, 0, 0, 255}));
    EXPECT_FALSE(layout->isTouchEnabled()) << "a container takes no touches";
}

}  // namespace
}  // namespace lark::ui::test
