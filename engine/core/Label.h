// A text node: UTF-8 text in a system font (a family name resolved by
// fontconfig to an installed font that can draw Chinese) or a TrueType file
// from the assets. With dimensions set, the text is wrapped to the box width
// and aligned in the box. The text is measured on demand (in node units, at
// its font size) and rasterized only when first drawn, at the size it shows
// in the window: the font size times the node's scale in the window, so one
// bitmap pixel is one window pixel. It is rasterized again after text,
// font, size or box change, and when that scale has changed: at once when
// it has grown (the old bitmap would show blurred), else once the scale
// holds still, so a pulsing or shrinking label does not rasterize each frame.
// A label keeps only its current bitmap.
// A text's own size is capped at kMaxTextSide on each side: a longer line
// or more lines are cut, so no text makes a bitmap larger than that (or
// than the box given); a bitmap drawn larger than its node size stays within
// kMaxTextSide on each side and kMaxRasterPixels in all.
#pragma once

#include "engine/core/Node.h"

#include <memory>
#include <string>

namespace lark {

class Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    // Bitmaps beyond this on a side exceed the texture size of many GPUs:
    // text past it could never be shown.
    static constexpr float kMaxTextSide = 4096;
    // 16 MB of RGBA: a label shown enlarged gives up sharpness beyond it.
    static constexpr float kMaxRasterPixels = 4096.0f * 1024.0f;

    static Label* createWithSystemFont(const std::string& text, const std::string& family, float fontSize,
                                       Size dimensions = {}, TextHAlignment h = TextHAlignment::Left,
                                       TextVAlignment v = TextVAlignment::Top);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size dimensions = {}, TextHAlignment h = TextHAlignment::Left,
                                TextVAlignment v = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    // Text colour (multiplied with the node colour).
    void setTextColor(Color4B color);

    Size getContentSize() const override;
    // Where the text ends, for a caret after its last character: the left
    // end of the last line's bottom edge plus that line's width, in node
    // coordinates (the start of the first line for no text).
    Vec2 endOfText() const;
    // The height of one line of text, in node units.
    float lineHeight() const;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;
    // Number of rasterizations so far (to check the laziness).
    unsigned rasterizationCount() const { return rasterizations_; }
    // Window pixels per node unit of the bitmap last rasterized (0 before any).
    float rasterScale() const { return rasterScale_; }

protected:
    Label();
    ~Label() override;

private:
    void invalidate();
    void layoutIfNeeded() const;
    float rasterScaleFor(float windowScale) const;
    bool needsRaster(float scale) const;
    void rasterize(float scale);

    std::string text_, fontName_;
    bool systemFont_ = true;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Color4B textColor_{255, 255, 255, 255};
    struct Layout;
    mutable std::unique_ptr<Layout> layout_;
    Texture* texture_ = nullptr;
    unsigned rasterizations_ = 0;
    float rasterScale_ = 0;
    float lastDrawScale_ = 0;
};

}  // namespace lark
