// Whether a stroke drawn by a finger is the stroke expected: both as lines
// of points in the unit square of the character's box (y up), the drawn one
// as the finger gave it (any spacing, any speed), the expected one its
// centre line. Pure geometry, no screen.
//
// Both lines are resampled to the same number of points spaced evenly along
// their length, which takes away the finger's speed. Then the drawn stroke
// must
//   - be long enough to be a stroke at all, and of a length near the
//     expected one (children overshoot and stop short);
//   - start near the expected start and end near the expected end;
//   - run the same way: the overall direction, and segment by segment, so
//     that a stroke drawn backwards fails even where its ends lie close;
//   - keep to the expected shape and place: the mean distance of the
//     resampled points and the discrete Frechet distance (the shortest leash
//     that walks both lines forwards) stay under their bounds.
// The bounds are fractions of the box, tuned on strokes synthesised from the
// 98 characters' centre lines with a child's wobble, offsets, scale, slant
// and uneven speed (tests/handwriting/StrokeMatcherTest.cpp).
#pragma once

#include "engine/core/Geometry.h"

#include <vector>

class StrokeMatcher {
public:
    struct Tolerances {
        float minLength = 0.04f;       // shorter is a tap or a slip
        float minLengthRatio = 0.45f;  // of the expected length
        float maxLengthRatio = 1.9f;
        float lengthSlack = 0.15f;  // added to the longest, for dots
        float endDistance = 0.24f;  // start to start, end to end
        float minDirectionCosine = 0.5f;
        float minSegmentCosine = 0.3f;  // mean over the resampled segments
        float meanDistance = 0.15f;
        float frechetDistance = 0.26f;
    };
    // What was measured, for tuning and for telling why a stroke failed.
    struct Judgement {
        bool ok = false;
        float length = 0, lengthRatio = 0;
        float startDistance = 0, endDistance = 0;
        float directionCosine = 0, segmentCosine = 0;
        float meanDistance = 0, frechetDistance = 0;
    };
    using Line = std::vector<lark::Vec2>;

    static constexpr int kSamples = 24;

    StrokeMatcher() = default;
    explicit StrokeMatcher(Tolerances tolerances) : tolerances_(tolerances) {}

    Judgement judge(const Line& drawn, const Line& expected) const;
    bool matches(const Line& drawn, const Line& expected) const { return judge(drawn, expected).ok; }
    // Whether a touch went far enough to be a stroke at all: a tap or a
    // slip is not judged.
    bool isStroke(const Line& drawn) const { return drawn.size() >= 2 && length(drawn) >= tolerances_.minLength; }

    static float length(const Line& line);
    // `count` points evenly spaced along the line, its ends included; a line
    // of no length gives `count` copies of its first point.
    static Line resample(const Line& line, int count);
    static float frechet(const Line& a, const Line& b);

private:
    Tolerances tolerances_;
};
