/*
 * Computes the smallest font sizes that stay legible, converting between window pixels and a
 * node's own units through its accumulated scale.
 */
#include "engine/ui/TextFloor.h"

#include "engine/core/Label.h"

#include <algorithm>
#include <cmath>

namespace lark::ui {

float TextFloor::designScale(Size window)
{
    return std::min(window.width / kDesignWidth, window.height / kDesignHeight);
}

float TextFloor::windowScaleOf(const Node& node)
{
    const AffineTransform t = node.nodeToWorldTransform();
    // The lengths of the transformed unit axes, which rotation leaves unchanged.
    return std::min(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
}

float TextFloor::readable(Size window)
{
    return kReadable * designScale(window);
}

float TextFloor::ruby(Size window, float characterEm)
{
    return std::max(kRuby * designScale(window), kRubyShare * characterEm);
}

float TextFloor::fontSizeFor(float fontSize, float unitsToWindow, float floorEm)
{
    // A collapsed node has no usable scale to divide by.
    if (unitsToWindow <= 0) return fontSize;
    // Font size 16 at scale 0.5 with floor 12 becomes 24.
    return std::max(fontSize, floorEm / unitsToWindow);
}

void TextFloor::raiseToReadable(Label& label, Size window)
{
    const float size = fontSizeFor(label.getSystemFontSize(), windowScaleOf(label), readable(window));
    if (size != label.getSystemFontSize()) label.setSystemFontSize(size);
}

}  // namespace lark::ui
