/*
 * Lays text out on demand, rasterizes it into one texture and draws that texture tinted. A setter
 * that changes a value drops layout_; the next measurement or draw builds it again through
 * layoutIfNeeded, and draw then decides whether new pixels are needed. The texture outlives the
 * layout, so changed text refills the same texture object. Colour enters only at draw time and
 * costs neither a layout nor a bitmap.
 */
#include "engine/core/Label.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/FontLibrary.h"
#include "engine/core/Renderer.h"
#include "engine/core/TextLayout.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"
#include "engine/core/Tint.h"

#include <algorithm>
#include <cmath>

namespace lark {

// The rasterized flag lives here, so dropping the layout also marks the bitmap stale, though
// texture_ still holds the old pixels until the next draw.
struct Label::Layout {
    TextLayout text;
    FT_Face face = nullptr;
    Size contentSize;
    bool rasterized = false;
};

Label::Label()
{
    setAnchorPoint({0.5f, 0.5f});
}

Label::~Label()
{
    // Gives back the reference that rasterize took when it made the texture.
    if (texture_) texture_->release();
}

namespace {

// A bitmap this close to the wanted scale is kept.
constexpr float kScaleTolerance = 0.005f;
// A scale grown past this ratio rasterizes at once, even while it changes.
constexpr float kGrowthBeforeSteady = 1.05f;
// Below this a label is a speck; its bitmap need not get smaller.
constexpr float kMinRasterScale = 0.125f;

// The tolerance is relative: 1.004 is near 1, 1.01 is not. The test b > 0 avoids a division by
// zero and makes a label not drawn before, whose lastDrawScale_ is 0, match nothing.
bool near(float a, float b)
{
    return b > 0 && std::abs(a / b - 1) <= kScaleTolerance;
}

// How many window pixels one node unit covers; the larger axis, so
// neither is drawn blurred.
float windowScaleOf(const AffineTransform& t)
{
    // Each hypot is the length one node unit along x or y has in the window, so rotation has no
    // effect: a node scaled 2 by 3 gives 3 at any angle.
    return std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
}

Label* configure(Label* label, const std::string& text, float fontSize, Size dimensions, TextHAlignment h,
                 TextVAlignment v)
{
    label->setString(text);
    label->setSystemFontSize(fontSize);
    label->setDimensions(dimensions);
    label->setAlignment(h, v);
    return autoreleased(label);
}

}  // namespace

Label* Label::createWithSystemFont(const std::string& text, const std::string& family, float fontSize, Size dimensions,
                                   TextHAlignment h, TextVAlignment v)
{
    auto* label = new Label;
    label->fontName_ = family;
    label->systemFont_ = true;
    return configure(label, text, fontSize, dimensions, h, v);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                            TextHAlignment h, TextVAlignment v)
{
    auto* label = new Label;
    // The path is resolved once here; layoutIfNeeded later looks the face up by this full path.
    label->fontName_ = Engine::current().files().fullPathForFilename(fontFile);
    label->systemFont_ = false;
    return configure(label, text, fontSize, dimensions, h, v);
}

void Label::setString(const std::string& text)
{
    // Setting the same text again keeps the layout and the bitmap, so callers may do it each
    // frame.
    if (text == text_) return;
    text_ = text;
    invalidate();
}

void Label::setSystemFontSize(float size)
{
    if (size == fontSize_) return;
    fontSize_ = size;
    invalidate();
}

void Label::setDimensions(Size dimensions)
{
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    invalidate();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    invalidate();
}

void Label::setTextColor(Color4B color)
{
    // No invalidate here: draw multiplies the colour in, so the bitmap stays valid.
    textColor_ = color;
}

void Label::invalidate()
{
    layout_.reset();
}

// Const because the const getters measure through it; layout_ is mutable for this reason.
void Label::layoutIfNeeded() const
{
    if (layout_) return;
    layout_ = std::make_unique<Layout>();
    FontLibrary& fonts = Engine::current().textures().fonts();
    layout_->face = systemFont_ ? fonts.systemFace(fontName_) : fonts.fileFace(fontName_);
    layout_->text =
        TextLayout::build(layout_->face, fontSize_, decodeUtf8(text_), dimensions_.width, dimensions_.height);
    Size natural = layout_->text.textSize;
    // A side that is not above zero takes the text's own size. With dimensions 200 by 0 and text
    // 60 high, the content size is 200 by 60.
    layout_->contentSize = {dimensions_.width > 0 ? dimensions_.width : natural.width,
                            dimensions_.height > 0 ? dimensions_.height : natural.height};
}

Size Label::getContentSize() const
{
    layoutIfNeeded();
    return layout_->contentSize;
}

Vec2 Label::endOfText() const
{
    layoutIfNeeded();
    const TextLayout& text = layout_->text;
    const Size box = layout_->contentSize;
    // Node coordinates start at the bottom, so the result subtracts from the box height. In a box
    // 100 high, two centred lines of 20 leave spare 60 and top 30, and the caret stands at 100 -
    // 30 - 40 = 30.
    const float spare = box.height - text.textSize.height;
    const float top = vAlign_ == TextVAlignment::Top      ? 0
                      : vAlign_ == TextVAlignment::Center ? std::floor(spare / 2)
                                                          : spare;
    // Empty text counts as one line, so the caret stands on the first line and not above it.
    const float lines = static_cast<float>(std::max<std::size_t>(1, text.lines.size()));
    const float width = text.lines.empty() ? 0 : text.lines.back().width;
    const float room = box.width - width;
    const float pen = hAlign_ == TextHAlignment::Left     ? 0
                      : hAlign_ == TextHAlignment::Center ? std::floor(room / 2)
                                                          : room;
    return {pen + width, box.height - top - text.lineHeight * lines};
}

float Label::lineHeight() const
{
    layoutIfNeeded();
    return layout_->text.lineHeight;
}

// The scale is capped so the bitmap stays within the side and pixel limits
// (never below the node size, which the layout already bounds).
float Label::rasterScaleFor(float windowScale) const
{
    const Size size = layout_->contentSize;
    // A node of 1000 by 100 allows 4.096 by its width, 40.96 by its height and about 6.48 by its
    // pixel count, so the cap is 4.096. draw returns early for sides below 1, so no division by
    // zero arises.
    const float cap = std::min({Label::kMaxTextSide / size.width, Label::kMaxTextSide / size.height,
                                std::sqrt(Label::kMaxRasterPixels / (size.width * size.height))});
    // A cap below 1 is raised to 1, so the limits never shrink a bitmap under the node size; a
    // small window scale still can, down to kMinRasterScale.
    return std::max(kMinRasterScale, std::min(windowScale, std::max(cap, 1.0f)));
}

bool Label::needsRaster(float scale) const
{
    if (!layout_->rasterized) return true;
    if (near(scale, rasterScale_)) return false;
    // With a bitmap made at 1.0, a scale of 1.1 rasterizes at once, while 1.03 or 0.5 waits until
    // two draws in a row show nearly the same scale. lastDrawScale_ must therefore still hold the
    // previous draw's value here.
    return scale > rasterScale_ * kGrowthBeforeSteady || near(scale, lastDrawScale_);
}

void Label::rasterize(float scale)
{
    const Size box{layout_->contentSize.width * scale, layout_->contentSize.height * scale};
    // Enlarged text is rasterized at the larger font size instead of stretched: size 20 at scale
    // 1.5 is drawn at 30 in a box 1.5 times as large.
    Image image = scale == 1.0f ? layout_->text.rasterize(layout_->face, fontSize_, box, hAlign_, vAlign_)
                                : layout_->text.scaled(layout_->face, fontSize_, scale)
                                      .rasterize(layout_->face, fontSize_ * scale, box, hAlign_, vAlign_);
    if (texture_) {
        texture_->replaceImage(std::move(image));
    } else {
        texture_ = Texture::create(std::move(image));
        texture_->retain();
    }
    layout_->rasterized = true;
    rasterScale_ = scale;
    ++rasterizations_;
}

// The bitmap is drawn at its own pixel size in the window, its top on the
// node's top edge.
void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity)
{
    layoutIfNeeded();
    Size size = layout_->contentSize;
    const float windowScale = windowScaleOf(nodeToWorld);
    // Returning before rasterize means empty, tiny or invisible labels make no bitmap. Past this
    // point a fresh layout forces a rasterization, so texture_ is set when it is used below.
    if (text_.empty() || size.width < 1 || size.height < 1 || opacity <= 0 || windowScale <= 0) return;
    const float scale = rasterScaleFor(windowScale);
    if (needsRaster(scale)) rasterize(scale);
    // Stored only after needsRaster has compared against the old value; stored earlier, every
    // scale would look steady.
    lastDrawScale_ = scale;
    Color3B node = getColor();
    Color3B tint{static_cast<std::uint8_t>(node.r * textColor_.r / 255),
                 static_cast<std::uint8_t>(node.g * textColor_.g / 255),
                 static_cast<std::uint8_t>(node.b * textColor_.b / 255)};
    const auto width = static_cast<float>(texture_->width()), height = static_cast<float>(texture_->height());
    // Divides by the scale the bitmap was made at, not the current one, since needsRaster may have
    // kept an older bitmap.
    const Size drawn{width / rasterScale_, height / rasterScale_};
    // The bitmap's height may differ from the node's. If a node 20.3 high has a bitmap 21 high at
    // scale 1, the offset is -0.7 and the surplus hangs below the bottom edge.
    const AffineTransform topAligned = nodeToWorld * AffineTransform{1, 0, 0, 1, 0, size.height - drawn.height};
    renderer.drawTexture(*texture_, Rect(0, 0, width, height), drawn, topAligned,
                         tintOf(tint, opacity * textColor_.a / 255.0f));
}

}  // namespace lark
