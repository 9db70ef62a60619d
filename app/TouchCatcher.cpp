/*
 * Builds a layout of the director's visible size that claims touches and reports their location to
 * an optional callback.
 */
#include "app/TouchCatcher.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"

TouchCatcher* TouchCatcher::create(Began began)
{
    auto* catcher = lark::autoreleased(new TouchCatcher(std::move(began)));
    catcher->setContentSize(lark::Engine::current().director().getVisibleSize());
    catcher->setTouchEnabled(true);
    return catcher;
}

bool TouchCatcher::onTouchBegan(lark::Touch* touch)
{
    if (began_) began_(touch->getLocation());
    // Claims the touch even without a callback.
    return true;
}
