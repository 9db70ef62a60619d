/*
 * Checks an off-screen canvas: what drawing leaves in its pixels, and how those pixels reach a PNG
 * in the writable folder. A save passes through ordered stages: saveToFile accepts the request, a
 * flush fixes the pixels, and the next frame writes the file and runs the completion. The tests
 * step through these stages by hand and look at pixels, files, completions and the file_written
 * log entries in between. Changing which stage does what breaks the expectations placed between
 * flush and frame.
 */
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/ui/RenderTarget.h"
#include "tests/engine/ui/UiTest.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace lark::ui::test {
namespace {

// Reads one RGBA pixel with y counted from the bottom, as in scene coordinates, while the image
// stores its top row first. In an 800 x 480 image, (200, 100) is in row 480 - 1 - 100 = 379, which
// is pixel 379 * 800 + 200 = 303400 and byte 1213600. Both coordinates must lie inside the image,
// as nothing is checked here.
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
        // Most tests never put the canvas or the card into a scene, so the fixture holds its own
        // reference to each until TearDown releases it.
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
    // The same sprite is moved between two draws. Both places must turn blue, so each drawNode has
    // to use the position the card has at that call.
    card->setPosition(600, 400);
    canvas->drawNode(card);
    canvas->end();
    const Image drawn = canvas->readPixels();
    EXPECT_EQ(pixelAt(drawn, 200, 100), kBlue);
    EXPECT_EQ(pixelAt(drawn, 600, 400), kBlue);
    // The cards cover 150 to 250 and 550 to 650 in x, so this point lies between them and stays
    // transparent.
    EXPECT_EQ(pixelAt(drawn, 400, 240).a, 0);

    canvas->clear({0, 0, 0, 0});
    EXPECT_EQ(pixelAt(canvas->readPixels(), 200, 100), Color4B{});
    canvas->clear(kRed);
    EXPECT_EQ(pixelAt(canvas->readPixels(), 400, 240), kRed);
}

// The pixels are taken at the flush; the file and its completion come in
// the posted work of the next frame.
TEST_F(RenderTargetTest, SavedPngKeepsAlphaAndHoldsTheCanvasAsItWasAtTheFlush)
{
    canvas->drawNode(card);
    std::optional<std::string> completed;
    // A true result means only that the request was accepted; the check after it shows that no
    // file exists yet.
    ASSERT_TRUE(
        canvas->saveToFile("image_1700000000_42.png", [&](RenderTarget* target, const std::string& path, bool written) {
            EXPECT_EQ(target, canvas);
            EXPECT_TRUE(written);
            EXPECT_TRUE(std::filesystem::exists(path)) << "complete before the completion";
            completed = path;
        }));
    const std::string expected = writable() + "image_1700000000_42.png";
    EXPECT_FALSE(std::filesystem::exists(expected));

    // Fixes the content of the file. The card drawn next, at (500, 300), reaches the canvas too
    // late to be saved.
    canvas->flush();
    card->setPosition(500, 300);
    canvas->drawNode(card);
    EXPECT_FALSE(completed) << "completions run on the main thread, in a frame";
    host().frame();
    ASSERT_EQ(completed, expected);
    const auto image = Image::decodeFile(expected);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 800);
    EXPECT_EQ(image->height, 480);
    EXPECT_EQ(pixelAt(*image, 200, 100), kBlue);
    EXPECT_EQ(pixelAt(*image, 500, 300), Color4B{}) << "drawn after the flush, not in the file";
    EXPECT_EQ(pixelAt(*image, 650, 400), Color4B{}) << "untouched pixels stay transparent";
    const auto written = engine().log().entriesOf("file_written");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].get("path"), expected);

    // The request was used up by the first flush, so another flush and frame must not write the
    // file again.
    canvas->flush();
    host().frame();
    EXPECT_EQ(engine().log().entriesOf("file_written").size(), 1u) << "a save is done once";
}

// Only the part drawn on is read back at the flush: whatever was drawn,
// the file holds every pixel of the canvas as it was.
TEST_F(RenderTargetTest, TheFileHoldsTheWholeCanvasWhateverWasDrawnOnIt)
{
    struct Case {
        const char* what;
        Color4B background;
        std::function<void(Sprite&)> draw;
    };
    const auto none = [](Sprite&) {};
    const Case cases[] = {
        {"nothing on a transparent canvas", {}, none},
        {"nothing on a red canvas", kRed, none},
        {"cards cut by the corners",
         {0, 0, 0, 0},
         [&](Sprite& s) {
             // Each card is centred on a corner, so only a 50 x 50 quarter of it lies on the
             // canvas and the drawn area has to be cut at the edges.
             for (Vec2 at : {Vec2{0, 0}, Vec2{800, 480}, Vec2{0, 480}, Vec2{800, 0}}) {
                 s.setPosition(at);
                 canvas->drawNode(&s);
             }
         }},
        {"a card scaled and turned",
         {10, 20, 30, 40},
         [&](Sprite& s) {
             // The card becomes 37 x 170 and is then turned by 30 degrees, so its bounding box is
             // about 117 x 166 and its edges do not fall on whole pixels.
             s.setPosition(400, 240);
             s.setScale(0.37f, 1.7f);
             s.setRotation(30);
             canvas->drawNode(&s);
         }},
        {"a card with a child far from it",
         {},
         [&](Sprite& s) {
             // The child lies hundreds of points from its parent's own rectangle, so a drawn area
             // worked out from the parent alone would miss it.
             Sprite* child = Sprite::create("card.png");
             child->setPosition(500, 300);
             s.addChild(child);
             s.setPosition(60, 60);
             canvas->drawNode(&s);
             s.removeAllChildren();
         }},
        {"a card over the whole canvas", kRed,
         [&](Sprite& s) {
             s.setPosition(400, 240);
             // At 1000 x 1000 the card reaches past all four edges of the canvas.
             s.setScale(10);
             canvas->drawNode(&s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one canvas, so this also wipes what the previous case drew.
        canvas->clear(c.background);
        Sprite* sprite = Sprite::create("card.png");
        c.draw(*sprite);
        const std::string name = std::string(c.what) + ".png";
        canvas->saveToFile(name);
        canvas->flush();
        // Nothing is drawn between the flush and this read, so these pixels are the reference the
        // saved file must match.
        const Image shown = canvas->readPixels();
        host().frame();
        const auto saved = Image::decodeFile(writable() + name);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->width, shown.width);
        // Compares all 800 * 480 * 4 = 1536000 bytes, alpha included, not just a few sample
        // points.
        EXPECT_TRUE(saved->rgba == shown.rgba);
    }
}

TEST_F(RenderTargetTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    // A folder under the name: the finished file cannot take it.
    std::filesystem::create_directory(writable() + "taken.png");
    canvas->drawNode(card);
    // Starts empty so that a completion that never runs is told apart from one that reports false.
    std::optional<bool> written;
    ASSERT_TRUE(canvas->saveToFile("taken.png", [&](RenderTarget*, const std::string&, bool ok) { written = ok; }));
    canvas->flush();
    host().frame();
    EXPECT_EQ(written, false);
    EXPECT_TRUE(engine().log().entriesOf("file_written").empty());
    EXPECT_TRUE(std::filesystem::is_directory(writable() + "taken.png"));
    // The trailing dot in the prefix keeps the folder taken.png itself from matching; only names
    // that extend it count as leftovers.
    for (const auto& entry : std::filesystem::directory_iterator(writable()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("taken.png.")) << "no temporary left";
}

// The file is written even when its canvas is gone before the frame that
// would complete it; the completion is dropped with the canvas.
TEST_F(RenderTargetTest, ACanvasGoneBeforeItsFileIsWrittenMissesOnlyTheCompletion)
{
    // Unlike the fixture's canvas this one is not retained by the test, so taking it out of its
    // parent lets it go while its save is still pending.
    RenderTarget* shortLived = add(RenderTarget::create(800, 480));
    host().frame();
    shortLived->drawNode(card);
    bool completed = false;
    shortLived->saveToFile("orphan.png", [&](RenderTarget*, const std::string&, bool) { completed = true; });
    shortLived->flush();
    shortLived->removeFromParent();
    host().frame();
    EXPECT_FALSE(completed);
    const auto image = Image::decodeFile(writable() + "orphan.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(pixelAt(*image, 200, 100), kBlue);
    EXPECT_EQ(engine().log().entriesOf("file_written").size(), 1u);
}

TEST_F(RenderTargetTest, NamesThatLeaveTheWritableFolderAreRefused)
{
    bool completed = false;
    // Covers the empty name, the two dot names and both kinds of separator. Even sub/dir.png,
    // which would stay below the writable folder, is refused: a name must be a plain file name.
    for (const char* name : {"", ".", "..", "../escape.png", "sub/dir.png", "back\\slash.png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(canvas->saveToFile(name, [&](RenderTarget*, const std::string&, bool) { completed = true; }));
    }
    // Runs the remaining stages so that a request which was refused but still queued would show up
    // as a completion or a log entry.
    canvas->flush();
    host().frame();
    EXPECT_FALSE(completed);
    EXPECT_TRUE(engine().log().entriesOf("file_written").empty());
    // The writable path ends in a separator, so the first parent_path only strips that and the
    // second gives the folder above: /a/b/ becomes /a/b, then /a.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(writable()).parent_path().parent_path() / "escape.png"));
}

TEST_F(RenderTargetTest, ACanvasInTheSceneIsShownAndSavesWhenDrawn)
{
    add(canvas);
    // Centres the 800 x 480 canvas in the window, so that a canvas point and a screen point have
    // the same coordinates.
    canvas->setPosition(400, 240);
    canvas->drawNode(card);
    std::string completed;
    canvas->saveToFile("shown.png", [&](RenderTarget*, const std::string& path, bool) { completed = path; });
    const std::string shot = dataDir() + "scene.png";
    // There is no explicit flush here: drawing the scene has to flush the canvas, and the frame
    // after it delivers the completion.
    ASSERT_TRUE(host().shot(shot));
    host().frame();
    EXPECT_EQ(completed, writable() + "shown.png");
    EXPECT_TRUE(std::filesystem::exists(completed));
    const auto screen = Image::decodeFile(shot);
    ASSERT_TRUE(screen);
    EXPECT_EQ(pixelAt(*screen, 200, 100), kBlue) << "the canvas covers the window where it was drawn";
}

}  // namespace
}  // namespace lark::ui::test
