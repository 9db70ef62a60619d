// Where and how big a child writes a character when the writing frame
// shows no outline to trace: a smaller character anywhere in the frame is
// as good as one that fills it, as long as each stroke keeps its place
// among the child's own strokes.
//
// The child's strokes written so far are fitted to the model's by the
// least-squares scale and shift (no turn: a slanted character stays
// slanted), their points paired after resampling each stroke evenly. The
// next stroke is judged after that fit, so its place counts relative to
// the others; the first stroke, with nothing to fit to, is judged on its
// shape and direction alone (fitted to the model stroke by itself). A child
// whose strokes so far lie about where the outline would be is also judged
// as if it were shown, which forgives a first stroke's own slips. Refitted
// after every stroke. Pure geometry.
#pragma once

#include "handwriting/StrokeMatcher.h"

#include <optional>

// p -> p * scale + shift, in the unit square of the character's box.
struct ScaleShift {
    float scale = 1;
    lark::Vec2 shift;

    lark::Vec2 apply(lark::Vec2 p) const { return p * scale + shift; }
    StrokeMatcher::Line apply(const StrokeMatcher::Line& line) const;
    ScaleShift inverse() const { return {1 / scale, shift * (-1 / scale)}; }
};

class ChildsPlacement {
public:
    // How much smaller (up to 4 times) or bigger (up to 2 times) than the
    // box the child may write.
    static constexpr float kMinScale = 0.5f, kMaxScale = 4;
    // How far on average the fit may move the child's strokes for the
    // child to count as writing where the outline would be.
    static constexpr float kInFrameDistance = 0.1f;

    // The scale and shift that best take the points `from` onto the paired
    // points `to`; none when `from` has no extent or the fit is out of bounds.
    static std::optional<ScaleShift> fit(const StrokeMatcher::Line& from, const StrokeMatcher::Line& to);

    // A stroke of the child's that was accepted, with its model stroke.
    void add(const StrokeMatcher::Line& drawn, const StrokeMatcher::Line& model);
    void clear();
    // From the child's writing to the model's box; none before a stroke is in.
    std::optional<ScaleShift> childToModel() const;
    // `drawn` judged against `expected` where the child writes.
    StrokeMatcher::Judgement judge(const StrokeMatcher& matcher, const StrokeMatcher::Line& drawn,
                                   const StrokeMatcher::Line& expected) const;

private:
    bool writesInTheFrame(const ScaleShift& childToModel) const;

    // Every accepted stroke resampled, one after another.
    StrokeMatcher::Line drawn_, model_;
};
