#include "handwriting/ChildsPlacement.h"

#include <cmath>

namespace {

lark::Vec2 mean(const StrokeMatcher::Line& line)
{
    lark::Vec2 sum;
    for (lark::Vec2 p : line) sum = sum + p;
    return sum * (1 / static_cast<float>(line.size()));
}

void append(StrokeMatcher::Line& to, const StrokeMatcher::Line& line)
{
    const StrokeMatcher::Line even = StrokeMatcher::resample(line, StrokeMatcher::kSamples);
    to.insert(to.end(), even.begin(), even.end());
}

}  // namespace

StrokeMatcher::Line ScaleShift::apply(const StrokeMatcher::Line& line) const
{
    StrokeMatcher::Line out;
    out.reserve(line.size());
    for (lark::Vec2 p : line) out.push_back(apply(p));
    return out;
}

// Minimises the sum of |from_i * s + t - to_i|^2: s is the covariance of
// the centred points over the spread of `from`, t moves the means together.
std::optional<ScaleShift> ChildsPlacement::fit(const StrokeMatcher::Line& from, const StrokeMatcher::Line& to)
{
    if (from.empty() || from.size() != to.size()) return std::nullopt;
    const lark::Vec2 a = mean(from), b = mean(to);
    float covariance = 0, spread = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const lark::Vec2 p = from[i] - a, q = to[i] - b;
        covariance += p.x * q.x + p.y * q.y;
        spread += p.x * p.x + p.y * p.y;
    }
    if (spread <= 1e-8f) return std::nullopt;
    const float scale = covariance / spread;
    if (!(scale >= kMinScale && scale <= kMaxScale)) return std::nullopt;
    return ScaleShift{scale, b - a * scale};
}

void ChildsPlacement::add(const StrokeMatcher::Line& drawn, const StrokeMatcher::Line& model)
{
    if (drawn.size() < 2 || model.size() < 2) return;
    append(drawn_, drawn);
    append(model_, model);
}

void ChildsPlacement::clear()
{
    drawn_.clear();
    model_.clear();
}

std::optional<ScaleShift> ChildsPlacement::childToModel() const
{
    return fit(drawn_, model_);
}

// Whether the fit moves the child's strokes by little on average.
bool ChildsPlacement::writesInTheFrame(const ScaleShift& childToModel) const
{
    float moved = 0;
    for (lark::Vec2 p : drawn_) {
        const lark::Vec2 d = childToModel.apply(p) - p;
        moved += std::hypot(d.x, d.y);
    }
    return moved <= kInFrameDistance * static_cast<float>(drawn_.size());
}

StrokeMatcher::Judgement ChildsPlacement::judge(const StrokeMatcher& matcher, const StrokeMatcher::Line& drawn,
                                                const StrokeMatcher::Line& expected) const
{
    std::optional<ScaleShift> placed = childToModel();
    // A child writing about where the outline would be may be judged there
    // too: a fit from a stroke or two carries that stroke's own slips over
    // to the next.
    if (!placed || writesInTheFrame(*placed)) {
        const StrokeMatcher::Judgement inFrame = matcher.judge(drawn, expected);
        if (inFrame.ok) return inFrame;
    }
    // Nothing to place it by yet: the stroke's own shape against the model's.
    if (!placed && matcher.isStroke(drawn))
        placed = fit(StrokeMatcher::resample(drawn, StrokeMatcher::kSamples),
                     StrokeMatcher::resample(expected, StrokeMatcher::kSamples));
    if (!placed) {
        StrokeMatcher::Judgement refused = matcher.judge({}, expected);
        refused.length = StrokeMatcher::length(drawn);
        return refused;
    }
    return matcher.judge(placed->apply(drawn), expected);
}
