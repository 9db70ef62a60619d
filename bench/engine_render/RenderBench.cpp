// Frame time of 300 sprites and 100 labels at 1280x720: SDL's software
// renderer on a surface (headless; also with every sprite resized each
// frame), and in a window with the accelerated renderer and the software
// one when a display is there ($DISPLAY, e.g. under xvfb-run). Also label
// creation without drawing.
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/sdl/DesktopHost.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/testing/AppHarness.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace lark {
namespace {

constexpr Size kWindow{1280, 720};

Image checker(int size)
{
    Image image;
    image.width = image.height = size;
    image.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    for (int i = 0; i < size * size; ++i) {
        const bool dark = ((i % size) / 8 + (i / size) / 8) % 2 == 0;
        image.rgba[i * 4] = dark ? 40 : 220;
        image.rgba[i * 4 + 1] = 120;
        image.rgba[i * 4 + 2] = dark ? 200 : 60;
        image.rgba[i * 4 + 3] = 255;
    }
    return image;
}

// 300 sprites (scaled and faded; every `turnEvery`-th one turned) and 100
// labels spread over the window.
Scene* busyScene(int turnEvery)
{
    Scene* scene = Scene::create();
    for (int i = 0; i < 300; ++i) {
        Sprite* sprite = Sprite::create("tile.png");
        sprite->setPosition(static_cast<float>((i * 97) % 1280), static_cast<float>((i * 53) % 720));
        if (turnEvery > 0 && i % turnEvery == 0) sprite->setRotation(static_cast<float>(i * 7 % 360));
        sprite->setScale(0.5f + static_cast<float>(i % 5) * 0.25f);
        sprite->setOpacity(static_cast<std::uint8_t>(128 + i % 128));
        scene->addChild(sprite);
    }
    for (int i = 0; i < 100; ++i) {
        Label* label = Label::createWithSystemFont("床前明月光 " + std::to_string(i), "Arial", 24);
        label->setPosition(static_cast<float>((i * 131) % 1280), static_cast<float>((i * 71) % 720));
        scene->addChild(label);
    }
    return scene;
}

struct Assets {
    testing::TempDir assets, data;
    Assets() { checker(64).savePng(assets.path() + "tile.png"); }
    HostOptions options() const { return {kWindow, assets.path(), data.path()}; }
};

void BM_FrameSoftwareHeadless(benchmark::State& state)
{
    Assets files;
    HeadlessHost host(files.options());
    host.runScene(busyScene(static_cast<int>(state.range(0))));
    host.frame();
    auto& renderer = static_cast<SdlRenderer&>(*host.engine().renderer());
    for (auto _ : state) {
        host.engine().director().draw(renderer);
        SDL_RenderFlush(renderer.sdl());
    }
}
// Argument: every n-th sprite is turned (1: all of them; 10: as on the screens; 0: none).
BENCHMARK(BM_FrameSoftwareHeadless)->Arg(1)->Arg(10)->Arg(0)->Unit(benchmark::kMillisecond);

// The same sprites, none turned, each at a new size every frame (so none
// keeps a scaled copy): what art that grows and shrinks costs.
void BM_FrameSoftwareHeadlessResized(benchmark::State& state)
{
    Assets files;
    HeadlessHost host(files.options());
    Scene* scene = busyScene(0);
    host.runScene(scene);
    host.frame();
    auto& renderer = static_cast<SdlRenderer&>(*host.engine().renderer());
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        int i = 0;
        for (Node* child : scene->getChildren())
            if (dynamic_cast<Sprite*>(child)) child->setScale(0.5f + static_cast<float>((i++ + frame) % 37) * 0.05f);
        host.engine().director().draw(renderer);
        SDL_RenderFlush(renderer.sdl());
    }
}
BENCHMARK(BM_FrameSoftwareHeadlessResized)->Unit(benchmark::kMillisecond);

void windowFrames(benchmark::State& state, bool forceSoftware)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display ($DISPLAY); run under xvfb-run");
        return;
    }
    Assets files;
    DesktopHost host(files.options(), {}, forceSoftware);
    host.engine().director().runWithScene(busyScene(static_cast<int>(state.range(0))));
    host.frame();
    state.SetLabel(host.renderer().isAccelerated() ? "accelerated renderer" : "software renderer");
    for (auto _ : state) {
        host.frame();
        SDL_RenderFlush(host.renderer().sdl());
    }
}

void BM_FrameWindowDefault(benchmark::State& state)
{
    windowFrames(state, false);
}
void BM_FrameWindowSoftware(benchmark::State& state)
{
    windowFrames(state, true);
}
BENCHMARK(BM_FrameWindowDefault)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWindowSoftware)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_LabelCreationWithoutDrawing(benchmark::State& state)
{
    Assets files;
    HeadlessHost host(files.options());
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(Label::createWithSystemFont("标签 " + std::to_string(i), "Arial", 20));
        host.frame();  // the autorelease pool frees the unused labels
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LabelCreationWithoutDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lark

BENCHMARK_MAIN();
