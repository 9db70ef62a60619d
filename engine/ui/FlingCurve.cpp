#include "engine/ui/FlingCurve.h"

#include <algorithm>
#include <cmath>

namespace lark::ui {
namespace {

// Deceleration of the friction model in points per second squared:
// friction · g · inches per metre · points per inch · a device tuning of 0.84.
constexpr float kDeceleration = 0.015f * 9.80665f * 39.37f * 160.0f * 0.84f;
// Where the curve turns from the start of the glide to its slowing end, as
// a fraction of the speed, and how steeply it slows (log 0.78 / log 0.9).
constexpr float kInflexion = 0.35f;
const float kDecelerationRate = std::log(0.78f) / std::log(0.9f);
// The glide follows 1 - (1 - t/T)^kShape, which starts exactly at the
// release speed for the distance and time above.
constexpr float kShape = 1 / kInflexion;

}  // namespace

FlingCurve::FlingCurve(float speed)
{
    if (speed <= 0) return;
    const float ratio = std::log(kInflexion * speed / kDeceleration);
    distance_ = kDeceleration * std::exp(kDecelerationRate / (kDecelerationRate - 1) * ratio);
    duration_ = std::exp(ratio / (kDecelerationRate - 1));
}

float FlingCurve::travelledAt(float seconds) const
{
    if (duration_ <= 0 || seconds >= duration_) return distance_;
    const float left = 1 - std::max(0.0f, seconds) / duration_;
    return distance_ * (1 - std::pow(left, kShape));
}

float FlingCurve::speedAt(float seconds) const
{
    if (duration_ <= 0 || seconds >= duration_) return 0;
    const float left = 1 - std::max(0.0f, seconds) / duration_;
    return distance_ * kShape / duration_ * std::pow(left, kShape - 1);
}

}  // namespace lark::ui
