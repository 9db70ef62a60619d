// The least size a text may show at, so that a parent can read every word at
// every window shape. With s = min(W/800, H/480), the window's design scale,
// a text's em size (its font size times every ancestor's scale, in window
// pixels) is at least 12·s; pinyin over characters at least 10·s and 45 % of
// its character's em. Screens size their texts with these helpers; where a
// layout cannot hold the size, the layout gives way, not the text.
#pragma once

#include "engine/core/Geometry.h"

namespace lark {
class Node;
class Label;
}  // namespace lark

namespace lark::ui {

struct TextFloor {
    static constexpr float kDesignWidth = 800, kDesignHeight = 480;
    static constexpr float kReadable = 12, kRuby = 10, kRubyShare = 0.45f;

    static float designScale(Size window);
    // Window pixels per node unit, as the node is seen in the window (the
    // smaller of its two axes).
    static float windowScaleOf(const Node& node);
    // The floor of a text that must be read, and of ruby over `characterEm`.
    static float readable(Size window);
    static float ruby(Size window, float characterEm);
    // The font size that shows at least `floorEm` window pixels on a node
    // drawn at `unitsToWindow` window pixels per unit.
    static float fontSizeFor(float fontSize, float unitsToWindow, float floorEm);
    // Raises the label's font size to the readable floor from its place in
    // the tree (call after it has been added with its final scale).
    static void raiseToReadable(Label& label, Size window);
};

}  // namespace lark::ui
