#include "Scene.h"

#include "Director.h"
#include "Engine.h"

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
