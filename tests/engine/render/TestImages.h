// Small real image files for the render tests.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Texture.h"

#include <string>

namespace lark::testing {

// Builds an image of one colour in memory, held as RGBA with four bytes a pixel, so 3 by 2 takes
// 24 bytes.
inline Image solidImage(int width, int height, Color4B color)
{
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = color.r;
        image.rgba[i + 1] = color.g;
        image.rgba[i + 2] = color.b;
        image.rgba[i + 3] = color.a;
    }
    return image;
}

inline Color4B pixelAt(const Image& image, int x, int yFromBottom)
{
    // Rows are stored top first, so the y is flipped: with height 240, yFromBottom 0 reads row
    // 239. Coordinates must lie inside the image.
    const int y = image.height - 1 - yFromBottom;
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace lark::testing
