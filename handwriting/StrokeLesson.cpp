/*
 * Scores a character as a run of judged strokes: a match, or the third miss in a row on the same
 * stroke, moves the lesson on by exactly one, and the stars follow from the totals of misses and
 * helps.
 */
#include "handwriting/StrokeLesson.h"

StrokeLesson::StrokeLesson(CharacterStrokes strokes, StrokeMatcher matcher)
    : strokes_(std::move(strokes)), matcher_(matcher)
{
}

StrokeLesson::Outcome StrokeLesson::judge(const StrokeMatcher::Line& drawn)
{
    Outcome outcome{next(), false, false};
    if (finished()) return outcome;
    const StrokeMatcher::Line& expected = strokes_.lines()[next_];
    outcome.ok =
        whereTheChildWrites_ ? placement_.judge(matcher_, drawn, expected).ok : matcher_.matches(drawn, expected);
    if (outcome.ok) {
        // Recorded in both judging modes, so strokes matched against the box still count for the
        // placement if the mode is switched midway. A helped stroke never gets here.
        placement_.add(drawn, expected);
        ++next_;
        missesOnNext_ = 0;
        return outcome;
    }
    ++misses_;
    if (++missesOnNext_ < kMissesBeforeHelp) return outcome;
    outcome.helped = true;
    ++helps_;
    ++next_;
    missesOnNext_ = 0;
    return outcome;
}

int StrokeLesson::stars() const
{
    if (!finished()) return 0;
    if (helps_ > 0) return 1;
    return misses_ > 0 ? 2 : 3;
}

void StrokeLesson::restart()
{
    next_ = 0;
    missesOnNext_ = misses_ = helps_ = 0;
    placement_.clear();
}

ScaleShift StrokeLesson::modelToChild() const
{
    if (!whereTheChildWrites_) return {};
    const std::optional<ScaleShift> childToModel = placement_.childToModel();
    return childToModel ? childToModel->inverse() : ScaleShift{};
}
