// Lays UTF-8 text out in lines with a FreeType face: explicit line breaks,
// and with a maximum width, wrapping at spaces between Latin words and
// between any two Chinese characters. Text past the size any label can show
// is cut here. Also draws the lines into an image.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Label.h"
#include "engine/core/Texture.h"

#include <string>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;

namespace lark {

std::u32string decodeUtf8(const std::string& text);

struct TextLine {
    std::u32string text;
    std::vector<float> advances;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0, ascender = 0;
    Size textSize;

    // `maxWidth` 0 means no wrapping; then a line ends at kMaxTextSide.
    // Lines stop at `boxHeight` (0: none given) or kMaxTextSide, whichever
    // is larger.
    static TextLayout build(FT_Face face, float fontSize, const std::u32string& text, float maxWidth, float boxHeight);
    // The same lines for drawing at `scale` times `fontSize`: the advances
    // and line pitch scaled, the ascender measured at that size, so the text
    // keeps its lines, shape and width however its glyphs round.
    TextLayout scaled(FT_Face face, float fontSize, float scale) const;
    // White glyphs with coverage as alpha, aligned in a box of `box` pixels.
    Image rasterize(FT_Face face, float fontSize, Size box, TextHAlignment h, TextVAlignment v) const;
};

}  // namespace lark
