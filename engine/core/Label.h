// A text node: UTF-8 text in a system font (a family name resolved by
// fontconfig to an installed font that can draw Chinese) or a TrueType file
// from the assets. With dimensions set, the text is wrapped to the box width
// and aligned in the box. The text is measured on demand and rasterized
// only when first drawn, again only after text, font, size or box change.
// A text's own size is capped at kMaxTextSide on each side: a longer line
// or more lines are cut, so no text makes a bitmap larger than that (or
// than the box given).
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
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;
    // Number of rasterizations so far (to check the laziness).
    unsigned rasterizationCount() const { return rasterizations_; }

protected:
    Label();
    ~Label() override;

private:
    void invalidate();
    void layoutIfNeeded() const;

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
};

}  // namespace lark
