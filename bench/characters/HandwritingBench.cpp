// Handwriting on the headless host with the sample assets: a fast stroke
// of the brush (a finger crossing the writing area in 0.1 s, four moves of
// a couple of hundred dots each), saving a drawing with its picture, and
// the character drawing records with 1,000 and 100,000 saved drawings:
// opening (the screen built and its first frame, then until every drawing
// in view is shown), the heap it holds, an idle frame, one frame of a drag
// along it, a frame drawn in the software renderer (headless, and in a
// window), and the heap while the gallery is scrolled through.
#include "app/ModuleRegistry.h"
#include "characters/CharacterHandwriting.h"
#include "characters/GameSence301Record.h"
#include "characters/GameSence301Write.h"
#include "data/SqliteManager.h"
#include "engine/backends/sdl/DesktopHost.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/testing/AppHarness.h"
#include "engine/testing/TempDir.h"
#include "handwriting/RecordTile.h"

#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/core/WorkTracker.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RenderTarget.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr lark::Size kSizes[] = {{1280, 720}, {1920, 1080}};

double heapMiB()
{
    return static_cast<double>(mallinfo2().uordblks) / (1024 * 1024);
}

// Resident memory of the process.
double residentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

std::unique_ptr<lark::testing::AppHarness> practiceScreen(lark::Size size)
{
    auto harness = std::make_unique<lark::testing::AppHarness>(VERSOLARK_ASSETS_DIR, size);
    harness->start([] {
        // As the loading screen leaves them: the effects known.
        for (const char* effect : {"ef_btn.mp3", "ef_right.mp3"}) lark::Engine::current().audio().preloadEffect(effect);
        return GameSence301Write::createScene(5);
    });
    harness->frames(2);
    return harness;
}

// Four moves across the writing area (75 % ± 21 % of the width), as the
// frames of a 0.1 s stroke deliver them.
void fastStroke(lark::testing::AppHarness& harness, float y)
{
    lark::EventDispatcher& events = harness.engine().events();
    const lark::Vec2 from = harness.host().percentPoint(55, y), to = harness.host().percentPoint(95, y);
    events.touchBegan(0, from);
    for (int move = 1; move <= 4; ++move) events.touchMoved(0, from + (to - from) * (move / 4.0f));
    events.touchEnded(0, to);
}

void BM_BrushFastStroke(benchmark::State& state)
{
    const lark::Size size = kSizes[state.range(0)];
    auto harness = practiceScreen(size);
    float y = 10;
    for (auto _ : state) {
        fastStroke(*harness, y);
        y = y < 70 ? y + 3 : 10;
    }
    state.counters["dots_per_move"] = std::floor(size.width * 0.40f / 4);
    state.SetLabel(std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)));
}
BENCHMARK(BM_BrushFastStroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The save on the main thread: the press (the canvas read back, the PNG
// handed to a worker) and the frame that brings the written file back (the
// picture built, the jump started). The wait for the worker is not timed;
// `press_ms`, `completion_frame_ms` and `worker_ms` (press to file written)
// are the means of the parts.
void BM_SaveDrawing(benchmark::State& state)
{
    const lark::Size size = kSizes[state.range(0)];
    double pressMs = 0, frameMs = 0, workerMs = 0;
    const auto since = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = practiceScreen(size);
        for (float y : {15.0f, 30.0f, 45.0f, 60.0f}) fastStroke(*harness, y);
        lark::EventDispatcher& events = harness->engine().events();
        const lark::Vec2 save = harness->host().percentPoint(48.5f, 25);
        events.touchBegan(0, save);
        state.ResumeTiming();
        const Clock::time_point pressed = Clock::now();
        events.touchEnded(0, save);
        pressMs += since(pressed);
        state.PauseTiming();
        harness->engine().work().waitIdle();
        workerMs += since(pressed);
        state.ResumeTiming();
        const Clock::time_point frame = Clock::now();
        harness->frames(1);
        frameMs += since(frame);
        state.PauseTiming();
        if (!harness->find<lark::ui::RenderTarget>() || harness->eventValues("file_written", "path").size() != 1)
            state.SkipWithError("the drawing was not saved");
        harness.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["press_ms"] = pressMs / runs;
    state.counters["completion_frame_ms"] = frameMs / runs;
    state.counters["worker_ms"] = workerMs / runs;
    state.SetLabel(std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)));
}
BENCHMARK(BM_SaveDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// A drawing of the window size as the practice screen saves it: four
// strokes, then save. Made once per size; the path of the saved PNG.
std::string drawingSavedByTheApp(lark::Size size)
{
    static lark::testing::TempDir kept;
    const std::string path = kept.path() + std::to_string(static_cast<int>(size.width)) + ".png";
    if (fs::exists(path)) return path;
    auto harness = practiceScreen(size);
    for (float y : {15.0f, 30.0f, 45.0f, 60.0f}) fastStroke(*harness, y);
    lark::EventDispatcher& events = harness->engine().events();
    const lark::Vec2 save = harness->host().percentPoint(48.5f, 25);
    events.touchBegan(0, save);
    events.touchEnded(0, save);
    harness->engine().work().waitIdle();
    harness->frames(1);
    const std::vector<std::string> written = harness->eventValues("file_written", "path");
    if (written.size() == 1) fs::copy_file(written.front(), path);
    return path;
}

// A writable folder with `count` saved drawings (hard links of one drawing
// the practice screen saved at the window size, or of one with strokes in
// the writing area `side` pixels square), and their records.
class Gallery {
public:
    Gallery(lark::Size size, int count, int side = 0) : harness(VERSOLARK_ASSETS_DIR, size)
    {
        const lark::Size drawing = side > 0 ? lark::Size(static_cast<float>(side), static_cast<float>(side)) : size;
        const std::string saved = side > 0 ? std::string() : drawingSavedByTheApp(size);
        harness.start([drawing, count, saved] {
            writeDrawings(lark::Engine::current().files().getWritablePath(), drawing, count, saved);
            return lark::Scene::create();
        });
        harness.frames(1);
    }

    void open()
    {
        harness.engine().director().replaceScene(GameSence301Record::createScene(1));
        harness.frames(10);
    }

    lark::testing::AppHarness harness;

private:
    // `saved`: a drawing to list, or "" for strokes drawn here at `size`.
    static void writeDrawings(const std::string& dir, lark::Size size, int count, const std::string& saved)
    {
        std::string first = dir + "image_1700000000_1.png";
        if (!saved.empty()) {
            fs::copy_file(saved, first);
        } else {
            const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
            lark::Image drawing{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
            for (int stroke = 0; stroke < 4; ++stroke) {
                const int y = h * 6 / 10 + (stroke - 2) * h / 12;
                for (int x = w * 63 / 100; x < w * 87 / 100; ++x)
                    for (int dy = -5; dy <= 5; ++dy)
                        drawing.rgba[(static_cast<std::size_t>(y + dy) * w + x) * 4 + 3] = 255;
            }
            drawing.savePng(first);
        }
        SqliteManager db(module_registry::drawingTables(), dir);
        db.openOrCreateSqliteDatebase();
        db.createTable(kCharacterHandwriting.drawings);
        db.searchData("begin");
        for (int i = 1; i <= count; ++i) {
            const std::string path = dir + "image_1700000000_" + std::to_string(i) + ".png";
            // A file takes some 65,000 links at most: a fresh copy now and then.
            if (i > 1 && i % 60000 == 1) {
                fs::copy_file(first, path);
                first = path;
            } else if (i > 1) {
                fs::create_hard_link(first, path);
            }
            db.insertDrawing(kCharacterHandwriting.drawings, 0, (i - 1) % 98 + 1, "写字记录-> 2024-5-3 9:05", path);
        }
        db.searchData("commit");
        db.closeDataBase();
    }
};

bool drawingsInViewShown(lark::testing::AppHarness& harness)
{
    auto* list = harness.find<lark::ui::ListView>();
    if (!list) return false;
    const lark::Size view = list->getViewSize();
    const lark::Rect shown = list->nodeToWorldTransform().apply(lark::Rect(0, 0, view.width, view.height));
    for (RecordTile* tile : harness.findAll<RecordTile>())
        if (tile->isVisible() && !tile->isGap() && tile->windowBox().intersects(shown) && !tile->holdsDrawing())
            return false;
    return true;
}

// Arguments: the window size and the drawings; `side`: the drawings' side in pixels.
std::string galleryLabel(const benchmark::State& state, std::int64_t side = 0)
{
    const lark::Size size = kSizes[state.range(0)];
    const std::string drawings =
        side > 0 ? " drawings of " + std::to_string(side) + "x" + std::to_string(side) : " drawings";
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)) + ", " +
           std::to_string(state.range(1)) + drawings;
}

// Opening the gallery: the screen built and its first frame, then until
// every drawing in view is shown, and the heap the open screen holds.
void BM_GalleryOpen(benchmark::State& state)
{
    Gallery gallery(kSizes[state.range(0)], static_cast<int>(state.range(1)));
    lark::testing::AppHarness& harness = gallery.harness;
    double firstFrameMs = 0, allShownMs = 0, heap = 0;
    int frames = 0;
    for (auto _ : state) {
        const double before = heapMiB();
        const Clock::time_point start = Clock::now();
        harness.engine().director().replaceScene(GameSence301Record::createScene(1));
        harness.frames(1);
        firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        for (frames = 1; !drawingsInViewShown(harness) && frames < 60; ++frames) harness.frames(1);
        allShownMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        heap = heapMiB() - before;
        state.PauseTiming();
        harness.engine().director().replaceScene(lark::Scene::create());
        harness.frames(2);
        state.ResumeTiming();
    }
    state.counters["first_frame_ms"] = firstFrameMs;
    state.counters["all_in_view_ms"] = allShownMs;
    state.counters["frames_to_all_in_view"] = frames;
    state.counters["heap_MiB"] = heap;
    state.counters["resident_MiB"] = residentMiB();
    state.SetLabel(galleryLabel(state));
}
BENCHMARK(BM_GalleryOpen)
    ->Args({0, 1000})
    ->Args({1, 1000})
    ->Args({0, 100000})
    ->Args({1, 100000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A frame of the open gallery left alone (the update, no drawing): what the
// screen costs while the child looks at it.
void BM_GalleryIdleFrame(benchmark::State& state)
{
    Gallery gallery(kSizes[state.range(0)], static_cast<int>(state.range(1)));
    gallery.open();
    lark::testing::AppHarness& harness = gallery.harness;
    for (auto _ : state) harness.frames(1);
    state.SetLabel(galleryLabel(state));
}
BENCHMARK(BM_GalleryIdleFrame)->Args({1, 1000})->Args({1, 100000})->Unit(benchmark::kMicrosecond);

// One frame of a drag along the open gallery (drawings load as tiles come
// into view; a headless frame waits for them), and the heap after the drag
// has crossed the whole gallery; also with drawings of 4096 x 4096.
void BM_GalleryScrollFrame(benchmark::State& state)
{
    Gallery gallery(kSizes[state.range(0)], static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    gallery.open();
    lark::testing::AppHarness& harness = gallery.harness;
    const double before = heapMiB();
    lark::EventDispatcher& events = harness.engine().events();
    lark::Vec2 at = harness.host().percentPoint(90, 40);
    events.touchBegan(0, at);
    double peak = 0, slowest = 0;
    for (auto _ : state) {
        at.x -= 40;
        if (at.x < 20) {
            events.touchEnded(0, at);
            at = harness.host().percentPoint(90, 40);
            events.touchBegan(0, at);
        }
        const Clock::time_point start = Clock::now();
        events.touchMoved(0, at);
        harness.frames(1);
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.PauseTiming();
        peak = std::max(peak, heapMiB() - before);
        state.ResumeTiming();
    }
    events.touchEnded(0, at);
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["heap_growth_peak_MiB"] = peak;
    state.counters["heap_total_MiB"] = heapMiB();
    state.SetLabel(galleryLabel(state, state.range(2)));
}
BENCHMARK(BM_GalleryScrollFrame)
    ->Args({0, 1000, 0})
    ->Args({1, 1000, 0})
    ->Args({1, 100000, 0})
    ->Args({1, 1000, 4096})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// The open gallery drawn in the software renderer, as the desktop draws
// every frame (a window then shows it: BM_GalleryWindowFrame). `read_back_ms`
// is what reading the pixels back would add, which only checks and
// screenshots do.
void BM_GalleryDrawnFrame(benchmark::State& state)
{
    Gallery gallery(kSizes[state.range(0)], static_cast<int>(state.range(1)));
    gallery.open();
    lark::testing::AppHarness& harness = gallery.harness;
    auto& renderer = static_cast<lark::SdlRenderer&>(*harness.engine().renderer());
    for (auto _ : state) {
        harness.engine().director().draw(renderer);
        SDL_RenderFlush(renderer.sdl());
    }
    double readBackMs = 0;
    for (int i = 0; i < 10; ++i) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(renderer.readOutput());
        readBackMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count() / 10;
    }
    state.counters["read_back_ms"] = readBackMs;
    state.SetLabel(galleryLabel(state));
}
BENCHMARK(BM_GalleryDrawnFrame)->Args({0, 1000})->Args({1, 1000})->Args({1, 100000})->Unit(benchmark::kMillisecond);

// A whole frame of the open gallery in a real window with the software
// renderer: the update, the draw and the present. Needs a display (run
// under xvfb-run).
void BM_GalleryWindowFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display ($DISPLAY); run under xvfb-run");
        return;
    }
    const lark::Size size = kSizes[state.range(0)];
    Gallery gallery(size, static_cast<int>(state.range(1)));
    lark::DesktopHost host({size, VERSOLARK_ASSETS_DIR, gallery.harness.dataDir()}, {}, true);
    host.engine().director().runWithScene(GameSence301Record::createScene(1));
    // The thumbnails arrive a frame after their worker is done.
    for (int i = 0; i < 3; ++i) {
        host.frame();
        host.engine().work().waitIdle();
    }
    for (int i = 0; i < 10; ++i) host.frame();
    for (auto _ : state) {
        host.frame();
        SDL_RenderFlush(host.renderer().sdl());
    }
    state.SetLabel(galleryLabel(state) + (host.renderer().isAccelerated() ? ", accelerated" : ", software renderer"));
}
BENCHMARK(BM_GalleryWindowFrame)->Args({0, 1000})->Args({1, 1000})->Args({1, 100000})->Unit(benchmark::kMillisecond);

// Every third of the first thousand tiles brought to the middle of the view
// in turn, three frames each (a headless frame waits for the drawings in
// view), then the last tiles of the gallery: the heap and resident memory
// at their highest on the way; also with drawings of 4096 x 4096.
void BM_GalleryScrolledThrough(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(1));
    Gallery gallery(kSizes[state.range(0)], count, static_cast<int>(state.range(2)));
    gallery.open();
    lark::testing::AppHarness& harness = gallery.harness;
    const double before = heapMiB();
    double peakHeap = 0, peakResident = 0;
    for (auto _ : state) {
        auto* list = harness.find<lark::ui::ListView>();
        const auto visit = [&](int item) {
            list->jumpToItem(item, {0.5f, 0.5f}, {0.5f, 0.5f});
            harness.frames(3);
            peakHeap = std::max(peakHeap, heapMiB() - before);
            peakResident = std::max(peakResident, residentMiB());
        };
        for (int item = 0; item < std::min(count, 1000); item += 3) visit(item);
        for (int item = std::max(0, count - 30); item < count; item += 3) visit(item);
    }
    state.counters["heap_growth_peak_MiB"] = peakHeap;
    state.counters["resident_peak_MiB"] = peakResident;
    state.SetLabel(galleryLabel(state, state.range(2)));
}
BENCHMARK(BM_GalleryScrolledThrough)
    ->Args({1, 1000, 0})
    ->Args({1, 100000, 0})
    ->Args({1, 1000, 4096})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
