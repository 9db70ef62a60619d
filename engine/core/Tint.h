// The colour a node is drawn with: its colour and its effective opacity
// (0..1) as one RGBA tint.
#pragma once

#include "engine/core/Geometry.h"

#include <algorithm>
#include <cmath>

namespace lark {

inline Color4B tintOf(Color3B color, float opacity)
{
    auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255));
    return {color.r, color.g, color.b, alpha};
}

}  // namespace lark
