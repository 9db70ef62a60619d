// The app binary's options: --headless, --size WxH, --assets DIR,
// --data DIR, --script FILE, --shots DIR, --events FILE ("-" for stdout),
// --date YYYY-MM-DD (the local date a run starts on), --opener PROGRAM
// (what opens web pages, headless too).
// Without --assets the app looks for them beside its own binary, so an
// installed copy and a build folder both start with no options.
#pragma once

#include "engine/core/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace lark {

struct CommandLine {
    bool headless = false;
    Size size{1280, 720};
    std::string assetsDir;  // filled from the binary's place when not given
    std::string dataDir;    // filled with the per-user data folder when not given
    std::string script;
    std::string shotsDir = ".";
    std::string events;
    std::string date;  // empty: today
    std::string opener;

    // The options, or nothing with `error` set; `executable` is the path of
    // the running binary, used to find the assets when --assets is not given.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error,
                                            const std::string& executable = {});
    // The first of EXE/../share/versolark (installed) and EXE/../assets (a build
    // folder) that holds "strings.plist"; else the current folder.
    static std::string defaultAssetsDir(const std::string& executable);
    // $XDG_DATA_HOME/versolark, else ~/.local/share/versolark.
    static std::string defaultDataDir();
};

}  // namespace lark
