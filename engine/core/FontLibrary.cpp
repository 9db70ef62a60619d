/*
 * Finds installed fonts through fontconfig and opens them as FreeType faces, each kept for reuse.
 * A family name is resolved to a "path#index" string, which is split again and passed to the same
 * opener that font files use. Two maps hold the results, one by file and index, one by family, so
 * several families can share one face.
 */
#include "engine/core/FontLibrary.h"

#include <algorithm>
#include <cmath>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace lark {
namespace {

// A font is good for our texts when it has these (Chinese) characters.
constexpr FcChar32 kProbeChars[] = {0x4E2D, 0x6587, 0x5B57};

bool drawsChinese(FcPattern* font)
{
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
    for (FcChar32 c : kProbeChars)
        if (!FcCharSetHasChar(chars, c)) return false;
    return true;
}

// The text fontconfig hands out belongs to the pattern; returning a std::string copies it before
// resolveFamily destroys the font set.
std::string fileOf(FcPattern* font, int* index)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return {};
    if (FcPatternGetInteger(font, FC_INDEX, 0, index) != FcResultMatch) *index = 0;
    return reinterpret_cast<const char*>(file);
}

}  // namespace

FontLibrary::FontLibrary()
{
    FT_Init_FreeType(&library_);
}

FontLibrary::~FontLibrary()
{
    // familyFaces_ holds the same handles as faces_, so walking it too would free a face twice.
    for (auto& [key, face] : faces_) FT_Done_Face(face);
    FT_Done_FreeType(library_);
}

FT_Face FontLibrary::open(const std::string& path, int index)
{
    std::string key = path + "#" + std::to_string(index);
    if (auto found = faces_.find(key); found != faces_.end()) return found->second;
    FT_Face face = nullptr;
    if (!library_ || FT_New_Face(library_, path.c_str(), index, &face) != 0) return nullptr;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    faces_[key] = face;
    return face;
}

// "path#index" of the best installed font for the family that draws Chinese.
std::string FontLibrary::resolveFamily(const std::string& family) const
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return {};
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    std::string chosen;
    for (int i = 0; fonts && i < fonts->nfont && chosen.empty(); ++i) {
        int index = 0;
        if (drawsChinese(fonts->fonts[i])) chosen = fileOf(fonts->fonts[i], &index) + "#" + std::to_string(index);
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(pattern);
    return chosen;
}

FT_Face FontLibrary::systemFace(const std::string& family)
{
    // A null face is remembered as well, so a family without a match is not searched for again.
    if (auto found = familyFaces_.find(family); found != familyFaces_.end()) return found->second;
    std::string chosen = resolveFamily(family);
    FT_Face face = nullptr;
    // The last '#' is the separator, as the path may hold one: "/f/a#b.ttf#2" gives "/f/a#b.ttf"
    // and index 2.
    if (auto hash = chosen.rfind('#'); hash != std::string::npos)
        face = open(chosen.substr(0, hash), std::stoi(chosen.substr(hash + 1)));
    familyFaces_[family] = face;
    return face;
}

FT_Face FontLibrary::fileFace(const std::string& path)
{
    if (FT_Face face = open(path, 0)) return face;
    return systemFace("sans-serif");
}

void FontLibrary::setPixelSize(FT_Face face, float size)
{
    // Rounds to whole pixels, at least 1: 23.5 becomes 24, and 0.2 becomes 1.
    auto pixels = static_cast<FT_UInt>(std::lround(std::max(1.0f, size)));
    if (face->size && face->size->metrics.y_ppem == pixels) return;
    FT_Set_Pixel_Sizes(face, 0, pixels);
}

}  // namespace lark
