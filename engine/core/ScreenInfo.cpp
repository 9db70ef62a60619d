/*
 * Finds screens by type among a scene's direct children, without searching deeper, and logs a
 * screen's creation through the current Engine.
 */
#include "engine/core/ScreenInfo.h"

#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Node.h"

namespace lark {

std::string screenClassOf(const Node* scene)
{
    if (!scene) return {};
    // Screen is no base of Node, so the cast works on the object's real type; other children give
    // null and are passed over.
    for (const Node* child : scene->getChildren())
        if (auto* screen = dynamic_cast<const Screen*>(child)) return screen->screenClassName();
    return {};
}

bool holdsScreen(const Node* scene, const std::string& className)
{
    if (!scene) return false;
    for (const Node* child : scene->getChildren()) {
        auto* screen = dynamic_cast<const Screen*>(child);
        if (screen && className == screen->screenClassName()) return true;
    }
    return false;
}

void logScreenCreated(const Screen& screen)
{
    Engine::current().log().write("screen", {{"name", std::string(screen.screenClassName())}});
}

}  // namespace lark
