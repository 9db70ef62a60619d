// The generated pictures, sounds and font read back as the app will read them.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

#include "tests/tools/assets/AssetLists.h"
#include "tests/tools/assets/MediaFiles.h"

namespace fs = std::filesystem;
using namespace assettest;

namespace {

// The list is read on the first call and kept for the later ones, so the tests in one process
// share a single copy.
const std::vector<std::string>& manifest()
{
    static const auto names = readList(std::string(VERSOLARK_ASSET_LISTS) + "/manifest.txt");
    return names;
}

// A test name from a file name: letters and digits only.
std::string sanitized(std::string name)
{
    // GoogleTest takes only letters, digits and underscores in a parameter's name, so "menubg.png"
    // becomes "menubg_png". The cast matters because isalnum is undefined for a negative char,
    // which a non-ASCII byte can be.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Code points of UTF-8 text.
std::vector<char32_t> codePoints(const std::string& utf8)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = utf8[i];
        // The lead byte gives the sequence length, and the shifted mask strips its length bits.
        // For U+0101, bytes C4 81: length 2, C4 & 1F = 4, then 4 << 6 | 1 = 0x101. The text is
        // taken to be well-formed UTF-8; a sequence cut off at the end stops at the last byte
        // instead of reading past it.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
        out.push_back(code);
        i += length;
    }
    return out;
}

}  // namespace

TEST(Pictures, EveryListedPictureDecodes)
{
    // Failures are collected rather than asserted one by one, so a run reports how many pictures
    // are broken and names the first.
    std::vector<std::string> broken;
    for (const auto& name : manifest())
        if ((name.ends_with(".png") || name.ends_with(".jpg")) && !readPicture(assetPath(name))) broken.push_back(name);
    EXPECT_TRUE(broken.empty()) << broken.size()
                                << " picture(s) do not decode, first: " << (broken.empty() ? "" : broken[0]);
}

struct SizeCase {
    const char* name;
    int width, height;
};

class PictureSize : public testing::TestWithParam<SizeCase> {};

TEST_P(PictureSize, FitsTheLayout)
{
    const auto picture = readPicture(assetPath(GetParam().name));
    // Must be fatal: the lines below dereference the optional.
    ASSERT_TRUE(picture) << GetParam().name;
    EXPECT_EQ(picture->width, GetParam().width);
    EXPECT_EQ(picture->height, GetParam().height);
}

// Backgrounds and full-screen overlays are drawn for the 800 x 480 design size;
// elements shown at a small scale factor are drawn large enough to stay sharp.
INSTANTIATE_TEST_SUITE_P(
    Layout, PictureSize,
    testing::Values(SizeCase{"menubg.png", 800, 480}, SizeCase{"gatebg.png", 800, 480},
                    SizeCase{"game637_gamebg.png", 800, 480}, SizeCase{"game638_playset_bg.png", 800, 480},
                    SizeCase{"game301_gamebg.png", 800, 480}, SizeCase{"game404_gamebg_zt.png", 800, 480},
                    SizeCase{"comment_bg.png", 800, 480}, SizeCase{"yszc_blackbg.png", 800, 480},
                    SizeCase{"resultbg.png", 800, 480}, SizeCase{"comment_editbox_bg.png", 528, 228},
                    SizeCase{"game637_detail_btn_set.png", 500, 500}, SizeCase{"game404_ym1.jpg", 210, 210},
                    SizeCase{"game301_1_pic.png", 300, 300}),
    [](const auto& info) { return sanitized(info.param.name); });

// Pairs x_light.png with x.png by swapping the suffix. The pressed picture's mean must exceed the
// plain one's by more than 10 of 255 levels: 120 needs more than 130. A missing plain picture
// fails the test too, since it does not decode.
TEST(Pictures, PressedLooksAreClearlyLighter)
{
    int pairs = 0;
    for (const auto& name : manifest()) {
        if (!name.ends_with("_light.png")) continue;
        const std::string plain = name.substr(0, name.size() - std::string("_light.png").size()) + ".png";
        const auto light = readPicture(assetPath(name)), normal = readPicture(assetPath(plain));
        ASSERT_TRUE(light && normal) << name;
        EXPECT_GT(light->meanLuminance, normal->meanLuminance + 10) << name;
        ++pairs;
    }
    // Without this the test would pass if no name in the manifest matched the suffix.
    EXPECT_GT(pairs, 0);
}

struct SoundCase {
    const char* prefix;
    double minSeconds, maxSeconds;
};

class SoundDuration : public testing::TestWithParam<SoundCase> {};

// Checks a whole family of sounds, chosen by name prefix, against one range of seconds with both
// ends included. The first file that does not decode ends the test for that family.
TEST_P(SoundDuration, IsARealRecordingOfFittingLength)
{
    int checked = 0;
    for (const auto& name : manifest()) {
        if (!name.starts_with(GetParam().prefix) || !name.ends_with(".mp3")) continue;
        const auto seconds = mp3Duration(assetPath(name));
        ASSERT_TRUE(seconds) << name << " does not decode";
        EXPECT_GE(*seconds, GetParam().minSeconds) << name;
        EXPECT_LE(*seconds, GetParam().maxSeconds) << name;
        ++checked;
    }
    // A prefix that matches no file is a failure, not an empty success.
    EXPECT_GT(checked, 0) << GetParam().prefix;
}

INSTANTIATE_TEST_SUITE_P(Families, SoundDuration,
                         testing::Values(SoundCase{"ef_", 0.1, 2.0}, SoundCase{"bgmusic_", 8.0, 30.0},
                                         SoundCase{"game301_", 1.0, 8.0}, SoundCase{"game404_", 0.3, 8.0}),
                         [](const auto& info) { return sanitized(info.param.prefix); });

// Opens the app's font anew for each test. The face belongs to the library, so it has to be
// released first.
class AppFont : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
        ASSERT_EQ(FT_New_Face(library, assetPath("fonts/huawenyuanti.ttf").c_str(), 0, &face), 0);
    }
    void TearDown() override
    {
        // TearDown also runs after a fatal failure in SetUp, when face may still be null.
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    // A glyph that exists and has an outline: some fonts map a code point to an empty glyph.
    bool draws(char32_t code)
    {
        // Index 0 is the font's missing-glyph slot. FT_LOAD_NO_SCALE loads the outline in font
        // units, so no character size has to be set on the face beforehand.
        const FT_UInt index = FT_Get_Char_Index(face, code);
        return index != 0 && FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) == 0 && face->glyph->outline.n_points > 0;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

TEST_F(AppFont, DrawsEveryToneMarkedVowel)
{
    for (char32_t code : codePoints("āáǎàōóǒòēéěèīíǐìūúǔùǖǘǚǜü"))
        EXPECT_TRUE(draws(code)) << "U+" << std::hex << static_cast<unsigned>(code);
}

TEST_F(AppFont, DrawsEveryCharacterOfTheTextResources)
{
    // A set lists a missing character once, in code point order, however many texts use it. Codes
    // up to 0x20, the space and control characters such as line breaks, are skipped because they
    // have no outline to draw.
    std::set<char32_t> missing;
    for (const auto& [key, text] : readPlist(assetPath("strings.plist")).values)
        for (char32_t code : codePoints(text))
            if (code > 0x20 && !draws(code)) missing.insert(code);
    std::ostringstream list;
    for (char32_t code : missing) list << " U+" << std::hex << static_cast<unsigned>(code);
    EXPECT_TRUE(missing.empty()) << list.str();
    // file_size throws when the licence is absent, so that fails the test as well as a nearly
    // empty file.
    EXPECT_GT(fs::file_size(assetPath("fonts/huawenyuanti.LICENSE.txt")), 100u);
}
