/*
 * Opens an SDL window, builds an engine around it and drives the app in real time. run launches
 * the app and paces frame; a frame empties SDL's event queue, ticks the director, draws, and then
 * matches SDL's text input to whether a box is being edited. handle turns SDL events into touches,
 * keys and text for the engine's dispatcher. A quit event and the director's end request both lead
 * to end, whose ended_ flag stops the event loop, frame and run.
 */
#include "engine/backends/sdl/DesktopHost.h"

#include "engine/backends/sdl/AudioEngineSdl.h"
#include "engine/backends/sdl/AudioMixer.h"
#include "engine/backends/sdl/AudioPlayerSdl.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenInfo.h"
#include "engine/core/WorkTracker.h"

#include <stdexcept>

namespace lark {
namespace {

// Ctrl+V, and Shift+Insert as on older desktops.
bool isPasteKey(const SDL_Keysym& key)
{
    return (key.sym == SDLK_v && (key.mod & KMOD_CTRL) != 0) || (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT) != 0);
}

SDL_Renderer* createRenderer(SDL_Window* window, bool forceSoftware)
{
    SDL_Renderer* renderer = nullptr;
    if (!forceSoftware) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) throw std::runtime_error(std::string("no SDL renderer: ") + SDL_GetError());
    return renderer;
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options, EngineServices services, bool forceSoftware)
    : options_(std::move(options)), previous_(Engine::currentOrNull())
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    window_ = SDL_CreateWindow("Versolark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(options_.size.width), static_cast<int>(options_.size.height),
                               SDL_WINDOW_SHOWN);
    if (!window_) {
        // The text is copied first, as later SDL calls may overwrite the buffer SDL_GetError
        // points to. The subsystems are given back here because the destructor does not run when
        // the constructor throws.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no window: " + error);
    }
    auto renderer = std::make_unique<SdlRenderer>(createRenderer(window_, forceSoftware));
    renderer->setPresents(true);
    // A plain pointer for drawing and sizes; ownership moves to the engine below, replacing any
    // renderer the caller passed in.
    renderer_ = renderer.get();
    services = completeServices(options_, std::move(services), true);
    auto mixer = std::make_shared<sdl::AudioMixer>();
    if (!services.audio) services.audio = std::make_unique<sdl::SimpleAudioPlayer>(mixer, services.files.get());
    if (!services.audioEngine) services.audioEngine = std::make_unique<sdl::AudioEngine>(mixer, services.files.get());
    services.renderer = std::move(renderer);
    engine_ = std::make_unique<Engine>(std::move(services));
    Engine::setCurrent(engine_.get());
    engine_->director().setWinSize(renderer_->outputSize());
    EventLog& log = engine_->log();
    engine_->director().onSceneShown = [&log](Scene* scene) { log.write("scene", {{"name", screenClassOf(scene)}}); };
    // SDL may begin with text input on; this matches it to textInput_, which starts false, so that
    // syncTextInput acts on the first real change.
    SDL_StopTextInput();
}

DesktopHost::~DesktopHost()
{
    // Work that may use the engine ends first, then the engine goes with the renderer it owns, and
    // only then the window that renderer draws to.
    engine_->work().waitIdle();
    engine_.reset();
    Engine::setCurrent(previous_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int DesktopHost::run(Application& app, long long maxFrames)
{
    app_ = &app;
    if (!app.applicationDidFinishLaunching()) return 1;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 next = SDL_GetPerformanceCounter();
    for (long long count = 0; !ended_ && (maxFrames <= 0 || count < maxFrames); ++count) {
        frame();
        // The deadline moves on from the last deadline, not from now, so small oversleeps do not
        // add up. With 1,000,000 counts a second and 10,500 left, the delay is 10 ms, rounded
        // down.
        next += static_cast<Uint64>(engine_->director().getAnimationInterval() * static_cast<double>(frequency));
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < next)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
        else
            next = now;  // fell behind: do not try to catch up with a burst of frames
    }
    return 0;
}

bool DesktopHost::frame()
{
    SDL_Event event;
    while (!ended_ && SDL_PollEvent(&event)) handle(event);
    if (ended_) return false;
    Director& director = engine_->director();
    director.tick(director.getAnimationInterval());
    if (director.isEndRequested()) {
        end();
        return false;
    }
    director.draw(*renderer_);
    syncTextInput();
    return true;
}

void DesktopHost::handle(const SDL_Event& event)
{
    EventDispatcher& events = engine_->events();
    switch (event.type) {
        case SDL_QUIT:
            end();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                fingerDown_ = true;
                events.touchBegan(0, toWindow(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (fingerDown_) events.touchMoved(0, toWindow(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press seen here, so the dispatcher gets no end without
            // a beginning.
            if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                fingerDown_ = false;
                events.touchEnded(0, toWindow(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key, event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            if (TextInputTarget* target = events.textInputTarget()) target->insertText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        default:
            break;
    }
}

void DesktopHost::handleKey(const SDL_KeyboardEvent& key, bool down)
{
    EventDispatcher& events = engine_->events();
    TextInputTarget* target = events.textInputTarget();
    const SDL_Keycode code = key.keysym.sym;
    if (target && down && isPasteKey(key.keysym)) {
        target->pasteText(engine_->clipboard().text());
        return;
    }
    // While a box is edited these keys belong to it, and their releases are swallowed so that
    // Backspace does not also act as the back key. Repeats pass, so holding Backspace keeps
    // deleting; Escape still goes on to the back key.
    if (target && (code == SDLK_BACKSPACE || code == SDLK_RETURN || code == SDLK_KP_ENTER)) {
        if (!down) return;
        if (code == SDLK_BACKSPACE)
            target->deleteBackward();
        else
            target->returnPressed();
        return;
    }
    if (code != SDLK_ESCAPE && code != SDLK_BACKSPACE) return;
    if (key.repeat) return;
    if (down)
        events.keyPressed(kKeyBack);
    else
        events.keyReleased(kKeyBack);
}

void DesktopHost::handleWindow(const SDL_WindowEvent& window)
{
    // app_ is null until run sets it, so frames driven without run skip these calls.
    if (window.event == SDL_WINDOWEVENT_MINIMIZED && app_) app_->applicationDidEnterBackground();
    if (window.event == SDL_WINDOWEVENT_RESTORED && app_) app_->applicationWillEnterForeground();
}

Vec2 DesktopHost::toWindow(int x, int y) const
{
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    Size out = renderer_->outputSize();
    // Scales from window to output size, then flips y, which SDL counts from the top. With a 400
    // by 300 window and an 800 by 600 output, mouse (100, 75) becomes (200, 450).
    const float px = static_cast<float>(x) * out.width / static_cast<float>(w);
    const float py = static_cast<float>(y) * out.height / static_cast<float>(h);
    return {px, out.height - py};
}

// The keyboard sends text only while a text box is being edited.
void DesktopHost::syncTextInput()
{
    // SDL is called only when the state changes, though this runs after every drawn frame.
    const bool wanted = engine_->events().textInputTarget() != nullptr;
    if (wanted == textInput_) return;
    textInput_ = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void DesktopHost::end()
{
    if (ended_) return;
    ended_ = true;
    engine_->log().write("exit");
}

}  // namespace lark
