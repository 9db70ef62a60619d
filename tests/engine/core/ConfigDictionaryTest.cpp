/*
 * Feeds property lists to a ConfigDictionary and checks which keys it offers afterwards. The
 * helper plist() wraps entries in a complete document, to which a test adds the metadata and data
 * dicts or a faulty variant of them. Loads that should fail are mostly made on a dictionary that
 * already holds a key, which shows that a failed load empties it and does not keep the old
 * content.
 */
#include "engine/core/ConfigDictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

std::string plist(const std::string& top)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           top + "</dict></plist>";
}

// The loader accepts a document only with this entry, an integer format of 1, beside the data
// dict.
const std::string kMetadata = "<key>metadata</key><dict><key>format</key><integer>1</integer></dict>";

}  // namespace

TEST(ConfigDictionaryTest, ReadsEveryScalarKindOfTheDataDict)
{
    lark::ConfigDictionary config;
    ASSERT_TRUE(config.loadString(plist(kMetadata + "<key>data</key><dict>"
                                                    "  <key>loading</key><string>加载中</string>"
                                                    "  <!-- a comment between entries -->"
                                                    "  <key>game301_anim_num_3</key><integer>12</integer>"
                                                    "  <key>ratio</key><real>2.75</real>"
                                                    "  <key>on</key><true/>"
                                                    "  <key>off</key><false/>"
                                                    "  <key>empty</key><string></string>"
                                                    "  <key>nested</key><dict><key>x</key><string>y</string></dict>"
                                                    "  <key>list</key><array><string>z</string></array>"
                                                    "</dict>")));
    EXPECT_EQ(config.getString("loading"), "加载中");
    EXPECT_EQ(config.getInt("game301_anim_num_3"), 12);
    EXPECT_EQ(config.getString("game301_anim_num_3"), "12");
    // The fraction is dropped, not rounded: 2.75 reads as 2.
    EXPECT_EQ(config.getInt("ratio"), 2);
    EXPECT_EQ(config.getInt("on"), 1);
    // The default stands in for an absent key only; a stored false is 0 even when 5 is offered.
    EXPECT_EQ(config.getInt("off", 5), 0);
    EXPECT_TRUE(config.has("empty"));
    EXPECT_EQ(config.getString("empty", "default"), "");
    // Text that is no number also reads as 0 and not as the default 7, because the key exists.
    EXPECT_EQ(config.getInt("loading", 7), 0);
    EXPECT_FALSE(config.has("nested"));
    EXPECT_FALSE(config.has("list"));
    // Keys inside a skipped dict do not surface at the top level either.
    EXPECT_FALSE(config.has("x"));
    EXPECT_EQ(config.getString("absent"), "");
    EXPECT_EQ(config.getString("absent", "fallback"), "fallback");
    EXPECT_EQ(config.getInt("absent"), 0);
    // Eight entries went in; the nested dict and the array are left out, which leaves six.
    EXPECT_EQ(config.size(), 6u);
}

struct RejectedCase {
    // Becomes the suffix of the test name, so it may hold only letters, digits and underscores.
    const char* name;
    std::string xml;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RejectedCase. Failures then show the short name and not the whole XML.
void PrintTo(const RejectedCase& value, std::ostream* out)
{
    *out << value.name;
}

class ConfigDictionaryRejects : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(ConfigDictionaryRejects, GivesNoKeys)
{
    lark::ConfigDictionary config;
    // The successful load comes first so that there is a key for the rejected one to clear.
    ASSERT_TRUE(config.loadString(plist(kMetadata + "<key>data</key><dict><key>old</key><string>v</string></dict>")));
    EXPECT_FALSE(config.loadString(GetParam().xml));
    EXPECT_EQ(config.size(), 0u);
    EXPECT_EQ(config.getString("old"), "");
}

const std::string kData = "<key>data</key><dict><key>k</key><string>v</string></dict>";

// Each case breaks one condition. The truncated one loses 30 of the 31 characters that follow the
// value v, so the text stops at the "<" of its closing tag. In formatAsString the value is right
// but its type is not, and notAPlist is well-formed with both dicts present under the wrong root
// element.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ConfigDictionaryRejects,
    ::testing::Values(
        RejectedCase{"empty", ""}, RejectedCase{"notXml", "this is not xml <<<"},
        RejectedCase{"truncated", plist(kMetadata + kData).substr(0, plist(kMetadata + kData).size() - 30)},
        RejectedCase{"noMetadata", plist(kData)}, RejectedCase{"noData", plist(kMetadata)},
        RejectedCase{"dataNotDict", plist(kMetadata + "<key>data</key><string>x</string>")},
        RejectedCase{"formatTwo",
                     plist("<key>metadata</key><dict><key>format</key><integer>2</integer></dict>" + kData)},
        RejectedCase{"formatAsString",
                     plist("<key>metadata</key><dict><key>format</key><string>1</string></dict>" + kData)},
        RejectedCase{"metadataNotDict", plist("<key>metadata</key><integer>1</integer>" + kData)},
        RejectedCase{"notAPlist", "<html><dict>" + kMetadata + kData + "</dict></html>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigDictionaryTest, LoadsFromFileAndMissingFileGivesNoKeys)
{
    const auto path =
        std::filesystem::path(::testing::TempDir()) / ("strings-" + std::to_string(::getpid()) + ".plist");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadFile opens it. The process id in the name keeps parallel runs apart.
    std::ofstream(path) << plist(kMetadata + kData);
    lark::ConfigDictionary config;
    EXPECT_TRUE(config.loadFile(path.string()));
    EXPECT_EQ(config.getString("k"), "v");
    std::filesystem::remove(path);
    EXPECT_FALSE(config.loadFile(path.string()));
    EXPECT_EQ(config.size(), 0u);
}

TEST(ConfigDictionaryTest, DirectoryInPlaceOfTheFileGivesNoKeys)
{
    const auto path =
        std::filesystem::path(::testing::TempDir()) / ("strings-dir-" + std::to_string(::getpid()) + ".plist");
    // On Linux a directory can be opened for reading and fails only when it is read, so a check of
    // the open alone would miss this case.
    std::filesystem::create_directories(path);
    lark::ConfigDictionary config;
    ASSERT_TRUE(config.loadString(plist(kMetadata + kData)));
    EXPECT_FALSE(config.loadFile(path.string()));
    EXPECT_EQ(config.size(), 0u);
    std::filesystem::remove(path);
}
