/*
 * Runs an app or a bare scene without a window, stepping the director by its own frame interval
 * and feeding it scripted touches, keys and text. The constructor fills the services left empty
 * and makes its engine the current one until the destructor puts the previous one back. After
 * launch or runScene, frame does the real work, and advance, tap, drag and pinch are built on it.
 * Once endApp sets ended_, frame does nothing and the stepping loops stop.
 */
#include "engine/backends/headless/HeadlessHost.h"

#include "engine/backends/headless/AudioEngineHeadless.h"
#include "engine/backends/headless/AudioPlayerHeadless.h"
#include "engine/backends/sdl/HostServices.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenInfo.h"
#include "engine/core/Texture.h"
#include "engine/core/WorkTracker.h"

#include <algorithm>
#include <cmath>

namespace lark {

HeadlessHost::HeadlessHost(HostOptions options, EngineServices services)
    : options_(std::move(options)), previous_(Engine::currentOrNull())
{
    // Both audio defaults below take a plain pointer from services.files, so they are built before
    // services is moved into the engine.
    services = completeServices(options_, std::move(services), false);
    // Nothing to hear: playback follows the virtual clock.
    if (!services.audio) services.audio = std::make_unique<headless::SimpleAudioPlayer>(services.files.get());
    if (!services.audioEngine) services.audioEngine = std::make_unique<headless::AudioEngine>(services.files.get());
    if (!services.renderer)
        services.renderer =
            SdlRenderer::createSoftware(static_cast<int>(options_.size.width), static_cast<int>(options_.size.height));
    renderer_ = dynamic_cast<SdlRenderer*>(services.renderer.get());
    engine_ = std::make_unique<Engine>(std::move(services));
    Engine::setCurrent(engine_.get());
    Director& director = engine_->director();
    director.setWinSize(options_.size);
    EventLog& log = engine_->log();
    director.onSceneShown = [&log](Scene* scene) { log.write("scene", {{"name", screenClassOf(scene)}}); };
}

HeadlessHost::~HeadlessHost()
{
    // Background work may still use the engine, so it finishes first. The previous engine becomes
    // current only after the reset, so code run by the engine's destruction still finds this one.
    engine_->work().waitIdle();
    engine_.reset();
    Engine::setCurrent(previous_);
}

bool HeadlessHost::launch(Application& app)
{
    app_ = &app;
    return app.applicationDidFinishLaunching();
}

void HeadlessHost::runScene(Scene* scene)
{
    engine_->director().runWithScene(scene);
}

bool HeadlessHost::frame()
{
    if (ended_) return false;
    // Work started between frames (at launch, by injected input) finishes
    // before the frame, and work the frame starts finishes within it.
    engine_->work().waitIdle();
    engine_->director().tick(engine_->director().getAnimationInterval());
    engine_->work().waitIdle();
    if (engine_->director().isEndRequested()) endApp();
    return !ended_;
}

bool HeadlessHost::advance(double seconds)
{
    const double interval = engine_->director().getAnimationInterval();
    // Rounded to the nearest whole frame: at an interval of 1/60 s, 0.05 s makes 3 frames, while
    // 0.001 s rounds to 0 and is raised to 1. Zero or negative seconds run none.
    long long frames = std::llround(seconds / interval);
    if (seconds > 0 && frames < 1) frames = 1;
    for (long long i = 0; i < frames && !ended_; ++i) frame();
    return !ended_;
}

void HeadlessHost::tap(Vec2 point)
{
    EventDispatcher& events = engine_->events();
    events.touchBegan(0, point);
    advance(kTapHold);
    events.touchEnded(0, point);
}

void HeadlessHost::drag(Vec2 from, Vec2 to, double seconds)
{
    EventDispatcher& events = engine_->events();
    events.touchBegan(0, from);
    const long long frames = std::max(1LL, std::llround(seconds / engine_->director().getAnimationInterval()));
    for (long long i = 1; i <= frames && !ended_; ++i) {
        // f reaches 1 on the last frame, so the finger arrives before it is lifted. With 6 frames
        // from x 0 to x 60 the moves go to 10, 20 and so on up to 60; zero seconds gives a single
        // move straight to the end.
        const float f = static_cast<float>(i) / static_cast<float>(frames);
        events.touchMoved(0, from + (to - from) * f);
        frame();
    }
    events.touchEnded(0, to);
}

void HeadlessHost::pinch(std::array<Vec2, 2> from, std::array<Vec2, 2> to, double seconds)
{
    EventDispatcher& events = engine_->events();
    for (int finger = 0; finger < 2; ++finger) events.touchBegan(finger, from[finger]);
    const long long frames = std::max(1LL, std::llround(seconds / engine_->director().getAnimationInterval()));
    for (long long i = 1; i <= frames && !ended_; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(frames);
        events.touchesMoved({{0, from[0] + (to[0] - from[0]) * f}, {1, from[1] + (to[1] - from[1]) * f}});
        frame();
    }
    for (int finger = 0; finger < 2; ++finger) events.touchEnded(finger, to[finger]);
}

void HeadlessHost::back()
{
    engine_->events().keyPressed(kKeyBack);
    engine_->events().keyReleased(kKeyBack);
}

void HeadlessHost::paste()
{
    if (TextInputTarget* target = engine_->events().textInputTarget()) target->pasteText(engine_->clipboard().text());
}

void HeadlessHost::type(const std::string& text)
{
    if (TextInputTarget* target = engine_->events().textInputTarget()) target->insertText(text);
}

void HeadlessHost::erase(int count)
{
    // The target is looked up again for each press, since a deletion may end the editing. A
    // negative count deletes nothing.
    for (int i = 0; i < std::min(count, 10000); ++i)
        if (TextInputTarget* target = engine_->events().textInputTarget()) target->deleteBackward();
}

bool HeadlessHost::holdsScreen(const std::string& className) const
{
    // The qualifier is needed: inside the class the plain name finds this method, which hides the
    // free function.
    return lark::holdsScreen(engine_->director().getCurrentScene(), className);
}

std::string HeadlessHost::currentScreenName() const
{
    return screenClassOf(engine_->director().getCurrentScene());
}

void HeadlessHost::endApp()
{
    if (ended_) return;
    ended_ = true;
    engine_->log().write("exit");
}

void HeadlessHost::background()
{
    // Only launch sets app_; a scene started with runScene has no app to tell, so the director is
    // stopped directly.
    if (app_)
        app_->applicationDidEnterBackground();
    else
        engine_->director().stopAnimation();
}

void HeadlessHost::foreground()
{
    if (app_)
        app_->applicationWillEnterForeground();
    else
        engine_->director().startAnimation();
}

Vec2 HeadlessHost::percentPoint(float xPercent, float yPercent) const
{
    // In an 800 by 600 window, 25 and 50 percent give the point (200, 300).
    return {options_.size.width * xPercent / 100.0f, options_.size.height * yPercent / 100.0f};
}

bool HeadlessHost::shot(const std::string& pngPath)
{
    Renderer* renderer = engine_->renderer();
    if (!renderer) return false;
    engine_->director().draw(*renderer);
    return renderer->readOutput().savePng(pngPath);
}

}  // namespace lark
