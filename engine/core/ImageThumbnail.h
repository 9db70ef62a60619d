// A small copy of one rectangle of a PNG, decoded a row at a time and
// averaged straight down to the size asked for, so that a large picture
// never stands whole in memory: the cost is one source row and one row of
// sums. Used for previews of pictures far larger than they are shown.
#pragma once

#include "engine/core/Texture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace lark {

struct ThumbnailRegion {
    // The rectangle of the source, in pixels from its top-left corner; parts
    // outside the picture count as transparent.
    int left = 0, top = 0, width = 0, height = 0;
    // The size of the copy; never more than the rectangle's (no enlarging).
    int outWidth = 0, outHeight = 0;
};

class ImageThumbnail {
public:
    // Chooses the rectangle once the picture's own size is known.
    using RegionFor = std::function<ThumbnailRegion(int width, int height)>;

    // None for anything but a whole, non-interlaced PNG of a drawable size,
    // or an empty rectangle.
    static std::optional<Image> decodePng(const std::uint8_t* data, std::size_t size, const RegionFor& regionFor);
};

}  // namespace lark
