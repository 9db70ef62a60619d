// The data in which the two poem modules differ. Every class of the poem
// modules is a template over one of these, so each module gets its own
// classes (and static members) from the same code.
#pragma once

#include <string>
#include <string_view>

struct PoemModuleDescriptor {
    std::string_view prefix;       // of images, settings keys and text keys
    std::string_view dbFile;       // content database in the writable directory
    std::string_view audioFolder;  // recordings, relative to the assets
    bool onlyWithRecording;        // the list shows only poems with a recording
    bool orderByFileName;          // list order: recording name, else poem id
    // Class names of the module's screens (scripts and the event log).
    const char* gateClass;
    const char* gameClass;
    const char* playSetClass;

    // prefix + rest: named("_gatebg.png") gives "game637_gatebg.png".
    std::string named(std::string_view rest) const
    {
        std::string name(prefix);
        name += rest;
        return name;
    }
};

// Module 637: poem songs.
inline constexpr PoemModuleDescriptor kPoemSongModule{
    "game637", "gushigequ.db", "gushigequ/", true, true, "Game637GateSence", "Game637GameSence", "Game637PlaySetSence"};
// Module 638: recited poems.
inline constexpr PoemModuleDescriptor kRecitedPoemModule{
    "game638", "gushici.db", "gushici/", false, false, "Game638GateSence", "Game638GameSence", "Game638PlaySetSence"};
