// The headless host: no window, a virtual clock that advances exactly one
// frame interval per frame as fast as the machine allows, and drawing only
// on demand (shots) with SDL's software renderer. After every frame it
// waits until background work the app started has finished, so the same
// input on the same data gives the same events at the same app times.
#pragma once

#include "engine/backends/sdl/HostServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Geometry.h"

#include <array>
#include <memory>
#include <string>

namespace lark {

class Application;
class Scene;
class SdlRenderer;

class HeadlessHost {
public:
    // Services left empty in `services` get the headless defaults.
    explicit HeadlessHost(HostOptions options, EngineServices services = {});
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Engine& engine() { return *engine_; }
    const HostOptions& options() const { return options_; }

    // Runs the app's launch; false when it reports failure.
    bool launch(Application& app);
    // Runs `scene` as the first scene (tests of a bare scene).
    void runScene(Scene* scene);

    // One frame; false once the app has ended itself.
    bool frame();
    // Whole frames for `seconds` of app time (at least one when seconds > 0).
    bool advance(double seconds);
    bool ended() const { return ended_; }

    void background();
    void foreground();

    // Input as a finger and keyboard give it, in window coordinates.
    static constexpr double kTapHold = 0.05;
    // Down, held kTapHold seconds, lifted at the same point.
    void tap(Vec2 point);
    // Down at `from`, moved along the line once per frame for `seconds`, lifted at `to`.
    void drag(Vec2 from, Vec2 to, double seconds);
    // Two fingers (ids 0 and 1) down at `from`, moved together once per frame
    // for `seconds` (one multi-touch move a frame), lifted at `to`.
    void pinch(std::array<Vec2, 2> from, std::array<Vec2, 2> to, double seconds);
    void back();
    // Into the text box being edited; nothing happens when none is.
    void type(const std::string& text);
    // Deletes up to `count` characters before the cursor of the box being
    // typed into, as that many presses of the delete key.
    void erase(int count);
    // The engine's clipboard text pasted into the text box being edited, as the paste keys do.
    void paste();
    // Whether the scene being shown holds a screen of that class.
    bool holdsScreen(const std::string& className) const;
    // The class name of the screen being shown ("" when none).
    std::string currentScreenName() const;
    // Ends the app from outside (end of a script); writes the `exit` event once.
    void endApp();

    // Window point from percentages of the window, origin bottom left.
    Vec2 percentPoint(float xPercent, float yPercent) const;
    // Draws the running scene and writes it as a PNG; false on failure.
    bool shot(const std::string& pngPath);

private:
    HostOptions options_;
    std::unique_ptr<Engine> engine_;
    SdlRenderer* renderer_ = nullptr;
    Application* app_ = nullptr;
    bool ended_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace lark
