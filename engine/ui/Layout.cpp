/*
 * Draws a container in layers: background colour, background image, children, then the overlay a
 * subclass may add. The clip, when enabled, surrounds them all.
 */
#include "engine/ui/Layout.h"

#include "engine/core/Renderer.h"

namespace lark::ui {

Layout* Layout::create()
{
    return autoreleased(new Layout);
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity)
{
    // Leaves before the clip is pushed, so pushes and pops stay paired.
    if (!isVisible()) return;
    const AffineTransform nodeToWorld = parentToWorld * nodeToParentTransform();
    const Size size = getContentSize();
    if (clipping_) renderer.pushClip(nodeToWorld.apply(Rect(0, 0, size.width, size.height)));
    Node::visit(renderer, parentToWorld, parentOpacity);
    drawOverlay(renderer, nodeToWorld, parentOpacity * static_cast<float>(getOpacity()) / 255.0f);
    if (clipping_) renderer.popClip();
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity)
{
    const Size size = getContentSize();
    if (colorType_ == BackGroundColorType::SOLID) {
        // The colour has no alpha of its own; adding 0.5 rounds to nearest, so opacity 0.5 gives
        // 128.
        renderer.fillRect(size, nodeToWorld,
                          {bgColor_.r, bgColor_.g, bgColor_.b, static_cast<std::uint8_t>(opacity * 255.0f + 0.5f)});
    }
    bgImage_.draw(renderer, size, nodeToWorld, tint(opacity), false);
}

}  // namespace lark::ui
