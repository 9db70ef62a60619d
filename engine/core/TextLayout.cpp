/*
 * Turns UTF-8 text into positioned lines and then into pixels. The decoded characters go to
 * build(), which measures each with FreeType and feeds it to LineBreaker; scaled() derives a
 * layout for another size, and rasterize() draws one into an image. A line's text and advances run
 * in parallel, one advance per character, and must be cut together. Each of the three layout steps
 * sets the pixel size on the face it is given and leaves it so.
 */
#include "engine/core/TextLayout.h"

#include "engine/core/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace lark {
namespace {

bool isSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Chinese, Japanese and Korean text, and their punctuation, may break anywhere.
bool breaksAnywhere(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that stays with the character before it, so never starts a line.
bool closesText(char32_t c)
{
    return std::u32string_view(U"，。、！？；：”’）》」』】〉…,.!?;:)").find(c) != std::u32string_view::npos;
}

// Punctuation that stays with the character after it, so never ends a line.
bool opensText(char32_t c)
{
    return std::u32string_view(U"“‘（《「『【〈(").find(c) != std::u32string_view::npos;
}

// FreeType gives advances in 1/64 pixel, so 640 means 10 pixels. A glyph that fails to load takes
// no width.
float advanceOf(FT_Face face, char32_t c)
{
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) return 0;
    return static_cast<float>(face->glyph->advance.x) / 64.0f;
}

void recomputeWidth(TextLine& line)
{
    line.width = 0;
    for (float a : line.advances) line.width += a;
}

// Trailing spaces must not count in the width, which later decides centring and right alignment.
void trimTrailingSpaces(TextLine& line)
{
    while (!line.text.empty() && isSpace(line.text.back())) {
        line.text.pop_back();
        line.advances.pop_back();
    }
    recomputeWidth(line);
}

// Greedy line filling; `breakAt` is where the current line may end. An
// unwrapped line that reaches the side cap takes nothing more before the
// next line break; no line is started past `maxLines`.
class LineBreaker {
public:
    // Writes straight into `lines`, which must outlive the breaker. A `maxWidth` of 0 or less
    // turns wrapping off.
    LineBreaker(std::vector<TextLine>& lines, float maxWidth, std::size_t maxLines)
        : lines_(lines), maxWidth_(maxWidth), maxLines_(maxLines)
    {
    }

    // Counts finished lines only, not the one being filled.
    bool full() const { return lines_.size() >= maxLines_; }
    bool lineClosed() const { return closed_; }

    void add(char32_t c, float advance)
    {
        if (c == U'\n') return newLine();
        if (maxWidth_ <= 0 && line_.width + advance > Label::kMaxTextSide) {
            closed_ = true;
            return;
        }
        bool space = isSpace(c);
        // Noted before the overflow test, so the line can also end right before `c` itself.
        if (mayBreakBefore(c)) breakAt_ = line_.text.size();
        // With advances of 10 and a limit of 40, "ab cd" overflows at "d": "ab" is pushed, "c"
        // moves down and "d" joins it. Spaces never wrap; they may hang over the edge until push()
        // trims them. An empty line takes even a character that is too wide.
        if (maxWidth_ > 0 && !space && !line_.text.empty() && line_.width + advance > maxWidth_) wrap();
        if (space && line_.text.empty() && wrapped_) return;  // no leading space after a wrap
        line_.text.push_back(c);
        line_.advances.push_back(advance);
        line_.width += advance;
    }

    void finish()
    {
        // The last line is pushed even when empty, so "a\n" gives two lines if the limit allows.
        // Once the limit is reached, what is left in the line is dropped.
        if (!full()) push();
    }

private:
    // Lines break after a space, and between two characters of which one is
    // Chinese unless punctuation binds them.
    bool mayBreakBefore(char32_t c) const
    {
        if (line_.text.empty()) return false;
        const char32_t previous = line_.text.back();
        if (isSpace(previous)) return true;
        return (breaksAnywhere(previous) || breaksAnywhere(c)) && !closesText(c) && !opensText(previous);
    }

    void newLine()
    {
        push();
        wrapped_ = false;
        // Reopens the line, so text after the break is taken again.
        closed_ = false;
    }

    void wrap()
    {
        TextLine tail;
        // With no break noted, or one right at the end, the tail stays empty and the line is cut
        // before the incoming character; this is how an overlong word gets split.
        if (breakAt_ > 0 && breakAt_ < line_.text.size()) {
            tail.text = line_.text.substr(breakAt_);
            tail.advances.assign(line_.advances.begin() + static_cast<long>(breakAt_), line_.advances.end());
            line_.text.resize(breakAt_);
            line_.advances.resize(breakAt_);
        }
        // The tail must be cut out first, since push() empties the line and resets the break
        // position. The tail starts at the last possible break, so it holds none itself.
        push();
        line_ = std::move(tail);
        recomputeWidth(line_);
        wrapped_ = true;
    }

    void push()
    {
        trimTrailingSpaces(line_);
        lines_.push_back(std::move(line_));
        // Moving leaves the old width behind, so the line is reset explicitly.
        line_ = {};
        breakAt_ = 0;
    }

    std::vector<TextLine>& lines_;
    float maxWidth_;
    std::size_t maxLines_;
    TextLine line_;
    // Index into the current line's text; 0 means no break found yet.
    std::size_t breakAt_ = 0;
    bool wrapped_ = false;
    bool closed_ = false;
};

// Copies a glyph's coverage into the alpha of `image` with its top left at (x0, y0).
void blitGlyph(Image& image, const FT_Bitmap& bitmap, int x0, int y0)
{
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        int y = y0 + static_cast<int>(row);
        // Glyphs may reach past the image, so each pixel is clipped.
        if (y < 0 || y >= image.height) continue;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            int x = x0 + static_cast<int>(col);
            if (x < 0 || x >= image.width) continue;
            // Rows are `pitch` bytes apart, which can differ from the width.
            std::uint8_t coverage = bitmap.buffer[row * bitmap.pitch + col];
            std::uint8_t& alpha = image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
            // Keeps the larger value, so a glyph's empty corner does not erase a neighbour it
            // overlaps.
            alpha = std::max(alpha, coverage);
        }
    }
}

}  // namespace

std::u32string decodeUtf8(const std::string& text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80 ? 0 : byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
        // A stray continuation byte or a sequence cut off by the end of the text becomes U+FFFD,
        // and decoding resumes one byte later.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload, and each further byte adds six bits: E4 B8 AD
        // gives 4, then 0x138, then 0x4E2D.
        char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

TextLayout TextLayout::build(FT_Face face, float fontSize, const std::u32string& text, float maxWidth, float boxHeight)
{
    TextLayout layout;
    if (!face) return layout;
    // Must come before the metrics and advances are read, as both depend on the size.
    FontLibrary::setPixelSize(face, fontSize);
    layout.lineHeight = std::ceil(static_cast<float>(face->size->metrics.height) / 64.0f);
    layout.ascender = std::ceil(static_cast<float>(face->size->metrics.ascender) / 64.0f);
    // Empty text still reports line height and ascender, but has no lines.
    if (text.empty()) return layout;
    const float heightCap = std::max(boxHeight, Label::kMaxTextSide);
    // At least one line is allowed; a cap of 100 with line height 30 allows three. The inner
    // maximum prevents a division by zero.
    const auto maxLines =
        static_cast<std::size_t>(std::max(1.0f, std::floor(heightCap / std::max(layout.lineHeight, 1.0f))));
    LineBreaker breaker(layout.lines, maxWidth, maxLines);
    for (char32_t c : text) {
        if (breaker.full()) break;
        // A closed line skips characters unmeasured until the next line break.
        if (c != U'\n' && breaker.lineClosed()) continue;
        breaker.add(c, c == U'\n' ? 0 : advanceOf(face, c));
    }
    breaker.finish();
    float width = 0;
    for (const auto& line : layout.lines) width = std::max(width, line.width);
    layout.textSize = {std::ceil(width), layout.lineHeight * static_cast<float>(layout.lines.size())};
    return layout;
}

// Keeps the line breaks and scales the measurements; without a face the copy comes back unscaled.
TextLayout TextLayout::scaled(FT_Face face, float fontSize, float scale) const
{
    TextLayout out = *this;
    if (!face) return out;
    FontLibrary::setPixelSize(face, fontSize * scale);
    // Scaled, not read from the face, so it agrees with the scaled text height.
    out.lineHeight = lineHeight * scale;
    out.ascender = std::ceil(static_cast<float>(face->size->metrics.ascender) / 64.0f);
    // The pen keeps the laid-out advances, scaled: advances measured again at
    // the new size round differently and would push the last glyphs out of
    // the box the label was given.
    float width = 0;
    for (TextLine& line : out.lines) {
        for (float& advance : line.advances) advance *= scale;
        recomputeWidth(line);
        width = std::max(width, line.width);
    }
    out.textSize = {std::ceil(width), textSize.height * scale};
    return out;
}

Image TextLayout::rasterize(FT_Face face, float fontSize, Size box, TextHAlignment h, TextVAlignment v) const
{
    Image image;
    image.width = std::max(1, static_cast<int>(std::ceil(box.width)));
    image.height = std::max(1, static_cast<int>(std::ceil(box.height)));
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    // White everywhere with alpha 0; glyphs write alpha only, which leaves the colour to a later
    // tint.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
    if (!face) return image;
    // `fontSize` has to be the size this layout was made for, since the pen follows the stored
    // advances.
    FontLibrary::setPixelSize(face, fontSize);
    float spare = box.height - textSize.height;
    // Box height 50 and text height 20 leave 30: centred text starts at row 15, bottom text at 30.
    // Text taller than the box gets a negative start unless aligned to the top, and is clipped.
    float top = v == TextVAlignment::Top ? 0 : v == TextVAlignment::Center ? std::floor(spare / 2) : spare;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const TextLine& line = lines[l];
        float room = box.width - line.width;
        float pen = h == TextHAlignment::Left ? 0 : h == TextHAlignment::Center ? std::floor(room / 2) : room;
        // Rows count downwards: with top 0, ascender 16 and line height 20, the second baseline is
        // row 36.
        int baseline = static_cast<int>(top + ascender + lineHeight * static_cast<float>(l));
        for (std::size_t k = 0; k < line.text.size(); ++k) {
            if (FT_Load_Char(face, line.text[k], FT_LOAD_RENDER) == 0)
                blitGlyph(image, face->glyph->bitmap, static_cast<int>(pen) + face->glyph->bitmap_left,
                          baseline - face->glyph->bitmap_top);
            // Advances even when the glyph failed to load, so the rest keep their places. The pen
            // stays fractional and is cut to whole pixels per glyph, so rounding does not add up.
            pen += line.advances[k];
        }
    }
    return image;
}

}  // namespace lark
