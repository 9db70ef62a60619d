// The character module's first screen, as the module selection opens it:
// the character list at the character whose card was shown last.
#include "app/ModuleRegistry.h"
#include "app/SettingsKeys.h"
#include "characters/Game301GateSence.h"
#include "engine/core/Engine.h"
#include "engine/core/SettingsStore.h"

namespace {

lark::Scene* openCharacters()
{
    return Game301GateSence::createScene(lark::Engine::current().settings().getIntegerForKey(
        settings_keys::itemIdGame301, settings_keys::itemIdGame301Default));
}

const module_registry::Registration registration{"characters", openCharacters};

}  // namespace
