// The data folder the app is started on: never the package it reads.
#include "app/AppDelegate.h"
#include "engine/host/RunApplication.h"
#include "engine/testing/TempDir.h"
#include "tests/app/AppTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace {

// Every entry of the folder: its kind and, for a file, its bytes.
std::map<std::string, std::string> snapshot(const std::string& dir)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(entry.path(), dir).string();
        if (entry.is_symlink())
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            entries[name] = std::string(std::istreambuf_iterator<char>(in), {});
        } else
            entries[name] = "folder";
    }
    return entries;
}

int runApp(const std::vector<std::string>& given, std::string& stderrText)
{
    std::vector<std::string> args = given;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    AppDelegate app;
    ::testing::internal::CaptureStderr();
    const int code = lark::runApplication(app, static_cast<int>(argv.size()), argv.data());
    stderrText = ::testing::internal::GetCapturedStderr();
    return code;
}

}  // namespace

// Started on the assets folder, or on a folder inside it, the app refuses
// to run before it writes a byte: the package stays as it was installed.
TEST(DataFolderRulesTest, TheAssetsFolderOrOneInsideItIsRefused)
{
    const app_test::AssetsCopy assets;
    lark::testing::TempDir work;
    const std::string script = work.path() + "launch.script";
    std::ofstream(script) << "wait 2\n";
    const auto before = snapshot(assets.dir());
    for (const std::string& data : {assets.dir(), assets.dir() + ".", assets.dir() + "saves"}) {
        SCOPED_TRACE(data);
        std::string said;
        EXPECT_EQ(runApp({"versolark", "--headless", "--size", "800x480", "--assets", assets.dir(), "--data", data,
                          "--script", script, "--shots", work.path()},
                         said),
                  2);
        EXPECT_NE(said.find("data folder"), std::string::npos) << said;
        EXPECT_EQ(snapshot(assets.dir()), before);
    }
}

// A folder beside the assets, whose name only starts like theirs, is fine.
TEST(DataFolderRulesTest, AFolderBesideTheAssetsIsTaken)
{
    const app_test::AssetsCopy assets;
    lark::testing::TempDir work;
    const std::string script = work.path() + "launch.script";
    std::ofstream(script) << "wait 2\n";
    const std::string data = assets.dir().substr(0, assets.dir().size() - 1) + "-data";
    std::string said;
    EXPECT_EQ(runApp({"versolark", "--headless", "--size", "800x480", "--assets", assets.dir(), "--data", data,
                      "--script", script, "--shots", work.path()},
                     said),
              0)
        << said;
    fs::remove_all(data);
}
