// The character animations read back: one frame per stroke of the character's
// stroke record, each adding the next stroke in red to the ones before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "tests/tools/assets/AssetLists.h"
#include "tests/tools/assets/MediaFiles.h"
#include "tools/assets/src/Content.h"

namespace fs = std::filesystem;
using namespace assettest;

namespace {

// How far (in pixels) antialiased edges of a stroke reach beyond its clearly red core.
constexpr int kEdge = 2;

using Mask = std::vector<bool>;

Mask classify(const Pixels& p, bool (*test)(int r, int g, int b))
{
    Mask mask(static_cast<std::size_t>(p.width) * p.height);
    for (std::size_t i = 0; i < mask.size(); ++i)
        mask[i] = p.rgba[i * 4 + 3] > 200 && test(p.rgba[i * 4], p.rgba[i * 4 + 1], p.rgba[i * 4 + 2]);
    return mask;
}

// The newest stroke's red: far redder than the ink, the radical's blue, the grey model and the grid.
Mask newestStroke(const Pixels& p)
{
    return classify(p, [](int r, int g, int b) { return r > 190 && g < 120 && b < 110; });
}

// Written strokes: darker than the grey model, the grid and the paper.
Mask written(const Pixels& p)
{
    return classify(p, [](int r, int g, int b) { return 0.299 * r + 0.587 * g + 0.114 * b < 128; });
}

Mask dilate(const Mask& mask, int width, int height, int radius)
{
    Mask out(mask.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!mask[y * width + x]) continue;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < width && ny < height) out[ny * width + nx] = true;
                }
        }
    return out;
}

bool changed(const Pixels& a, const Pixels& b, std::size_t pixel)
{
    for (int c = 0; c < 4; ++c)
        if (std::abs(a.rgba[pixel * 4 + c] - b.rgba[pixel * 4 + c]) > 8) return true;
    return false;
}

std::size_t count(const Mask& mask)
{
    return static_cast<std::size_t>(std::count(mask.begin(), mask.end(), true));
}

std::size_t outside(const Mask& mask, const Mask& region)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) n += mask[i] && !region[i];
    return n;
}

std::string frameName(int character, int frame)
{
    return "game301_" + std::to_string(character) + "_anim" + std::to_string(frame) + ".png";
}

// What goes wrong between frame k - 1 and frame k, or nothing.
std::string compareFrames(const Pixels& before, const Pixels& after)
{
    const int w = after.width, h = after.height;
    const Mask redBefore = newestStroke(before), redAfter = newestStroke(after);
    Mask red(redBefore.size());
    for (std::size_t i = 0; i < red.size(); ++i) red[i] = redBefore[i] || redAfter[i];
    const Mask near = dilate(red, w, h, kEdge);
    const Mask writtenBefore = written(before), writtenAfter = written(after);
    std::size_t stray = 0, erased = 0, newRed = 0;
    for (std::size_t i = 0; i < red.size(); ++i) {
        // Only the stroke that turns from red to ink and the new red stroke change.
        if (changed(before, after, i) && !near[i]) ++stray;
        if (writtenBefore[i] && !writtenAfter[i]) ++erased;
        if (redAfter[i] && !redBefore[i]) ++newRed;
    }
    if (stray > 0) return std::to_string(stray) + " pixels changed away from the newest strokes";
    // Antialiased edges may lighten a little where a red edge turns to ink.
    if (erased > count(writtenBefore) / 100) return std::to_string(erased) + " written pixels were wiped";
    if (newRed == 0) return "no new red stroke";
    return {};
}

}  // namespace

TEST(StrokeFrames, AddOneStrokeAFrameInTheRecordsOrder)
{
    const Plist strings = readPlist(assetPath("strings.plist"));
    const auto content = vsassets::Content::load(VERSOLARK_CONTENT_DIR);
    ASSERT_EQ(content.characters.size(), 98u);
    std::vector<std::string> problems;
    for (const auto& ch : content.characters) {
        // The card's stroke count, its frame count and the frames drawn all come from the record.
        const std::string n = std::to_string(ch.number);
        const int frames = std::atoi(strings.values.at("game301_anim_num_" + n).c_str());
        EXPECT_EQ(frames, ch.strokeCount()) << ch.glyph;
        EXPECT_EQ(strings.values.at("game301_bh_" + n), std::to_string(ch.strokeCount())) << ch.glyph;
        std::optional<Pixels> before;
        for (int k = 1; k <= frames; ++k) {
            const std::string name = frameName(ch.number, k);
            auto frame = readPngPixels(assetPath(name));
            if (!frame) {
                problems.push_back(name + " does not decode");
                break;
            }
            const Mask red = newestStroke(*frame), ink = written(*frame);
            // The first frame holds the first stroke alone, all of it red.
            if (k == 1 && (count(red) == 0 || outside(ink, dilate(red, frame->width, frame->height, kEdge)) > 0))
                problems.push_back(name + " is not the first stroke alone in red");
            if (before) {
                const std::string fault = compareFrames(*before, *frame);
                if (!fault.empty()) problems.push_back(name + ": " + fault);
            }
            before = std::move(frame);
        }
        EXPECT_FALSE(fs::exists(assetPath(frameName(ch.number, frames + 1)))) << ch.glyph << " has a frame too many";
    }
    std::string list;
    for (const auto& p : problems) list += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << list;
}
