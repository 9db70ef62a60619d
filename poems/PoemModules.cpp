/*
 * Defines the descriptors of the two poem modules, the scene functions they point to and the
 * registrations that open them. A screen's constructor takes no arguments, so createScene() first
 * puts the poem id into a static member, from which the constructor passes it to the shared base
 * class. The order matters: the id must be stored before sceneWithNewScreen() runs.
 */
#include "poems/PoemModules.h"

#include "app/ModuleRegistry.h"

#include <cstdlib>

// Filled in the order of the struct's members; the two flags restrict the list to poems with a
// recording and sort it by recording name.
const PoemModuleDescriptor kPoemSongModule{"game637",
                                           "gushigequ.db",
                                           "gushigequ/",
                                           true,
                                           true,
                                           &Game637GateSence::createScene,
                                           &Game637GameSence::createScene,
                                           &Game637PlaySetSence::createScene};
// Both flags are off, so poems without a recording are listed too, in order of poem id.
const PoemModuleDescriptor kRecitedPoemModule{"game638",
                                              "gushici.db",
                                              "gushici/",
                                              false,
                                              false,
                                              &Game638GateSence::createScene,
                                              &Game638GameSence::createScene,
                                              &Game638PlaySetSence::createScene};

// Starting values, replaced whenever createScene() is given an id.
int Game637GameSence::shiCiId = 1;
int Game637PlaySetSence::id = 1;
int Game638GameSence::shiCiId = 1;
int Game638PlaySetSence::id = 1;

lark::Scene* Game637GameSence::createScene(int id)
{
    shiCiId = id;
    return sceneWithNewScreen();
}

lark::Scene* Game637PlaySetSence::createScene(int poemId)
{
    id = poemId;
    return sceneWithNewScreen();
}

lark::Scene* Game638GameSence::createScene(int id)
{
    shiCiId = id;
    return sceneWithNewScreen();
}

lark::Scene* Game638PlaySetSence::createScene(int poemId)
{
    id = poemId;
    return sceneWithNewScreen();
}

// The first screens of both modules, as the module selection opens them.
namespace {
// Constructed during static initialisation, so both modules register themselves without a call
// from elsewhere.
const module_registry::Registration songs{"songs", &Game637GateSence::createScene};
const module_registry::Registration recited{"recite", &Game638GateSence::createScene};
}  // namespace

// A visit to one recited poem from outside the module: its player, and the
// play settings it opens.
namespace {

lark::Scene* openRecitedPoem(const std::string& item)
{
    // The item is the poem id as text: "12" opens poem 12, and text that doesn't start with a
    // number gives 0.
    return Game638GameSence::createScene(std::atoi(item.c_str()));
}

constexpr std::string_view kRecitedPoemScreens[] = {Game638GameSence::kClassName, Game638PlaySetSence::kClassName};
const module_registry::ItemRegistration recitedPoem{"recite", {openRecitedPoem, kRecitedPoemScreens, nullptr}};

}  // namespace
