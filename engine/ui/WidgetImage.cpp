/*
 * Holds one counted reference to a cached texture and turns a widget's draw call into textured
 * quads. Loading swaps the reference; drawing stretches the whole image, cuts it at a fraction of
 * its width, or hands over to the 3 x 3 slicing. An empty slot has size zero and draws nothing, so
 * callers need no check before drawing.
 */
#include "engine/ui/WidgetImage.h"

#include "engine/core/Engine.h"
#include "engine/core/Renderer.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"

#include <algorithm>

namespace lark::ui {

AffineTransform translated(const AffineTransform& t, float x, float y)
{
    AffineTransform move;
    move.tx = x;
    move.ty = y;
    return t * move;
}

WidgetImage::~WidgetImage()
{
    clear();
}

void WidgetImage::load(const std::string& name)
{
    Texture* texture = name.empty() ? nullptr : Engine::current().textures().addImage(name);
    // Retained before clear() releases the old texture: when both names lead to the same one,
    // releasing first could drop its last reference.
    if (texture) texture->retain();
    clear();
    texture_ = texture;
    name_ = texture ? name : std::string();
}

void WidgetImage::clear()
{
    if (texture_) texture_->release();
    texture_ = nullptr;
    name_.clear();
}

Size WidgetImage::size() const
{
    if (!texture_) return {};
    return {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

void WidgetImage::draw(Renderer& renderer, Size size, const AffineTransform& nodeToWorld, Color4B tint,
                       bool nineSlice) const
{
    if (!texture_) return;
    if (nineSlice) {
        drawSliced(renderer, size, nodeToWorld, tint);
        return;
    }
    // The parameter hides the method of the same name, hence this->.
    const Size full = this->size();
    renderer.drawTexture(*texture_, Rect(0, 0, full.width, full.height), size, nodeToWorld, tint);
}

void WidgetImage::drawCropped(Renderer& renderer, Size size, float fraction, const AffineTransform& nodeToWorld,
                              Color4B tint) const
{
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (!texture_ || fraction <= 0) return;
    const Size full = this->size();
    // Source and target shrink together, so the picture is uncovered from the left, not squeezed:
    // at 0.25, a 200 pixel wide image drawn 100 wide puts its first 50 pixels on 25.
    renderer.drawTexture(*texture_, Rect(0, 0, full.width * fraction, full.height),
                         Size(size.width * fraction, size.height), nodeToWorld, tint);
}

// Columns and rows of the source are thirds of the image; on screen the
// caps keep their pixel size (shrunk evenly when the target is smaller than
// two caps) and the middle stretches.
void WidgetImage::drawSliced(Renderer& renderer, Size size, const AffineTransform& nodeToWorld, Color4B tint) const
{
    // texture_ is used unchecked from here on; draw() has already returned for an empty slot.
    const Size full = this->size();
    const float srcW[3] = {full.width / 3, full.width / 3, full.width - 2 * (full.width / 3)};
    const float srcH[3] = {full.height / 3, full.height / 3, full.height - 2 * (full.height / 3)};
    // A 90 pixel wide image has caps of 30: a target of 200 splits into 30, 140, 30, while one of
    // 40 gets caps of 20 and no middle, which the loop skips.
    const float capX = std::min(srcW[0], size.width / 2);
    const float capY = std::min(srcH[0], size.height / 2);
    const float dstW[3] = {capX, size.width - 2 * capX, capX};
    const float dstH[3] = {capY, size.height - 2 * capY, capY};
    const float srcX[3] = {0, srcW[0], srcW[0] * 2};
    const float dstX[3] = {0, dstW[0], dstW[0] + dstW[1]};
    // Source rows run top to bottom, node rows bottom to top.
    const float srcY[3] = {0, srcH[0], srcH[0] * 2};
    // Row 0 is the top of the picture, so it gets the highest y: with height 100 and caps of 30
    // the rows start at 70, 30 and 0.
    const float dstY[3] = {size.height - dstH[0], dstH[2], 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (dstW[col] <= 0 || dstH[row] <= 0) continue;
            renderer.drawTexture(*texture_, Rect(srcX[col], srcY[row], srcW[col], srcH[row]),
                                 Size(dstW[col], dstH[row]), translated(nodeToWorld, dstX[col], dstY[row]), tint);
        }
    }
}

}  // namespace lark::ui
