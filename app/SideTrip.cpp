/*
 * Keeps one trip per engine and swaps the first scene outside its screens for the home scene. A
 * non-null home marks a trip as active, so start needs a real function.
 */
#include "app/SideTrip.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenInfo.h"

#include <algorithm>
#include <string>

namespace side_trip {
namespace {

// One trip at a time in a run, set from the main thread only.
struct Trip {
    // Not owned: the array and its names must outlive the trip.
    std::span<const std::string_view> screens;
    Home home = nullptr;
};

Trip& tripOf(lark::Engine& engine)
{
    return engine.state<Trip>();
}

}  // namespace

void start(lark::Engine& engine, std::span<const std::string_view> screens, Home home)
{
    tripOf(engine) = {screens, home};
}

void end(lark::Engine& engine)
{
    tripOf(engine) = {};
}

bool active(lark::Engine& engine)
{
    return tripOf(engine).home != nullptr;
}

lark::Scene* routed(lark::Engine& engine, lark::Scene* next)
{
    if (!active(engine)) return next;
    const std::string screen = lark::screenClassOf(next);
    const auto& screens = tripOf(engine).screens;
    if (std::find(screens.begin(), screens.end(), screen) != screens.end()) return next;
    // Read before end, which clears it; ending first also lets the home scene's own screens route
    // freely.
    const Home home = tripOf(engine).home;
    end(engine);
    return home();
}

}  // namespace side_trip
