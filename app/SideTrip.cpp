#include "app/SideTrip.h"

#include "engine/core/Scene.h"
#include "engine/core/ScreenInfo.h"

#include <algorithm>
#include <string>

namespace side_trip {
namespace {

struct Trip {
    std::span<const std::string_view> screens;
    Home home = nullptr;
};

// One app, one trip at a time: set from the main thread only.
Trip& trip()
{
    static Trip current;
    return current;
}

}  // namespace

void start(std::span<const std::string_view> screens, Home home)
{
    trip() = {screens, home};
}

void end()
{
    trip() = {};
}

bool active()
{
    return trip().home != nullptr;
}

lark::Scene* routed(lark::Scene* next)
{
    if (!active()) return next;
    const std::string screen = lark::screenClassOf(next);
    const auto& screens = trip().screens;
    if (std::find(screens.begin(), screens.end(), screen) != screens.end()) return next;
    const Home home = trip().home;
    end();
    return home();
}

}  // namespace side_trip
