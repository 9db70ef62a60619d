// The desktop host: an SDL window drawn every frame at the frame interval,
// SDL's accelerated renderer where one exists (else the software one), the
// mouse as finger 0, Escape and Backspace (outside text editing) as the
// back key, keyboard text into the text box being edited, Ctrl+V and
// Shift+Insert paste the clipboard's text into it. Closing the
// window ends the app; minimizing and restoring it send the app to the
// background and back.
#pragma once

#include "engine/backends/sdl/HostServices.h"
#include "engine/core/Engine.h"

#include <SDL.h>

#include <memory>

namespace lark {

class Application;
class SdlRenderer;

class DesktopHost {
public:
    // Throws std::runtime_error when no window can be opened.
    explicit DesktopHost(HostOptions options, EngineServices services = {}, bool forceSoftware = false);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    Engine& engine() { return *engine_; }
    SdlRenderer& renderer() { return *renderer_; }

    // Launches the app and runs frames until it ends or the window closes
    // (or `maxFrames` frames when > 0). Returns the process exit code.
    int run(Application& app, long long maxFrames = 0);
    // One frame: events, tick, draw. False once the app has ended.
    bool frame();

private:
    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key, bool down);
    void handleWindow(const SDL_WindowEvent& window);
    Vec2 toWindow(int x, int y) const;
    void syncTextInput();
    void end();

    HostOptions options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Engine> engine_;
    SdlRenderer* renderer_ = nullptr;
    Application* app_ = nullptr;
    Engine* previous_ = nullptr;
    bool ended_ = false;
    bool fingerDown_ = false;
    bool textInput_ = false;
};

}  // namespace lark
