/*
 * Checks that fontconfig resolves each required family to that very family, and stops with an
 * exception otherwise; the list must agree with kFamily in Draw.cpp.
 */
#include "tools/assets/src/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <stdexcept>
#include <string>

namespace vsassets {

namespace {

bool installed(const char* family)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // A match is returned even for an absent family, namely the closest substitute, so only
    // comparing names shows whether it is there. `found` points into the match and must be read
    // before that is destroyed.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* found = nullptr;
    const bool same = match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
                      std::string(reinterpret_cast<const char*>(found)) == family;
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return same;
}

}  // namespace

void requireFonts()
{
    const struct {
        const char* family;
        const char* package;
    } fonts[] = {{"DejaVu Sans", "fonts-dejavu-core"}, {"WenQuanYi Micro Hei", "fonts-wqy-microhei"}};
    for (const auto& font : fonts)
        if (!installed(font.family))
            throw std::runtime_error(std::string("font \"") + font.family + "\" is missing (Debian package " +
                                     font.package + ")");
}

}  // namespace vsassets
