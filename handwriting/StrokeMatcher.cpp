/*
 * Turns a drawn and an expected line into measurements, and those into one verdict. judge() turns
 * away taps first, then resamples both lines to kSamples points so that point i of one can be
 * paired with point i of the other. Direction and mean distance come from those pairs, while
 * frechet() may pair points more loosely, as long as neither line runs backwards. A stroke passes
 * only when every bound holds, and the measurements are returned either way.
 */
#include "handwriting/StrokeMatcher.h"

#include <algorithm>
#include <cmath>

namespace {

float distance(lark::Vec2 a, lark::Vec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Cosine of the angle between two vectors; 0 when either has no length.
float cosine(lark::Vec2 a, lark::Vec2 b)
{
    const float la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
    if (la <= 0 || lb <= 0) return 0;
    return (a.x * b.x + a.y * b.y) / (la * lb);
}

// Both lines need the same number of points, at least 2, since b is indexed by a's size and the
// sum is divided by the count of segments. A segment of no length adds 0 and so pulls the mean
// down.
float meanSegmentCosine(const StrokeMatcher::Line& a, const StrokeMatcher::Line& b)
{
    float sum = 0;
    for (std::size_t i = 1; i < a.size(); ++i) sum += cosine(a[i] - a[i - 1], b[i] - b[i - 1]);
    return sum / static_cast<float>(a.size() - 1);
}

float meanDistance(const StrokeMatcher::Line& a, const StrokeMatcher::Line& b)
{
    float sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += distance(a[i], b[i]);
    return sum / static_cast<float>(a.size());
}

}  // namespace

float StrokeMatcher::length(const Line& line)
{
    float total = 0;
    for (std::size_t i = 1; i < line.size(); ++i) total += distance(line[i - 1], line[i]);
    return total;
}

StrokeMatcher::Line StrokeMatcher::resample(const Line& line, int count)
{
    Line out;
    if (line.empty() || count < 1) return out;
    out.reserve(static_cast<std::size_t>(count));
    const float total = length(line);
    if (total <= 0 || count == 1) return Line(static_cast<std::size_t>(count), line.front());
    const float step = total / static_cast<float>(count - 1);
    out.push_back(line.front());
    std::size_t segment = 1;
    float walked = 0;  // length of the line before `segment`
    for (int i = 1; i < count - 1; ++i) {
        const float target = step * static_cast<float>(i);
        // Walks on to the segment that holds `target` but never past the last one, so rounding
        // cannot run off the end. With (0,0), (1,0), (1,1) and count 5 the step is 0.5; for i = 3
        // the target is 1.5, `walked` becomes 1, and f = 0.5 gives (1,0.5).
        while (segment + 1 < line.size() && walked + distance(line[segment - 1], line[segment]) < target) {
            walked += distance(line[segment - 1], line[segment]);
            ++segment;
        }
        const lark::Vec2 from = line[segment - 1], to = line[segment];
        const float span = distance(from, to);
        const float f = span > 0 ? std::clamp((target - walked) / span, 0.0f, 1.0f) : 0;
        out.push_back(from + (to - from) * f);
    }
    // The end is copied rather than interpolated, so rounding along the way cannot shift it.
    out.push_back(line.back());
    return out;
}

// The discrete Frechet distance of two resampled lines, by the usual
// dynamic programme over one row at a time.
float StrokeMatcher::frechet(const Line& a, const Line& b)
{
    if (a.empty() || b.empty()) return 0;
    std::vector<float> row(b.size()), previous(b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            const float d = distance(a[i], b[j]);
            float reach;
            if (i == 0 && j == 0)
                reach = d;
            else if (i == 0)
                reach = row[j - 1];
            else if (j == 0)
                reach = previous[0];
            else
                reach = std::min({previous[j], previous[j - 1], row[j - 1]});
            // The shortest leash that brings both walks to a[i] and b[j]: the best of the ways in,
            // but never less than the gap between these two points.
            row[j] = std::max(reach, d);
        }
        std::swap(row, previous);
    }
    // The last swap left the finished row in `previous`; its last cell covers both whole lines.
    return previous.back();
}

StrokeMatcher::Judgement StrokeMatcher::judge(const Line& drawn, const Line& expected) const
{
    Judgement j;
    j.length = length(drawn);
    const float expectedLength = length(expected);
    // A tap or an expected line without a segment fails here with only `length` filled in; the
    // other measurements stay 0.
    if (!isStroke(drawn) || expected.size() < 2) return j;
    const Line a = resample(drawn, kSamples), b = resample(expected, kSamples);
    // The finger's jitter lengthens the raw line; the resampled one follows the stroke.
    const float drawnLength = length(a);
    j.lengthRatio = expectedLength > 0 ? drawnLength / expectedLength : 0;
    j.startDistance = distance(a.front(), b.front());
    j.endDistance = distance(a.back(), b.back());
    j.directionCosine = cosine(a.back() - a.front(), b.back() - b.front());
    j.segmentCosine = meanSegmentCosine(a, b);
    j.meanDistance = meanDistance(a, b);
    j.frechetDistance = frechet(a, b);

    const Tolerances& t = tolerances_;
    // The slack decides for short strokes: an expected length of 0.1 allows up to 0.25 rather than
    // 0.19, while 0.5 allows 0.95 by the ratio.
    const bool lengthOk = drawnLength >= expectedLength * t.minLengthRatio &&
                          drawnLength <= std::max(expectedLength * t.maxLengthRatio, expectedLength + t.lengthSlack);
    // A stroke that ends where it starts has no overall direction to compare.
    const bool directed = distance(b.front(), b.back()) >= t.minLength;
    const bool directionOk =
        (!directed || j.directionCosine >= t.minDirectionCosine) && j.segmentCosine >= t.minSegmentCosine;
    j.ok = lengthOk && j.startDistance <= t.endDistance && j.endDistance <= t.endDistance && directionOk &&
           j.meanDistance <= t.meanDistance && j.frechetDistance <= t.frechetDistance;
    return j;
}
