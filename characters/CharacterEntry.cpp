// The character module's first screen, as the module selection opens it:
// the character list at the character whose card was shown last; and a
// visit to one character from outside the module: its writing practice.
#include "app/ModuleRegistry.h"
#include "app/SettingsKeys.h"
#include "characters/Game301GateSence.h"
#include "characters/GameSence301Write.h"
#include "engine/core/Engine.h"
#include "engine/core/SettingsStore.h"

#include <algorithm>
#include <cstdlib>

namespace {

lark::Scene* openCharacters()
{
    return Game301GateSence::createScene(lark::Engine::current().settings().getIntegerForKey(
        settings_keys::itemIdGame301, settings_keys::itemIdGame301Default));
}

lark::Scene* openWriting(const std::string& item)
{
    return GameSence301Write::createScene(std::clamp(std::atoi(item.c_str()), 1, Game301GateSence::kCharacterCount));
}

std::string characterAt(int position)
{
    return position >= 1 && position <= Game301GateSence::kCharacterCount ? std::to_string(position) : "";
}

constexpr std::string_view kWritingScreens[] = {GameSence301Write::kClassName};

const module_registry::Registration registration{"characters", openCharacters};
const module_registry::ItemRegistration writing{"characters", {openWriting, kWritingScreens, characterAt}};

}  // namespace
