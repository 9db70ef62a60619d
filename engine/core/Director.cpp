/*
 * Advances the application frame by frame and swaps scenes. replaceScene() normally just records
 * the request; tick() carries it out after scheduler, actions and audio have run, so a scene is
 * not torn down inside its own callbacks. running_ and next_ each hold one reference, which
 * setNextScene() passes along and retire() finally drops.
 */
#include "engine/core/Director.h"

#include "engine/core/ActionManager.h"
#include "engine/core/Audio.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TextureCache.h"
#include "engine/core/Transition.h"
#include "engine/core/WorkTracker.h"

#include <cstdio>

namespace lark {

Director::Director(Engine& engine) : engine_(engine) {}

namespace {

int countNodes(const Node* node)
{
    int count = 1;
    for (const Node* child : node->getChildren()) count += countNodes(child);
    return count;
}

}  // namespace

Director::~Director()
{
    releaseScenes();
    if (stats_) stats_->release();
}

void Director::releaseScenes()
{
    // A pending scene was never entered, so releasing it is enough.
    if (next_) next_->release();
    next_ = nullptr;
    // A transition being retired asks who is running; that is nobody now.
    Scene* running = running_;
    running_ = nullptr;
    retire(running);
}

Scene* Director::getCurrentScene() const
{
    // A pending scene wins over the running one; during a transition from A to B the result is B.
    if (auto* transition = dynamic_cast<Transition*>(next_ ? next_ : running_)) return transition->incoming();
    return next_ ? next_ : running_;
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    next_ = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // Retained before the old request is released, so asking twice for the same scene cannot
    // destroy it. The latest request wins.
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
    // The outgoing scene gets no input from the moment its transition is asked for.
    if (dynamic_cast<Transition*>(scene)) engine_.events().setInputEnabled(false);
}

void Director::tick(float dt)
{
    // Returns before time_ grows, so app time stands still while stopped.
    if (paused_) return;
    time_ += dt;
    lastDt_ = dt;
    engine_.work().runPosted();
    if (TextureCache* textures = engine_.texturesIfAny()) textures->deliverCompletions();
    engine_.scheduler().tick(dt);
    engine_.actions().tick(dt);
    if (SimpleAudioPlayer* audio = engine_.audioIfAny()) audio->update(dt);
    if (AudioEngine* audioEngine = engine_.audioEngineIfAny()) audioEngine->update(dt);
    if (next_) setNextScene();
    // Last, so autoreleased objects made during this frame, including by an entering scene, stay
    // alive until here.
    engine_.pool().drain();
}

void Director::draw(Renderer& renderer)
{
    renderer.beginFrame(Color4B{0, 0, 0, 255});
    if (running_) running_->visit(renderer, AffineTransform::identity(), 1.0f);
    if (displayStats_) drawStats(renderer);
    renderer.endFrame();
}

void Director::drawStats(Renderer& renderer)
{
    if (!stats_) {
        stats_ = Label::createWithSystemFont("", "Arial", 16);
        // Labels come autoreleased; this reference keeps it across frames until the destructor.
        stats_->retain();
        stats_->setAnchorPoint({0, 0});
        stats_->setPosition(6, 4);
    }
    char text[64];
    // A dt of 0.02 shows 50.0; a zero dt shows 0.0 rather than dividing by zero.
    const float fps = lastDt_ > 0 ? 1.0f / lastDt_ : 0.0f;
    std::snprintf(text, sizeof text, "%.1f fps  %d nodes", fps, running_ ? countNodes(running_) : 0);
    stats_->setString(text);
    const Size size = stats_->getContentSize();
    // Twice the label's offset of (6, 4) is added, leaving equal margins: a 100 by 16 text gets a
    // 112 by 24 box.
    renderer.fillRect(Size{size.width + 12, size.height + 8}, AffineTransform::identity(), Color4B{0, 0, 0, 160});
    stats_->visit(renderer, AffineTransform::identity(), 1.0f);
}

void Director::setNextScene()
{
    Scene* incoming = next_;
    // Cleared before onEnter(), so a replacement requested from there stays pending for a later
    // tick.
    next_ = nullptr;
    Scene* outgoing = running_;
    if (auto* transition = dynamic_cast<Transition*>(incoming)) {
        // The transition takes over the outgoing scene (and its reference).
        transition->out_ = outgoing;
        running_ = transition;
        engine_.events().setInputEnabled(false);
        transition->onEnter();
        return;
    }
    running_ = incoming;
    retire(outgoing);
    // A scene brought in by a transition may be running already and must not be entered twice.
    if (!incoming->isRunning()) incoming->onEnter();
    engine_.events().setInputEnabled(true);
    if (onSceneShown) onSceneShown(incoming);
}

void Director::retire(Scene* scene)
{
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    scene->release();
}

}  // namespace lark
