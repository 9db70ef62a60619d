/*
 * Makes a node that takes the director's window size in init; create releases it and returns null
 * if init fails.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"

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
