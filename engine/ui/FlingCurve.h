// How a flung list slows down once the finger has let go: the distance and
// the time a release speed carries the content, and where it is on the way.
// The figures are those of a phone's native lists: a rolling friction of
// 0.015 under gravity on a 160 dpi screen, a view unit taken as one point.
// Faster flings go disproportionately further (distance grows with speed to
// the power 1.74), and the content starts at the release speed and comes
// smoothly to rest.
#pragma once

namespace lark::ui {

class FlingCurve {
public:
    // `speed` in view units a second; 0 or less gives a curve that stays put.
    explicit FlingCurve(float speed);

    float distance() const { return distance_; }
    float duration() const { return duration_; }
    // Distance covered `seconds` after the release (the whole distance past the end).
    float travelledAt(float seconds) const;
    // Speed left `seconds` after the release.
    float speedAt(float seconds) const;

private:
    float distance_ = 0;
    float duration_ = 0;
};

}  // namespace lark::ui
