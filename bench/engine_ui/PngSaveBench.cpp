// Saving a 1920 x 1080 drawing canvas as PNG: the render target's settings
// (zlib level 1, no row filters) against libpng's defaults (level 6,
// adaptive filters) and level 1 with adaptive filters, on a finger drawing
// (mostly transparent, black strokes) and on a smooth full-window picture;
// then the render target's save of a drawing, as the main thread pays it
// and as a whole until its completion. The `bytes` counter is the file size.
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Files.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/WorkTracker.h"
#include "engine/ui/RenderTarget.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

void paint(lark::Image& image, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    std::uint8_t* px = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
    px[0] = r;
    px[1] = g;
    px[2] = b;
    px[3] = 255;
}

// Six wavy strokes 12 pixels thick, as a child writes a character.
lark::Image drawing()
{
    lark::Image image{kWidth, kHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth * kHeight * 4))};
    for (int stroke = 0; stroke < 6; ++stroke) {
        for (int x = 900; x < 1700; ++x) {
            const int y = 200 + stroke * 120 + static_cast<int>(40 * std::sin(x / (60.0 + 10 * stroke)));
            for (int dy = -6; dy < 6; ++dy) {
                for (int dx = -6; dx < 6; ++dx) paint(image, x + dx, y + dy, 0, 0, 0);
            }
        }
    }
    return image;
}

lark::Image picture()
{
    lark::Image image{kWidth, kHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth * kHeight * 4))};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            paint(image, x, y, static_cast<std::uint8_t>(x * 255 / kWidth),
                  static_cast<std::uint8_t>(y * 255 / kHeight), static_cast<std::uint8_t>((x + y) % 256));
        }
    }
    return image;
}

const lark::Image& content(int which)
{
    static const lark::Image images[] = {drawing(), picture()};
    return images[which];
}

// Straight libpng; a negative level or filter set leaves libpng's default.
bool savePngWith(const lark::Image& image, const std::string& path, int level, int filters)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    if (level >= 0) png_set_compression_level(png, level);
    if (filters >= 0) png_set_filter(png, 0, filters);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

std::string scratchFile()
{
    return (std::filesystem::temp_directory_path() / "lark-png-bench.png").string();
}

void setLabels(benchmark::State& state, const std::string& path)
{
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.SetLabel(state.range(0) == 0 ? "drawing" : "picture");
    std::filesystem::remove(path);
}

void BM_SavePngChosen(benchmark::State& state)
{
    const lark::Image& image = content(static_cast<int>(state.range(0)));
    const std::string path = scratchFile();
    for (auto _ : state) {
        if (!image.savePng(path, lark::ui::RenderTarget::kPngCompressionLevel)) state.SkipWithError("save failed");
    }
    setLabels(state, path);
}
BENCHMARK(BM_SavePngChosen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SavePngLibpngDefaults(benchmark::State& state)
{
    const lark::Image& image = content(static_cast<int>(state.range(0)));
    const std::string path = scratchFile();
    for (auto _ : state) {
        if (!savePngWith(image, path, -1, -1)) state.SkipWithError("save failed");
    }
    setLabels(state, path);
}
BENCHMARK(BM_SavePngLibpngDefaults)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The fast level with libpng's adaptive filters, for the size it buys back.
void BM_SavePngFastFiltered(benchmark::State& state)
{
    const lark::Image& image = content(static_cast<int>(state.range(0)));
    const std::string path = scratchFile();
    for (auto _ : state) {
        if (!savePngWith(image, path, 1, -1)) state.SkipWithError("save failed");
    }
    setLabels(state, path);
}
BENCHMARK(BM_SavePngFastFiltered)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A window-sized canvas with brush dots drawn along six strokes, as a
// screen saves it.
class StrokedCanvas {
public:
    StrokedCanvas() : host(options())
    {
        canvas = lark::ui::RenderTarget::create(kWidth, kHeight);
        canvas->retain();
        lark::Sprite* brush = lark::Sprite::create("dot.png");
        canvas->begin();
        for (int stroke = 0; stroke < 6; ++stroke) {
            for (int x = 900; x < 1700; ++x) {
                brush->setPosition(x, 200 + stroke * 120 + static_cast<float>(40 * std::sin(x / (60.0 + 10 * stroke))));
                canvas->drawNode(brush);
            }
        }
        canvas->end();
    }
    ~StrokedCanvas()
    {
        canvas->release();
        host.frame();
        std::filesystem::remove_all(root());
    }
    void save()
    {
        canvas->saveToFile("bench.png",
                           [this](lark::ui::RenderTarget*, const std::string& path, bool) { written = path; });
        canvas->flush();
    }
    lark::WorkTracker& work() { return host.engine().work(); }
    double bytes() const { return static_cast<double>(std::filesystem::file_size(written)); }

private:
    static std::string root() { return (std::filesystem::temp_directory_path() / "lark-canvas-bench").string(); }
    static lark::HostOptions options()
    {
        std::filesystem::create_directories(root() + "/assets");
        lark::Image dot{12, 12, std::vector<std::uint8_t>(12 * 12 * 4)};
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) paint(dot, x, y, 0, 0, 0);
        }
        dot.savePng(root() + "/assets/dot.png");
        lark::HostOptions options;
        options.size = {kWidth, kHeight};
        options.assetsDir = root() + "/assets/";
        options.dataDir = root() + "/data/";
        return options;
    }

    lark::HeadlessHost host;
    lark::ui::RenderTarget* canvas = nullptr;
    std::string written;
};

// What the main thread pays: saveToFile and flush (the read back and the
// worker started), then, once the worker is done, the posted completion.
void BM_RenderTargetSaveMainThread(benchmark::State& state)
{
    StrokedCanvas canvas;
    for (auto _ : state) {
        canvas.save();
        state.PauseTiming();
        canvas.work().waitIdle();
        state.ResumeTiming();
        canvas.work().runPosted();
    }
    state.counters["bytes"] = canvas.bytes();
}
BENCHMARK(BM_RenderTargetSaveMainThread)->Unit(benchmark::kMillisecond);

// The whole save until its completion has run: read back, encode, write,
// sync, rename, complete.
void BM_RenderTargetSaveRoundTrip(benchmark::State& state)
{
    StrokedCanvas canvas;
    for (auto _ : state) {
        canvas.save();
        canvas.work().waitIdle();
        canvas.work().runPosted();
    }
    state.counters["bytes"] = canvas.bytes();
}
BENCHMARK(BM_RenderTargetSaveRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
