// The scene manager: window size, frame interval, the running scene and
// its replacement (at once or through a transition), statistics switch,
// ending the application. There is no stack of scenes: a replaced scene is
// released when its replacement has fully taken over.
#pragma once

#include "engine/core/Geometry.h"

#include <functional>

namespace lark {

class Engine;
class Label;
class Scene;
class Renderer;

class Director {
public:
    explicit Director(Engine& engine);
    ~Director();

    Size getWinSize() const { return winSize_; }
    void setWinSize(Size size) { winSize_ = size; }
    Size getVisibleSize() const { return winSize_; }
    void setAnimationInterval(float seconds) { interval_ = seconds; }
    float getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    void runWithScene(Scene* scene);
    // `scene` may be a Transition wrapping the incoming scene.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    // The scene being shown or coming in (the transition's incoming one).
    Scene* getCurrentScene() const;

    // Asks the frame loop to end the application after the current frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    // Frame loop control (background / foreground).
    void stopAnimation() { paused_ = true; }
    void startAnimation() { paused_ = false; }
    bool isAnimating() const { return !paused_; }

    // One frame: scheduler, actions, scene swap, autorelease drain. Does
    // nothing while stopped. Called by the host with the frame interval.
    void tick(float dt);
    void draw(Renderer& renderer);
    // Lets go of the running and the pending scene (engine teardown).
    void releaseScenes();
    // App time: the sum of the dt of all ticks so far.
    double getTime() const { return time_; }

    // Called when a scene becomes the running one (for the event log).
    std::function<void(Scene*)> onSceneShown;

private:
    void setNextScene();
    // Takes a scene off the stage for good: exit, cleanup, release.
    void retire(Scene* scene);
    // The statistics overlay: frame rate and node count, bottom left.
    void drawStats(Renderer& renderer);

    Engine& engine_;
    Size winSize_{1280, 720};
    float interval_ = 1.0f / 60;
    bool displayStats_ = false;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool endRequested_ = false;
    bool paused_ = false;
    double time_ = 0;
    float lastDt_ = 0;
    Label* stats_ = nullptr;
};

}  // namespace lark
