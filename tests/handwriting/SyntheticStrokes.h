// Strokes as a child's finger draws them, made from a centre line: the
// whole stroke moved, scaled and slanted a little, a slow wobble across it
// and a finger's jitter, begun late or early and ended short or long, and
// sampled at an uneven speed (fast in the middle, slow at the ends, with
// pauses). Deterministic for a seed.
#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <random>
#include <vector>

namespace synthetic {

using Line = std::vector<lark::Vec2>;

// All in fractions of the character's box (angles in degrees).
struct Hand {
    float offset = 0.05f;   // the stroke moved by up to this far
    float scale = 0.1f;     // scaled about its middle by 1 ± this
    float rotation = 6;     // turned by up to this many degrees
    float wobble = 0.015f;  // a slow sideways wave of up to this height
    float jitter = 0.004f;  // per point
    float trim = 0.08f;     // each end cut or stretched by up to this share of the length
    int samples = 40;       // points the finger reports (about one a frame)
};

class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    // Uniform in [0, 1), the same on every standard library.
    float unit() { return static_cast<float>(engine_() >> 8) / 16777216.0f; }
    float between(float low, float high) { return low + (high - low) * unit(); }

private:
    std::mt19937 engine_;
};

Line draw(const Line& centreLine, const Hand& hand, Random& random);
// The same line walked from its end to its start.
Line reversed(Line line);
Line moved(Line line, lark::Vec2 by);

}  // namespace synthetic
