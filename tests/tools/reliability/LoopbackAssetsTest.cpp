/*
 * Makes a small assets folder and checks the shadow LoopbackAssets builds from it: a config with
 * one address changed, the other entries still reachable, and an exception when the source folder
 * is missing.
 */
#include "engine/core/ConfigDictionary.h"
#include "engine/testing/TempDir.h"
#include "tools/reliability/LoopbackAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace reliability {
namespace {

namespace fs = std::filesystem;

TEST(LoopbackAssetsTest, FormPostsGoToTheLoopbackAndEverythingElseIsTheOriginal)
{
    lark::testing::TempDir assets;
    std::ofstream(assets.file("app_config.plist"))
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>metadata</key><dict><key>format</key><integer>1</integer></dict><key>data</key><dict>"
           "<key>page_base_url</key><string>https://pages.example</string>"
           "<key>service_base_url</key><string>https://service.example/api</string></dict></dict></plist>\n";
    std::ofstream(assets.file("menubg.png")) << "png";
    fs::create_directory(assets.file("gushici"));

    const LoopbackAssets shadow(assets.path());
    lark::ConfigDictionary config;
    ASSERT_TRUE(config.loadFile(shadow.dir() + "app_config.plist"));
    // Of the two addresses only the service one is replaced; the page address shows that the rest
    // of the config is kept.
    EXPECT_EQ(config.getString("service_base_url"), "http://127.0.0.1:9");
    EXPECT_EQ(config.getString("page_base_url"), "https://pages.example");
    EXPECT_TRUE(fs::is_symlink(shadow.dir() + "menubg.png"));
    // is_directory follows links, so this holds for a linked folder as well as for a real one.
    EXPECT_TRUE(fs::is_directory(shadow.dir() + "gushici"));
    EXPECT_THROW(LoopbackAssets(assets.path() + "missing"), std::runtime_error);
}

}  // namespace
}  // namespace reliability
