// Stroke checking on the character practice screen. The stroke being drawn
// is painted into a pen layer over the writing area instead of the canvas;
// when the finger lifts, the stroke is judged against the next stroke of the
// character (StrokeLesson):
//   - a match goes into the canvas (the saved drawing) and the model, from
//     then on an empty grid with the strokes still to come in grey, fills
//     that stroke in;
//   - a miss fades out of the pen layer, the expected stroke draws itself
//     in red in the writing frame (FrameHint) and flashes red on the model,
//     and "ef_wrong.mp3" plays; the third miss on a stroke draws
//     it into the drawing for the child in a lighter tone of the ink (a
//     helped stroke, shown in blue on the model);
//   - the last stroke gives 3, 2 or 1 stars (the stars pop up over the
//     writing area) with "ef_right.mp3", or after a helped stroke with the
//     softer "ef_gentle.mp3" and a word to try once more; the frame then
//     takes no more ink.
// While the outline is shown the strokes are judged against the box it
// outlines; without it, where the child writes (ChildsPlacement), and the
// strokes drawn for the child go there too.
// Each judgement writes a `stroke` event (index, ok, helped), the stars a
// `stars` event (count).
//
// The stroke pictures "game301_<n>_stroke<k>.png" share the animation
// frames' layout, so they lie exactly over the model; in the writing area
// the character's box is where the sample writing grid puts it (WritingBox).
#pragma once

#include "engine/core/Geometry.h"
#include "handwriting/FrameHint.h"
#include "handwriting/StrokeLesson.h"
#include "handwriting/TracingGuide.h"

#include <memory>
#include <optional>
#include <vector>

class SenceBase;

namespace lark {
class Node;
class Sprite;
namespace ui {
class RenderTarget;
}
}  // namespace lark

class StrokeCoach {
public:
    // Points kept of one stroke (over a minute of moves); later ones are dropped.
    static constexpr std::size_t kMaxPoints = 4096;

    ~StrokeCoach();
    StrokeCoach(const StrokeCoach&) = delete;
    StrokeCoach& operator=(const StrokeCoach&) = delete;

    // The coach of character `id`, or none when its centre lines cannot be read.
    // `brushSize` is the side of one brush dot in the window.
    static std::unique_ptr<StrokeCoach> create(int id, SenceBase& screen, lark::Sprite* model,
                                               lark::Sprite* writingArea, lark::ui::RenderTarget* canvas,
                                               float brushSize);

    // The layer the stroke being drawn is painted into (above the canvas),
    // and its bottom left corner in the window.
    lark::ui::RenderTarget* pen() const { return pen_; }
    lark::Vec2 penOrigin() const { return penOrigin_; }
    // Whether the finger's ink goes to the pen (checking) or straight to the canvas.
    bool checking() const { return !lesson_.finished(); }

    void strokeBegan(int touchId);
    // The brush painted from `current` back towards `previous` (window coordinates).
    void strokeMoved(int touchId, lark::Vec2 current, lark::Vec2 previous);
    // Judges the stroke when it went far enough to be one; a tap is dropped.
    void strokeEnded(int touchId);
    void strokeCancelled(int touchId);
    // The canvas was cleared: the character starts again from its first stroke.
    void restart();

    // The outline to trace and the next stroke's start dot (TracingGuide);
    // without them strokes are judged where the child writes.
    void setOutlineShown(bool shown);
    bool outlineShown() const { return guide_->shown(); }

    bool finished() const { return lesson_.finished(); }
    int stars() const { return lesson_.stars(); }
    // Strokes drawn for the child.
    int helps() const { return lesson_.helps(); }
    const StrokeLesson& lesson() const { return lesson_; }
    // The character's box in the writing area, in window coordinates.
    lark::Rect boxInWindow() const;

private:
    StrokeCoach(StrokeLesson lesson, SenceBase& screen, lark::Sprite* model, lark::Sprite* writingArea,
                lark::ui::RenderTarget* canvas, float brushSize);
    void extendInked(lark::Vec2 point);
    void build(int id);
    void addPen();
    lark::Vec2 toBox(lark::Vec2 windowPoint) const;
    lark::Vec2 fromBox(lark::Vec2 unit) const;
    void showProgress();
    void accept();
    void miss(const StrokeLesson::Outcome& outcome);
    void flashHint(int index);
    void drawForTheChild(int index);
    void giveStars();
    void clearPen();

    StrokeLesson lesson_;
    SenceBase* screen_;
    lark::Sprite* model_;
    lark::Sprite* writingArea_;
    lark::ui::RenderTarget* canvas_;
    lark::ui::RenderTarget* pen_ = nullptr;
    lark::Vec2 penOrigin_;
    // Over the model, one per stroke; and the red hint.
    std::vector<lark::Sprite*> progress_;
    lark::Sprite* hint_ = nullptr;
    // The stars and the praise of a finished character.
    std::vector<lark::Node*> rewards_;
    // One dot of the brush's size in white, tinted for what it draws (never on the screen).
    lark::Sprite* dot_ = nullptr;
    std::optional<TracingGuide> guide_;
    std::optional<FrameHint> frameHint_;
    bool modelShowsProgress_ = false;
    std::optional<int> touch_;
    StrokeMatcher::Line drawn_;
    // Where the brush painted this stroke, in the window (dot centres).
    std::optional<lark::Rect> inked_;
    // Brush dots may reach past the area's edge by their own size.
    float brushSize_;
};
