// The hint in the writing frame after a miss: the expected stroke drawn in
// red dots from its start along its direction over about 0.6 s, where the
// child's finger is, held a moment and faded. A layer of the writing area,
// so it lies under the ink and is never part of the drawing.
#pragma once

#include "handwriting/StrokeMatcher.h"

#include <vector>

namespace lark {
class Node;
class Sprite;
}  // namespace lark

class FrameHint {
public:
    static constexpr float kDrawSeconds = 0.6f, kHoldSeconds = 0.6f, kFadeSeconds = 0.4f;
    // Dots of the longest stroke; a longer one gets them farther apart.
    static constexpr int kMaxDots = 160;

    // Adds its layer, hidden, over the writing area's content.
    explicit FrameHint(lark::Sprite* writingArea);

    // Draws `line` (the character's box, unit square), from the start again.
    void play(const StrokeMatcher::Line& line);
    void stop();

private:
    lark::Sprite* writingArea_;
    lark::Node* layer_;
    // Made as needed and kept for the next hint.
    std::vector<lark::Sprite*> dots_;
};
