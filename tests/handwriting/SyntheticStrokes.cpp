/*
 * Bends a clean centre line into an imperfect finger stroke. draw resamples the line densely,
 * picks the distortions that hold for the whole stroke, then walks it point by point, using along
 * and normalAt for place and sideways direction. The randomness comes from the caller's Random, so
 * adding or reordering a draw changes every later value for the same seed.
 */
#include "tests/handwriting/SyntheticStrokes.h"

#include "handwriting/StrokeMatcher.h"

#include <algorithm>
#include <cmath>

namespace synthetic {

namespace {

constexpr float kPi = 3.14159265f;

lark::Vec2 along(const Line& dense, float f)
{
    // With 200 points, f = 0.5 gives 99.5, halfway between points 99 and 100.
    const float at = std::clamp(f, 0.0f, 1.0f) * static_cast<float>(dense.size() - 1);
    const auto i = static_cast<std::size_t>(std::floor(at));
    if (i + 1 >= dense.size()) return dense.back();
    return dense[i] + (dense[i + 1] - dense[i]) * (at - static_cast<float>(i));
}

// The unit normal of the dense line near f.
lark::Vec2 normalAt(const Line& dense, float f)
{
    // Because along clamps, the difference becomes one-sided at the ends.
    const lark::Vec2 a = along(dense, f - 0.02f), b = along(dense, f + 0.02f);
    const float l = std::hypot(b.x - a.x, b.y - a.y);
    // Coinciding points give no direction; a zero normal drops the wobble there.
    if (l <= 0) return {0, 0};
    return {-(b.y - a.y) / l, (b.x - a.x) / l};
}

}  // namespace

Line draw(const Line& centreLine, const Hand& hand, Random& random)
{
    const Line dense = StrokeMatcher::resample(centreLine, 200);
    // Extending past an end continues the end segment.
    const float startAt = random.between(-hand.trim, hand.trim);
    const float endAt = 1 + random.between(-hand.trim, hand.trim);
    const float wavePhase = random.between(0, 2 * kPi), waveCycles = random.between(0.5f, 1.5f);
    const float waveHeight = random.between(-hand.wobble, hand.wobble);
    const float angle = random.between(-hand.rotation, hand.rotation) * kPi / 180;
    const float scale = 1 + random.between(-hand.scale, hand.scale);
    // The square root spreads offsets evenly over the disc instead of crowding its centre.
    const float offsetAngle = random.between(0, 2 * kPi), offsetLength = hand.offset * std::sqrt(random.unit());
    const lark::Vec2 offset{offsetLength * std::cos(offsetAngle), offsetLength * std::sin(offsetAngle)};
    const lark::Vec2 middle = along(dense, 0.5f);
    const float speedSkew = random.between(0.2f, 0.9f);

    Line out;
    // At least two samples, since u divides by n - 1.
    const int n = std::max(2, hand.samples);
    for (int i = 0; i < n; ++i) {
        // Slow at both ends, fast in the middle; now and then a pause (a repeated point).
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        // The speed is 1 - speedSkew * cos(2 * kPi * u); a skew below 1 keeps it positive, so the
        // finger never runs backwards.
        const float eased = u - speedSkew * std::sin(2 * kPi * u) / (2 * kPi);
        const float f = startAt + (endAt - startAt) * eased;
        lark::Vec2 p;
        if (f < 0) {
            const lark::Vec2 d = dense[1] - dense[0];
            // f = -0.08 reaches about 16 segment lengths before the start.
            p = dense[0] + d * (f * static_cast<float>(dense.size() - 1));
        } else if (f > 1) {
            const lark::Vec2 d = dense[dense.size() - 1] - dense[dense.size() - 2];
            p = dense.back() + d * ((f - 1) * static_cast<float>(dense.size() - 1));
        } else {
            p = along(dense, f);
        }
        p = p + normalAt(dense, std::clamp(f, 0.0f, 1.0f)) *
                    (waveHeight * std::sin(wavePhase + 2 * kPi * waveCycles * std::clamp(f, 0.0f, 1.0f)));
        // Turned and scaled about the middle before the offset is added, so neither changes the
        // offset.
        const lark::Vec2 r = p - middle;
        p = middle +
            lark::Vec2{r.x * std::cos(angle) - r.y * std::sin(angle), r.x * std::sin(angle) + r.y * std::cos(angle)} *
                scale;
        p = p + offset +
            lark::Vec2{random.between(-hand.jitter, hand.jitter), random.between(-hand.jitter, hand.jitter)};
        out.push_back(p);
        // The repeats come on top of n, so the result can be longer than hand.samples.
        if (random.unit() < 0.05f) out.push_back(p);
    }
    return out;
}

Line reversed(Line line)
{
    std::reverse(line.begin(), line.end());
    return line;
}

Line moved(Line line, lark::Vec2 by)
{
    for (lark::Vec2& p : line) p = p + by;
    return line;
}

}  // namespace synthetic
