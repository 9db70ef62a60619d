#include "tests/layering/IncludeRules.h"

#include <array>
#include <regex>
#include <string_view>

namespace layering {
namespace {

struct Rule {
    std::string_view layer;      // files under this folder...
    std::string_view forbidden;  // ...may not include paths starting with this
};

constexpr std::string_view kAppFolders[] = {"app/",    "data/",  "menu/",     "poems/", "handwriting/", "characters/",
                                            "pinyin/", "today/", "services/", "tools/", "tests/",       "bench/"};

constexpr std::array kRules = {
    Rule{"engine/core/", "engine/ui/"},       Rule{"engine/core/", "engine/services/"},
    Rule{"engine/core/", "engine/backends/"}, Rule{"engine/core/", "engine/host/"},
    Rule{"engine/core/", "engine/testing/"},  Rule{"engine/core/", "SDL"},
    Rule{"engine/services/", "engine/ui/"},   Rule{"engine/services/", "engine/backends/"},
    Rule{"engine/services/", "engine/host/"}, Rule{"engine/services/", "engine/testing/"},
    Rule{"engine/ui/", "engine/services/"},   Rule{"engine/ui/", "engine/backends/"},
    Rule{"engine/ui/", "engine/host/"},       Rule{"engine/ui/", "engine/testing/"},
    Rule{"engine/backends/", "engine/host/"}, Rule{"engine/backends/", "engine/testing/"},
    Rule{"engine/host/", "engine/testing/"},
};

// Every top-level folder that is none of these holds a module: it stands
// on app/, data/, handwriting/ and the engine, and reaches the menu only
// through the shell (app/Shell.h). A new module's folder needs no line here.
constexpr std::string_view kSharedFolders[] = {"engine", "app",   "data",  "menu",    "handwriting", "services",
                                               "tools",  "tests", "bench", "content", "scripts",     "packaging"};

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// "poems/" for "poems/PoemText.h"; "" for a path in no folder or a shared one.
std::string_view moduleOf(std::string_view path)
{
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {};
    const std::string_view top = path.substr(0, slash);
    for (std::string_view shared : kSharedFolders)
        if (top == shared) return {};
    return path.substr(0, slash + 1);
}

// The app's folders: modules lean on neither the menu nor one another,
// the forms not on the menu, and the shared folders on no module.
std::optional<std::string> appFolderReason(const std::string& file, const std::string& included)
{
    const std::string_view folder = moduleOf(file), includedModule = moduleOf(included);
    const bool module = !includedModule.empty();
    if (!folder.empty()) {
        if (startsWith(included, "menu/")) return "a module reaches the menu only through app/Shell.h";
        if (module && includedModule != folder) return "a module may not lean on another module";
    }
    if (startsWith(file, "services/") && startsWith(included, "menu/"))
        return "the forms reach the menu only through app/Shell.h";
    for (std::string_view shared : {"app/", "data/", "handwriting/"}) {
        if (startsWith(file, shared) && module) return std::string(shared) + " may not lean on a module";
        if (startsWith(file, shared) && startsWith(included, "menu/") && shared != "app/")
            return std::string(shared) + " may not lean on the menu";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> includedPath(const std::string& line)
{
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::smatch match;
    if (!std::regex_search(line, match, include)) return std::nullopt;
    return match[1].str();
}

std::optional<std::string> forbiddenReason(const std::string& file, const std::string& included, bool projectFile)
{
    for (const Rule& rule : kRules) {
        if (startsWith(file, rule.layer) && startsWith(included, rule.forbidden))
            return std::string(rule.layer) + " may not lean on " + std::string(rule.forbidden);
    }
    if (startsWith(file, "engine/")) {
        for (std::string_view app : kAppFolders) {
            if (startsWith(included, app)) return "the engine may not lean on the app folder " + std::string(app);
        }
    }
    return projectFile ? appFolderReason(file, included) : std::nullopt;
}

}  // namespace layering
