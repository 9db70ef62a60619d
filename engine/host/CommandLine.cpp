/*
 * Turns the program's arguments into a filled set of options, or into one error text and no
 * options. The scan runs left to right and stops at the first bad argument. Folders the user left
 * out are worked out after it, from the environment or by looking for a known file in two places
 * near the running binary.
 */
#include "engine/host/CommandLine.h"

#include "engine/core/LocalDate.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

namespace lark {
namespace {

// The fourth field is there to stay empty: "1280x720" fills three, while "1280x720p" fills four
// and is refused. Sides run from 1 to 16384.
std::optional<Size> parseSize(const std::string& text)
{
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x') return std::nullopt;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return std::nullopt;
    return Size(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace

std::string CommandLine::defaultDataDir()
{
    // An empty variable counts as unset, here and for HOME; with neither, the folder lies under
    // the current one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/versolark";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/versolark";
}

std::string CommandLine::defaultAssetsDir(const std::string& executable)
{
    namespace fs = std::filesystem;
    if (executable.empty()) return ".";
    const fs::path binDir = fs::path(executable).parent_path();
    for (const fs::path& candidate : {binDir / ".." / "share" / "versolark", binDir / ".." / "assets"}) {
        // The error code keeps an unreadable folder from throwing, so the search goes on. From
        // /opt/bin/app the first candidate comes out as /opt/share/versolark.
        std::error_code ec;
        if (fs::is_regular_file(candidate / "strings.plist", ec)) return candidate.lexically_normal().string();
    }
    return ".";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error,
                                              const std::string& executable)
{
    CommandLine line;
    // These pointers aim into `line`, so it must stay in place until the loop is done.
    const std::map<std::string, std::string*> paths = {{"--assets", &line.assetsDir}, {"--data", &line.dataDir},
                                                       {"--script", &line.script},    {"--shots", &line.shotsDir},
                                                       {"--events", &line.events},    {"--opener", &line.opener}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            line.headless = true;
            continue;
        }
        const bool takesValue = arg == "--size" || arg == "--date" || paths.count(arg);
        if (!takesValue) {
            error = "unknown option: " + arg;
            return std::nullopt;
        }
        // An empty value is refused here, so below an empty folder can only mean that the option
        // was left out.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (arg == "--size") {
            auto size = parseSize(value);
            if (!size) {
                error = "--size wants WxH, e.g. 1280x720, not " + value;
                return std::nullopt;
            }
            line.size = *size;
        } else if (arg == "--date") {
            if (!local_date::dayNumber(value)) {
                error = "--date wants YYYY-MM-DD, e.g. 2027-01-04, not " + value;
                return std::nullopt;
            }
            line.date = value;
        } else {
            *paths.at(arg) = value;
        }
    }
    if (line.dataDir.empty()) line.dataDir = defaultDataDir();
    if (line.assetsDir.empty()) line.assetsDir = defaultAssetsDir(executable);
    return line;
}

}  // namespace lark
