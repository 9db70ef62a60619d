/*
 * Builds an autoreleased scene sized to the Director's window, so an Engine must be current before
 * create() runs.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"

namespace lark {

Scene* Scene::create()
{
    Scene* scene = new Scene;
    scene->init();
    return autoreleased(scene);
}

bool Scene::init()
{
    setContentSize(Engine::current().director().getWinSize());
    return true;
}

}  // namespace lark
