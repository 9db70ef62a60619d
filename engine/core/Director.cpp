#include "Director.h"

#include "ActionManager.h"
#include "Audio.h"
#include "AutoreleasePool.h"
#include "Engine.h"
#include "HttpClient.h"
#include "Input.h"
#include "Renderer.h"
#include "Scene.h"
#include "Scheduler.h"
#include "TextureCache.h"
#include "Transition.h"
#include "WorkTracker.h"

namespace lark {

Director::Director(Engine& engine) : engine_(engine) {}

Director::~Director()
{
    releaseScenes();
}

void Director::releaseScenes()
{
    if (next_) next_->release();
    next_ = nullptr;
    // A transition being retired asks who is running; that is nobody now.
    Scene* running = running_;
    running_ = nullptr;
    retire(running);
}

Scene* Director::getCurrentScene() const
{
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
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
}

void Director::tick(float dt)
{
    if (paused_) return;
    time_ += dt;
    engine_.work().runPosted();
    if (TextureCache* textures = engine_.texturesIfAny()) textures->deliverCompletions();
    if (HttpClient* http = engine_.httpIfAny()) http->deliverCompletions();
    engine_.scheduler().tick(dt);
    engine_.actions().tick(dt);
    if (SimpleAudioPlayer* audio = engine_.audioIfAny()) audio->update(dt);
    if (AudioEngine* audioEngine = engine_.audioEngineIfAny()) audioEngine->update(dt);
    if (next_) setNextScene();
    engine_.pool().drain();
}

void Director::draw(Renderer& renderer)
{
    renderer.beginFrame(Color4B{0, 0, 0, 255});
    if (running_) running_->visit(renderer, AffineTransform::identity(), 1.0f);
    renderer.endFrame();
}

void Director::setNextScene()
{
    Scene* incoming = next_;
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
