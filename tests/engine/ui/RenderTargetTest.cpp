#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/ui/RenderTarget.h"
#include "tests/engine/ui/UiTest.h"

#include <filesystem>
#include <optional>

namespace lark::ui::test {
namespace {

Color4B pixelAt(const Image& image, int x, int yFromBottom)
{
    const std::uint8_t* px =
        &image.rgba[static_cast<std::size_t>(((image.height - 1 - yFromBottom) * image.width + x) * 4)];
    return {px[0], px[1], px[2], px[3]};
}

// A window-sized canvas with a 100 x 100 blue card drawn centred at (200, 100).
class RenderTargetTest : public UiTest {
protected:
    void SetUp() override
    {
        canvas = RenderTarget::create(800, 480);
        ASSERT_NE(canvas, nullptr);
        canvas->retain();
        card = Sprite::create("card.png");
        card->retain();
        card->setPosition(200, 100);
    }
    void TearDown() override
    {
        card->release();
        canvas->release();
    }

    std::string writable() { return engine().files().getWritablePath(); }

    RenderTarget* canvas = nullptr;
    Sprite* card = nullptr;
};

TEST_F(RenderTargetTest, StartsTransparentAndKeepsWhatIsDrawn)
{
    Image empty = canvas->readPixels();
    ASSERT_EQ(empty.width, 800);
    ASSERT_EQ(empty.height, 480);
    EXPECT_EQ(pixelAt(empty, 200, 100), Color4B{});

    canvas->begin();
    canvas->drawNode(card);
    card->setPosition(600, 400);
    canvas->drawNode(card);
    canvas->end();
    const Image drawn = canvas->readPixels();
    EXPECT_EQ(pixelAt(drawn, 200, 100), kBlue);
    EXPECT_EQ(pixelAt(drawn, 600, 400), kBlue);
    EXPECT_EQ(pixelAt(drawn, 400, 240).a, 0);

    canvas->clear({0, 0, 0, 0});
    EXPECT_EQ(pixelAt(canvas->readPixels(), 200, 100), Color4B{});
    canvas->clear(kRed);
    EXPECT_EQ(pixelAt(canvas->readPixels(), 400, 240), kRed);
}

TEST_F(RenderTargetTest, SavedPngKeepsAlphaAndIsWrittenAtTheFlush)
{
    canvas->drawNode(card);
    std::optional<std::string> completed;
    ASSERT_TRUE(canvas->saveToFile("image_1700000000_42.png", [&](RenderTarget* target, const std::string& path) {
        EXPECT_EQ(target, canvas);
        completed = path;
    }));
    const std::string expected = writable() + "image_1700000000_42.png";
    EXPECT_FALSE(std::filesystem::exists(expected));
    EXPECT_FALSE(completed);

    canvas->flush();
    ASSERT_EQ(completed, expected);
    const auto image = Image::decodeFile(expected);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 800);
    EXPECT_EQ(image->height, 480);
    EXPECT_EQ(pixelAt(*image, 200, 100), kBlue);
    EXPECT_EQ(pixelAt(*image, 500, 300), Color4B{}) << "untouched pixels stay transparent";
    const auto written = engine().log().entriesOf("file_written");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].get("path"), expected);

    canvas->flush();
    EXPECT_EQ(engine().log().entriesOf("file_written").size(), 1u) << "a save is done once";
}

TEST_F(RenderTargetTest, NamesThatLeaveTheWritableFolderAreRefused)
{
    bool completed = false;
    for (const char* name : {"", ".", "..", "../escape.png", "sub/dir.png", "back\\slash.png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(canvas->saveToFile(name, [&](RenderTarget*, const std::string&) { completed = true; }));
    }
    canvas->flush();
    EXPECT_FALSE(completed);
    EXPECT_TRUE(engine().log().entriesOf("file_written").empty());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(writable()).parent_path().parent_path() / "escape.png"));
}

TEST_F(RenderTargetTest, ACanvasInTheSceneIsShownAndSavesWhenDrawn)
{
    add(canvas);
    canvas->setPosition(400, 240);
    canvas->drawNode(card);
    std::string completed;
    canvas->saveToFile("shown.png", [&](RenderTarget*, const std::string& path) { completed = path; });
    const std::string shot = dataDir() + "scene.png";
    ASSERT_TRUE(host().shot(shot));
    EXPECT_EQ(completed, writable() + "shown.png");
    EXPECT_TRUE(std::filesystem::exists(completed));
    const auto screen = Image::decodeFile(shot);
    ASSERT_TRUE(screen);
    EXPECT_EQ(pixelAt(*screen, 200, 100), kBlue) << "the canvas covers the window where it was drawn";
}

}  // namespace
}  // namespace lark::ui::test
