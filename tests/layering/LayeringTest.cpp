// Reads every include of the tree: project headers are named from the
// repository root, and no file leans on a layer it may not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/layering/IncludeRules.h"

namespace fs = std::filesystem;

namespace {

// The tree walk and the checks that an include exists both start here, so reported file names and
// include targets share one base and can be held against the rules' folder names.
const fs::path kRoot = VERSOLARK_SOURCE_DIR;

// The extension is compared with its dot and in exact case, so "Node.H" or "Node.inl" would not be
// read.
bool isSource(const fs::path& path)
{
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".c";
}

// Build trees, checkouts of packages and hidden folders are not ours to read.
bool isSkipped(const fs::path& relative)
{
    // The first component decides for "build" and "shots", the last for hidden names and
    // node_modules: "build-debug" is left out, "engine/build" is still read, "engine/node_modules"
    // is not.
    const std::string top = relative.begin()->string();
    const std::string name = relative.filename().string();
    return top.starts_with("build") || top == "shots" || name.starts_with(".") || name == "node_modules";
}

// One include as found in the tree. The file is relative to the root and the line counts from 1,
// so a failure message points straight at the place.
struct Include {
    std::string file;
    int line;
    std::string path;
    bool quoted;
};

// Walks the whole tree anew at each call. The order is that of the directory iterator, which the
// standard leaves open, so a test must not count on it.
std::vector<Include> treeIncludes()
{
    std::vector<Include> found;
    for (auto it = fs::recursive_directory_iterator(kRoot); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), kRoot);
        if (it->is_directory() && isSkipped(relative)) {
            // Has to run before the loop's increment, which would otherwise go down into the
            // folder; continue alone would pass over just the folder's own entry.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !isSource(it->path())) continue;
        std::ifstream in(it->path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            // generic_string gives forward slashes on every platform, the form in which the rules
            // name their folders. A double quote in the line tells "engine/core/Node.h" from
            // <string>.
            if (auto path = layering::includedPath(text))
                found.push_back({relative.generic_string(), number, *path, text.find('"') != std::string::npos});
        }
    }
    return found;
}

// The call leaves projectFile at its default of true, so the app folders' rules apply to these
// rows too. Many borders are tried from both sides: engine/ui may include engine/core/Sprite.h,
// but engine/core may not include engine/ui/Button.h.
TEST(Layering, TheRulesTellEachWrongWayInclude)
{
    struct Case {
        const char* file;
        const char* included;
        bool allowed;
    };
    const Case cases[] = {
        {"engine/core/Node.cpp", "engine/core/Scene.h", true},
        {"engine/core/Node.cpp", "engine/ui/Button.h", false},
        {"engine/core/Engine.cpp", "engine/services/SqliteSettingsStore.h", false},
        {"engine/core/Director.cpp", "engine/backends/sdl/SdlRenderer.h", false},
        {"engine/core/Texture.cpp", "SDL2/SDL.h", false},
        {"engine/ui/Button.cpp", "engine/core/Sprite.h", true},
        {"engine/ui/Button.cpp", "engine/backends/headless/HeadlessHost.h", false},
        {"engine/services/CurlHttpClient.cpp", "engine/core/EventLog.h", true},
        {"engine/backends/sdl/DesktopHost.cpp", "SDL2/SDL.h", true},
        {"engine/host/ScriptRunner.cpp", "engine/backends/headless/HeadlessHost.h", true},
        {"engine/ui/ListView.cpp", "poems/PoemText.h", false},
        {"engine/services/Files.cpp", "services/FormPost.h", false},
        {"poems/PoemListSence.cpp", "engine/ui/ListView.h", true},
        {"services/FormPost.cpp", "engine/services/HostBridge.h", true},
        {"poems/PoemGateSence.cpp", "menu/GateSence.h", false},
        {"characters/Game301GateSence.cpp", "menu/MenuSence.h", false},
        {"pinyin/GameSence404Write.h", "characters/GameSence301.h", false},
        {"characters/RecordTile.cpp", "poems/PoemText.h", false},
        {"poems/PoemModules.cpp", "poems/PoemGateSence.h", true},
        {"pinyin/GameSence404Write.h", "handwriting/HandwritingWriteSence.h", true},
        {"characters/CharacterEntry.cpp", "app/ModuleRegistry.h", true},
        {"services/ServiceSence.h", "menu/MenuSence.h", false},
        {"services/ServiceSence.h", "app/Shell.h", true},
        {"app/ModuleRegistry.cpp", "poems/PoemModules.h", false},
        {"app/LoadingSence.cpp", "menu/MenuSence.h", true},
        {"data/SqliteManager.cpp", "characters/CharacterHandwriting.h", false},
        {"data/SqliteManager.cpp", "menu/GateSence.h", false},
        {"handwriting/HandwritingWriteSence.cpp", "characters/GameSence301.h", false},
        {"handwriting/HandwritingRecordSence.cpp", "app/ModuleRegistry.h", true},
        {"menu/GateSence.cpp", "app/ModuleRegistry.h", true},
        {"menu/MenuShell.cpp", "services/CommentSence.h", true},
        {"tests/menu/GateTest.cpp", "characters/Game301GateSence.h", true},
        {"stories/StoryEntry.cpp", "stories/StorySence.h", true},
        {"stories/StoryEntry.cpp", "poems/PoemText.h", false},
        {"stories/StorySence.cpp", "menu/GateSence.h", false},
        {"app/ModuleTable.h", "stories/StoryEntry.h", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!layering::forbiddenReason(c.file, c.included).has_value(), c.allowed)
            << c.file << " including " << c.included;
}

// Blanks around the # are accepted and the target ends at its closing mark, so a trailing comment
// stays out of it. A comment that merely mentions #include gives nothing.
TEST(Layering, IncludeLinesAreReadWithTheirTarget)
{
    EXPECT_EQ(layering::includedPath("#include \"engine/core/Node.h\""), "engine/core/Node.h");
    EXPECT_EQ(layering::includedPath("  #  include <SDL2/SDL.h>  // window"), "SDL2/SDL.h");
    EXPECT_EQ(layering::includedPath("// #include is not here"), std::nullopt);
    EXPECT_EQ(layering::includedPath("int x;"), std::nullopt);
}

TEST(Layering, NoFileLeansTheWrongWay)
{
    for (const Include& include : treeIncludes()) {
        // A target found below the root counts as the project's own. "sys/stat.h" is not found
        // there, so the app folders' rules leave it alone.
        const bool projectFile = fs::is_regular_file(kRoot / include.path);
        if (auto reason = layering::forbiddenReason(include.file, include.path, projectFile))
            ADD_FAILURE() << include.file << ":" << include.line << " includes " << include.path << ": " << *reason;
    }
}

TEST(Layering, ProjectIncludesNameTheirFolderFromTheRoot)
{
    for (const Include& include : treeIncludes()) {
        // Bracketed targets may come from a library's search path and are not looked up. A quoted
        // "Node.h" beside engine/core/Scene.cpp fails, because the root holds no such file;
        // "engine/core/Node.h" passes.
        if (!include.quoted) continue;
        EXPECT_TRUE(fs::is_regular_file(kRoot / include.path))
            << include.file << ":" << include.line << " includes \"" << include.path
            << "\", which is not a path from the repository root";
    }
}

}  // namespace
