// A visit from a path to screens of a module (today's practice opening a
// poem, a character or a pinyin card): while it lasts, the first screen
// asked for that is not among the visit's screens (the module's list that
// back leads to, the records after a save) is the path's instead, and the
// visit ends. Screens change through SenceBase::replaceScene, which routes
// every new scene through here. A trip belongs to the run of the app it
// was started in (its engine).
#pragma once

#include <span>
#include <string_view>

namespace lark {
class Engine;
class Scene;
}  // namespace lark

namespace side_trip {

using Home = lark::Scene* (*)();

void start(lark::Engine& engine, std::span<const std::string_view> screens, Home home);
void end(lark::Engine& engine);
bool active(lark::Engine& engine);
// The scene to show in place of `next`.
lark::Scene* routed(lark::Engine& engine, lark::Scene* next);

}  // namespace side_trip
