/*
 * Counts references down and deletes the object at zero; autorelease() instead leaves that release
 * to the current Engine's pool.
 */
#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Engine.h"

#include <cstdio>
#include <cstdlib>

namespace lark {

void Ref::release()
{
    // Tested before the decrement, because the unsigned count would wrap past zero.
    if (refs_ == 0) {
        std::fprintf(stderr, "lark: release() of an object that has no reference left\n");
        std::abort();
    }
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease()
{
    Engine* engine = Engine::currentOrNull();
    if (!engine) {
        std::fprintf(stderr, "lark: autorelease() needs a current Engine (Engine::setCurrent)\n");
        std::abort();
    }
    engine->pool().add(this);
    return this;
}

}  // namespace lark
