// What the writing frame shows a child to trace while strokes are checked:
// the whole character in a faint grey under the ink (the stroke pictures,
// children of the writing area, so never part of the drawing) and a small
// numbered dot where the next stroke starts. Both show or hide together.
#pragma once

#include "handwriting/StrokeLesson.h"

#include <vector>

namespace lark {
class Label;
class Sprite;
}  // namespace lark

class TracingGuide {
public:
    // Builds it hidden over `writingArea` for character `id`.
    TracingGuide(int id, const StrokeLesson& lesson, lark::Sprite* writingArea);

    void setShown(bool shown);
    bool shown() const { return shown_; }
    // Puts the dot on the lesson's next stroke; none once the character is written.
    void follow();

private:
    const StrokeLesson* lesson_;
    lark::Sprite* writingArea_;
    std::vector<lark::Sprite*> outline_;
    lark::Sprite* startDot_ = nullptr;
    lark::Label* number_ = nullptr;
    bool shown_ = false;
};
