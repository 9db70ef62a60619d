// The asset folder holds a file for every name the app names or composes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/tools/assets/AssetLists.h"

namespace fs = std::filesystem;
using namespace assettest;

namespace {

const std::string kLists = VERSOLARK_ASSET_LISTS;

// Each name starts with its own line break, so the result can follow straight after a failure
// message.
std::string join(const std::vector<std::string>& names)
{
    std::string out;
    for (const auto& n : names) out += "\n  " + n;
    return out;
}

}  // namespace

TEST(AssetManifest, ListsTheComposedFamiliesInFull)
{
    const auto names = readList(kLists + "/manifest.txt");
    for (const char* name : {"game301_98_pic.png", "game301_1_anim1.png", "game301_57.mp3", "game404_ym24_desc.mp3",
                             "game404_sm23.jpg", "game404_zt16_1.mp3", "o4.png", "title_4.png", "gate4.png"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    // Sample names can't show a gap elsewhere in a range, so this family is counted as well.
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.starts_with("game404_ym") && n.ends_with(".jpg"); }),
              24);
}

TEST(AssetFolder, HasANonEmptyFileForEveryListedName)
{
    std::vector<std::string> missing;
    for (const auto& name : readList(kLists + "/manifest.txt")) {
        std::error_code error;
        // The size is asked for only once the file is known to exist, and an empty file counts as
        // missing. Names are gathered first and checked after the loop, so one run reports every
        // gap.
        if (!fs::is_regular_file(assetPath(name)) || fs::file_size(assetPath(name), error) == 0)
            missing.push_back(name);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " asset(s) missing in " << VERSOLARK_ASSETS_DIR << join(missing);
}

TEST(AssetFolder, HasEveryAnimationFrameThatTheFrameCountPromises)
{
    const Plist strings = readPlist(assetPath("strings.plist"));
    // An unreadable plist would otherwise show up as 98 bad frame counts, so the test stops here.
    ASSERT_TRUE(strings.valid);
    std::vector<std::string> problems;
    for (int n = 1; n <= 98; ++n) {
        const std::string key = "game301_anim_num_" + std::to_string(n);
        const auto it = strings.values.find(key);
        // An absent key and a text that doesn't begin with a number both become 0, which is
        // reported below and leaves the frame loop without a turn.
        const int frames = it == strings.values.end() ? 0 : std::atoi(it->second.c_str());
        if (frames < 1) problems.push_back(key + " is not a frame count");
        for (int k = 1; k <= frames; ++k) {
            // And the stroke alone, which the practice screen shows as progress and hint.
            for (const char* kind : {"_anim", "_stroke"}) {
                // A count of 3 for character 1 asks for six files, from game301_1_anim1.png to
                // game301_1_stroke3.png.
                const std::string frame = "game301_" + std::to_string(n) + kind + std::to_string(k) + ".png";
                if (!fs::is_regular_file(assetPath(frame))) problems.push_back(frame);
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << join(problems);
}

TEST(TextResources, HaveAFormatOneLayoutAndATextForEveryKey)
{
    const Plist strings = readPlist(assetPath("strings.plist"));
    ASSERT_TRUE(strings.valid) << "strings.plist lacks metadata/format 1 or a data dictionary";
    std::vector<std::string> empty;
    for (const auto& key : readList(kLists + "/string_keys.txt")) {
        const auto it = strings.values.find(key);
        // An absent key and an empty text are reported alike, by the name of the key.
        if (it == strings.values.end() || it->second.empty()) empty.push_back(key);
    }
    EXPECT_TRUE(empty.empty()) << join(empty);
    // readPlist keeps integers as text too, so only the types map can tell the two kinds apart. An
    // absent key makes at() throw, which fails the test.
    EXPECT_EQ(strings.types.at("game301_anim_num_1"), "integer");
    EXPECT_EQ(strings.types.at("game301_py_1"), "string");
}

TEST(TextResources, GiveTheCharacterCardItsTexts)
{
    const Plist strings = readPlist(assetPath("strings.plist"));
    const struct {
        const char* key;
        const char* text;
    } cases[] = {{"game301_py_13", "dà"},
                 {"game301_bs_59", "宀"},
                 {"game301_bh_59", "10"},
                 {"game301_ci_92", "上学 学生"},
                 {"game404_type_3", "整体认读音节"},
                 {"game637_shou", "首"}};
    // The comparison is byte for byte: a tone mark in another Unicode form fails even though it
    // looks the same on screen.
    for (const auto& c : cases) EXPECT_EQ(strings.values.at(c.key), c.text) << c.key;
}

TEST(AppConfig, NamesTheWebAddresses)
{
    const Plist config = readPlist(assetPath("app_config.plist"));
    ASSERT_TRUE(config.valid);
    // These are exact matches, down to the end: the two base addresses have no closing slash, the
    // lookup address has one.
    EXPECT_EQ(config.values.at("page_base_url"), "https://www.morvane.com");
    EXPECT_EQ(config.values.at("service_base_url"), "https://www.morvane.com");
    EXPECT_EQ(config.values.at("filing_lookup_url"), "https://beian.miit.gov.cn/");
}
