/*
 * Inverts affine transforms and bounds transformed rectangles.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace lark {

AffineTransform AffineTransform::inverted() const
{
    const float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0, has no inverse; callers get the
    // identity instead of a division by zero.
    if (det == 0) return identity();
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect AffineTransform::apply(const Rect& r) const
{
    const Vec2 corners[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                             apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    // Rotation or mirroring can make any corner the extreme one, so all four are compared.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace lark
