// Writing one character stroke by stroke: which stroke comes next, the
// misses on it, which strokes the child was helped with, and the stars once
// the last stroke is done. Each drawn stroke (unit square of the
// character's box) is judged against the next stroke only; the third miss
// on a stroke gives that stroke as helped and moves on. Pure logic.
#pragma once

#include "handwriting/CharacterStrokes.h"
#include "handwriting/ChildsPlacement.h"
#include "handwriting/StrokeMatcher.h"

#include <vector>

class StrokeLesson {
public:
    static constexpr int kMissesBeforeHelp = 3;

    struct Outcome {
        int index = 0;  // the stroke judged, from 0 in writing order
        bool ok = false;
        bool helped = false;  // this miss was the last one: the stroke is given
    };

    explicit StrokeLesson(CharacterStrokes strokes, StrokeMatcher matcher = {});

    // Back to the first stroke, nothing missed.
    void restart();
    // Judged where the child writes (ChildsPlacement) rather than where the
    // box is: for a frame that shows no outline to trace.
    void judgeWhereTheChildWrites(bool on) { whereTheChildWrites_ = on; }
    bool judgesWhereTheChildWrites() const { return whereTheChildWrites_; }
    // From the model's box to where the child writes, once a stroke is in
    // while judged so; the box itself otherwise.
    ScaleShift modelToChild() const;
    // A touch too short to be a stroke (a tap) is no miss: it is not judged.
    bool isStroke(const StrokeMatcher::Line& drawn) const { return matcher_.isStroke(drawn); }
    // Judges a drawn stroke against the next one; nothing to judge once finished.
    Outcome judge(const StrokeMatcher::Line& drawn);

    bool finished() const { return next_ >= strokes_.count(); }
    // The stroke expected next (the count of strokes once finished).
    int next() const { return static_cast<int>(next_); }
    int count() const { return static_cast<int>(strokes_.count()); }
    const StrokeMatcher::Line& line(int index) const { return strokes_.lines().at(static_cast<std::size_t>(index)); }
    int missesOnNext() const { return missesOnNext_; }
    int misses() const { return misses_; }
    int helps() const { return helps_; }
    // 3 without a miss, 2 with misses but no help, 1 with a stroke helped;
    // 0 until the last stroke is done.
    int stars() const;

private:
    CharacterStrokes strokes_;
    StrokeMatcher matcher_;
    ChildsPlacement placement_;
    bool whereTheChildWrites_ = false;
    std::size_t next_ = 0;
    int missesOnNext_ = 0, misses_ = 0, helps_ = 0;
};
