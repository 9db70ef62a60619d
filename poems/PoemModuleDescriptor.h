// The data in which the two poem modules differ. The shared poem screens
// (list, player, play settings) read everything that differs from one of
// these, and open the module's other screens through it.
#pragma once

#include <string>
#include <string_view>

namespace lark {
class Scene;
}

struct PoemModuleDescriptor {
    std::string_view prefix;       // of images, settings keys and text keys
    std::string_view dbFile;       // content database in the writable directory
    std::string_view audioFolder;  // recordings, relative to the assets
    bool onlyWithRecording;        // the list shows only poems with a recording
    bool orderByFileName;          // list order: recording name, else poem id
    // The module's screens (PoemModules.h).
    lark::Scene* (*gateScene)();
    lark::Scene* (*playerScene)(int poemId);
    lark::Scene* (*playSetScene)(int poemId);

    // prefix + rest: named("_gatebg.png") gives "game637_gatebg.png".
    std::string named(std::string_view rest) const
    {
        std::string name(prefix);
        name += rest;
        return name;
    }
};

// Module 637: poem songs.
extern const PoemModuleDescriptor kPoemSongModule;
// Module 638: recited poems.
extern const PoemModuleDescriptor kRecitedPoemModule;
