#include "Layer.h"

#include "Director.h"
#include "Engine.h"

namespace lark {

Layer* Layer::create()
{
    Layer* layer = new Layer;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return autoreleased(layer);
}

bool Layer::init()
{
    setContentSize(Engine::current().director().getWinSize());
    return true;
}

}  // namespace lark
