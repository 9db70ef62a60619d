/*
 * Checks the SDL renderer by drawing on software targets and reading the pixels back, without a
 * window. The tests go from plain fills, clips and off-screen surfaces to textures that are cut,
 * scaled, turned, tinted or changed between draws. Each draws over a known background, so a pixel
 * that was missed keeps that colour. Frames start with beginFrame, and readOutput can be called
 * with or without endFrame before it. Coordinates have their origin at the bottom left.
 */
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/testing/AppHarness.h"
#include "tests/engine/render/TestImages.h"

#include <gtest/gtest.h>

namespace lark::testing {
namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// Moves without scaling or turning: the first four numbers are the identity, the last two the
// offset.
AffineTransform at(float x, float y)
{
    return {1, 0, 0, 1, x, y};
}

// Creates a host so that textures can be made, but draws with a separate 200 x 100 renderer. The
// members are built in this order and destroyed in reverse, so the renderer goes before the host
// and the host before its folder.
class SdlRendererTest : public ::testing::Test {
protected:
    TempDir dir_;
    HeadlessHost host_{HostOptions{{16, 16}, dir_.path(), dir_.path()}};  // the engine textures live in
    std::unique_ptr<SdlRenderer> renderer_ = SdlRenderer::createSoftware(200, 100);
};

TEST_F(SdlRendererTest, FillsInWindowCoordinatesWithTheOriginBottomLeft)
{
    renderer_->beginFrame(kBlack);
    // Covers x 5 to 15 and y 0 to 20; the probes lie just inside and just outside. With the origin
    // at the top, (6, 1) would be black.
    renderer_->fillRect({10, 20}, at(5, 0), kRed);
    renderer_->endFrame();
    const Image out = renderer_->readOutput();
    ASSERT_EQ(out.width, 200);
    ASSERT_EQ(out.height, 100);
    EXPECT_EQ(pixelAt(out, 6, 1), kRed);
    EXPECT_EQ(pixelAt(out, 14, 19), kRed);
    EXPECT_EQ(pixelAt(out, 6, 21), kBlack);
    EXPECT_EQ(pixelAt(out, 16, 1), kBlack);
}

TEST_F(SdlRendererTest, NestedClipsIntersectAndPopRestores)
{
    renderer_->beginFrame(kBlack);
    renderer_->pushClip(Rect(0, 0, 100, 100));
    renderer_->pushClip(Rect(50, 0, 100, 50));  // together: x 50..100, y 0..50
    renderer_->fillRect({200, 100}, at(0, 0), kRed);
    renderer_->popClip();
    renderer_->popClip();
    // If an empty clip were taken for no clip, this fill would turn every probe green, the red
    // ones included.
    renderer_->pushClip(Rect(190, 90, 0, 0));  // empty: nothing at all
    renderer_->fillRect({200, 100}, at(0, 0), kGreen);
    renderer_->popClip();
    const Image out = renderer_->readOutput();
    struct Probe {
        int x, y;
        Color4B color;
    } probes[] = {{60, 10, kRed},   {99, 49, kRed},    {40, 10, kBlack},
                  {60, 60, kBlack}, {120, 10, kBlack}, {195, 95, kBlack}};
    for (const Probe& p : probes) EXPECT_EQ(pixelAt(out, p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST_F(SdlRendererTest, SurfacesAreDrawnIntoReadBackAndDrawnAsTextures)
{
    auto surface = renderer_->createSurface(40, 20);
    ASSERT_EQ(surface->readPixels().rgba, std::vector<std::uint8_t>(40 * 20 * 4, 0));  // starts transparent
    renderer_->pushSurface(*surface);
    renderer_->fillRect({10, 10}, at(0, 0), kGreen);  // the surface's bottom left corner
    // Sends drawing back to the renderer's own output; each pushSurface needs its popSurface.
    renderer_->popSurface();
    const Image pixels = surface->readPixels();
    EXPECT_EQ(pixelAt(pixels, 2, 2), kGreen);
    EXPECT_EQ(pixelAt(pixels, 30, 15).a, 0);

    renderer_->beginFrame(kBlack);
    // The green corner of 10 x 10 doubles to x 100 to 120 and y 50 to 70, so (118, 68) is inside
    // and (125, 55) is not. There the surface is transparent and the black background shows.
    renderer_->drawSurface(*surface, {80, 40}, at(100, 50), {255, 255, 255, 255});  // twice its size
    const Image out = renderer_->readOutput();
    EXPECT_EQ(pixelAt(out, 105, 55), kGreen);
    EXPECT_EQ(pixelAt(out, 118, 68), kGreen);
    EXPECT_EQ(pixelAt(out, 125, 55), kBlack);
}

TEST_F(SdlRendererTest, TexturesFollowTheirPixelsAndSourceRectangles)
{
    Image image = solidImage(4, 2, kRed);
    for (int x = 2; x < 4; ++x)
        for (int y = 0; y < 2; ++y) image.rgba[(y * 4 + x) * 4 + 0] = 0, image.rgba[(y * 4 + x) * 4 + 2] = 255;
    Texture* texture = Texture::create(image);  // left half red, right half blue; freed by the frame's pool
    renderer_->beginFrame(kBlack);
    // Takes only the right half as its source, so no red may appear.
    renderer_->drawTexture(*texture, Rect(2, 0, 2, 2), {20, 20}, at(0, 0), {255, 255, 255, 255});
    EXPECT_EQ(pixelAt(renderer_->readOutput(), 10, 10), (Color4B{0, 0, 255, 255}));
    // The texture has already been drawn by this renderer, so the next draw must show the new
    // pixels and not anything kept from the first one, even within the same frame.
    texture->replaceImage(solidImage(4, 2, kGreen));
    renderer_->drawTexture(*texture, Rect(0, 0, 4, 2), {20, 20}, at(50, 0), {255, 255, 255, 255});
    EXPECT_EQ(pixelAt(renderer_->readOutput(), 60, 10), kGreen);
}

// Two halves, red and blue, of a picture the size of a design background.
Image halves(int w, int h)
{
    Image image = solidImage(w, h, kRed);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x) {
            image.rgba[(y * w + x) * 4] = 0;
            image.rgba[(y * w + x) * 4 + 2] = 255;
        }
    return image;
}

TEST_F(SdlRendererTest, LargeScaledAndTurnedQuadsKeepTheirPicture)
{
    auto big = SdlRenderer::createSoftware(1280, 720);
    Texture* texture = Texture::create(halves(800, 480));
    // Stretches 800 x 480 to exactly 1280 x 720, so the colours meet at x = 640. The probes at 630
    // and 650 keep clear of the blended seam.
    const AffineTransform scaled{1.6f, 0, 0, 1.5f, 0, 0};
    // Over 800 px the tilt moves an edge by only 0.08 px, so the same probes and colours hold for
    // both transforms.
    const AffineTransform turned{1.6f, 0.0001f, -0.0001f, 1.5f, 0, 0};  // a hair off axis: the triangle path
    for (const AffineTransform& t : {scaled, turned}) {
        big->beginFrame(kBlack);
        big->drawTexture(*texture, Rect(0, 0, 800, 480), {800, 480}, t, {255, 255, 255, 255});
        const Image out = big->readOutput();
        struct Probe {
            int x, y;
            Color4B color;
        } probes[] = {{5, 5, kRed},     {5, 714, kRed},     {630, 360, kRed},   {650, 360, kBlue},
                      {1274, 5, kBlue}, {1274, 714, kBlue}, {1200, 650, kBlue}, {100, 650, kRed}};
        // Printing b tells which of the two transforms failed.
        for (const Probe& p : probes) EXPECT_EQ(pixelAt(out, p.x, p.y), p.color) << p.x << "," << p.y << " b=" << t.b;
    }
}

TEST_F(SdlRendererTest, AdjacentScaledPiecesLeaveNoGap)
{
    auto out = SdlRenderer::createSoftware(400, 100);
    Texture* texture = Texture::create(solidImage(10, 10, kGreen));
    // Red shows through wherever two green pieces fail to meet.
    out->beginFrame(kRed);
    const float scale = 1.37f;  // pieces 13.7 px wide, edges between pixels
    // The pieces start at 3.3, 17.0, 30.7 and so on, and the last one ends at 345.8. The columns
    // checked, 5 to 339, stay inside the row and cross nearly every seam.
    for (int i = 0; i < 25; ++i)
        out->drawTexture(*texture, Rect(0, 0, 10, 10), {10, 10}, {scale, 0, 0, scale, 3.3f + 13.7f * i, 2.2f},
                         {255, 255, 255, 255});
    const Image pixels = out->readOutput();
    for (int x = 5; x < 340; ++x) EXPECT_EQ(pixelAt(pixels, x, 8), kGreen) << x;
}

// A small picture with translucent and opaque pixels in a pattern, so
// that any change in how it is scaled or blended shows.
Image pattern(int w, int h)
{
    Image image = solidImage(w, h, kRed);
    for (int i = 0; i < w * h; ++i) {
        // Red stays 255 and blue 0, while green and alpha jump from pixel to pixel: pixel 1 has
        // green 37 and alpha 53, pixel 3 has green 111 and is opaque, as every third one is.
        image.rgba[i * 4 + 1] = static_cast<std::uint8_t>(i * 37 % 256);
        image.rgba[i * 4 + 3] = static_cast<std::uint8_t>(i % 3 == 0 ? 255 : i * 53 % 256);
    }
    return image;
}

TEST_F(SdlRendererTest, ScaledArtIsTheSameInEveryFrameAndFollowsNewPixels)
{
    Texture* art = Texture::create(pattern(7, 5));
    Texture* opaque = Texture::create(halves(6, 4));
    // Draws the same three pieces each time: a whole translucent picture that the clip cuts at its
    // lower left, a tinted and faded part of it, and an opaque picture stretched unevenly.
    const auto frame = [&] {
        renderer_->beginFrame(kBlue);
        renderer_->pushClip(Rect(4, 3, 150, 60));
        renderer_->drawTexture(*art, Rect(0, 0, 7, 5), {7, 5}, {3.3f, 0, 0, 3.4f, 1, 1}, {255, 255, 255, 255});
        renderer_->drawTexture(*art, Rect(1, 1, 4, 3), {4, 3}, {5, 0, 0, 5, 40, 2}, {255, 200, 100, 180});
        renderer_->drawTexture(*opaque, Rect(0, 0, 6, 4), {6, 4}, {9.5f, 0, 0, 7.25f, 70, 8}, {255, 255, 255, 255});
        renderer_->popClip();
        renderer_->endFrame();
        return renderer_->readOutput();
    };
    const Image first = frame();
    // Compares whole frames byte for byte, so a later frame that reuses earlier work must match
    // the first exactly. The frame() call is the second frame when again is 0, hence the + 2.
    for (int again = 0; again < 3; ++again) EXPECT_EQ(frame().rgba, first.rgba) << "frame " << again + 2;
    // The opaque picture covers x 70 to 127 from y = 8 up, and its red half ends at 98.5.
    EXPECT_EQ(pixelAt(first, 75, 12), kRed);
    EXPECT_EQ(pixelAt(first, 2, 2), kBlue);  // outside the clip
    opaque->replaceImage(solidImage(6, 4, kGreen));
    // The place that was red must now be green, though the earlier frames drew this texture at the
    // same scale.
    EXPECT_EQ(pixelAt(frame(), 75, 12), kGreen);
}

TEST_F(SdlRendererTest, OpaquePicturesStillFadeAndTranslucentOnesStillBlend)
{
    // Half strength may come from the draw's opacity or from the pixel's own alpha; both must give
    // 255 * 128 / 255 = 128 over black. An opaque picture must therefore still be blended when it
    // is drawn faded.
    struct Case {
        Color4B pixel;
        std::uint8_t opacity;
        Color4B expected;  // over black, within one step of rounding
    } cases[] = {
        {kRed, 255, kRed},
        {kRed, 128, {128, 0, 0, 255}},
        {{255, 0, 0, 128}, 255, {128, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        Texture* texture = Texture::create(solidImage(4, 4, c.pixel));
        // Covers both the unscaled and the scaled draw. The picture spans 10 to 14 or 10 to 20, so
        // (11, 11) lies inside it either way.
        for (const float scale : {1.0f, 2.5f}) {
            renderer_->beginFrame(kBlack);
            renderer_->drawTexture(*texture, Rect(0, 0, 4, 4), {4, 4}, {scale, 0, 0, scale, 10, 10},
                                   {255, 255, 255, c.opacity});
            const Color4B got = pixelAt(renderer_->readOutput(), 11, 11);
            EXPECT_NEAR(got.r, c.expected.r, 1) << int(c.opacity) << " x" << scale;
            EXPECT_EQ(got.g, 0);
        }
    }
}

}  // namespace
}  // namespace lark::testing
