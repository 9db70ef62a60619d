// The app binary's options: --headless, --size WxH, --assets DIR,
// --data DIR, --script FILE, --shots DIR, --events FILE ("-" for stdout).
#pragma once

#include "engine/core/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace lark {

struct CommandLine {
    bool headless = false;
    Size size{1280, 720};
    std::string assetsDir = ".";
    std::string dataDir;  // filled with the per-user data folder when not given
    std::string script;
    std::string shotsDir = ".";
    std::string events;

    // The options, or nothing with `error` set.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    // $XDG_DATA_HOME/versolark, else ~/.local/share/versolark.
    static std::string defaultDataDir();
};

}  // namespace lark
