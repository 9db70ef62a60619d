// Colours of the sample art: one bright, friendly palette shared by every picture.
#pragma once

#include <cstdint>

namespace vsassets {

// Components run from 0 to 1 and are not multiplied by alpha. The default is opaque black.
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    // Takes 0xRRGGBB, one byte per channel: 0xff9f1c gives 255, 159 and 28, or about 1.0, 0.62 and
    // 0.11. Bits above the lowest 24 are ignored.
    static constexpr Colour rgb(std::uint32_t hex, double alpha = 1)
    {
        return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
    }
    // Mixes toward white (t > 0) or black (t < 0) by |t|.
    constexpr Colour shade(double t) const
    {
        // A channel of 0.4 becomes 0.55 with t = 0.25 and 0.3 with t = -0.25. Zero changes
        // nothing, and t must stay within -1 to 1 or channels can leave their range. Alpha is
        // kept.
        const double target = t > 0 ? 1.0 : 0.0;
        const double k = t > 0 ? t : -t;
        return {r + (target - r) * k, g + (target - g) * k, b + (target - b) * k, a};
    }
    // Replaces the alpha rather than multiplying it, so an earlier transparency is lost.
    constexpr Colour withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

namespace palette {
inline constexpr Colour sky = Colour::rgb(0x8fd3ff);
inline constexpr Colour skyLow = Colour::rgb(0xe3f6ff);
inline constexpr Colour grass = Colour::rgb(0x7bd66a);
inline constexpr Colour grassDark = Colour::rgb(0x4fb54a);
inline constexpr Colour sun = Colour::rgb(0xffd23f);
inline constexpr Colour orange = Colour::rgb(0xff9f1c);
inline constexpr Colour coral = Colour::rgb(0xff6b6b);
inline constexpr Colour pink = Colour::rgb(0xff8cc6);
inline constexpr Colour purple = Colour::rgb(0x9b7bff);
inline constexpr Colour blue = Colour::rgb(0x3fa7f5);
inline constexpr Colour teal = Colour::rgb(0x2ec4b6);
inline constexpr Colour green = Colour::rgb(0x5cc85a);
inline constexpr Colour cream = Colour::rgb(0xfff8e7);
inline constexpr Colour paper = Colour::rgb(0xfffdf6);
inline constexpr Colour brown = Colour::rgb(0x8a5a3b);
inline constexpr Colour ink = Colour::rgb(0x3b2f2a);
inline constexpr Colour white = Colour::rgb(0xffffff);
inline constexpr Colour red = Colour::rgb(0xe84a3c);
inline constexpr Colour grid = Colour::rgb(0xf2a7a0);
}  // namespace palette

}  // namespace vsassets
