// Where a character's box lies on the stroke pictures
// "game301_<n>_stroke<k>.png" (as on the animation frames: 8 % .. 92 % of
// their size) and in the writing area (the sample writing grid spans
// 10 .. 410 of its 420 pixels, with the box inset as in the frames), and
// the stroke pictures laid over such a box.
#pragma once

#include "engine/core/Geometry.h"

namespace lark {
class Sprite;
}

namespace writing_box {

inline constexpr float kPictureBoxLeft = 0.08f, kPictureBoxSide = 0.84f;
inline constexpr float kAreaBoxLeft = (10 + 400 * 0.04f / 0.92f) / 420, kAreaBoxSide = 400 * 0.84f / 0.92f / 420;

// The box in the content of a writing area of that size.
lark::Rect inArea(lark::Size areaSize);
// A point of the box's unit square in the content of such an area.
lark::Vec2 inArea(lark::Size areaSize, lark::Vec2 unit);
// Stroke `stroke` (from 0) of character `id`, white on transparent.
lark::Sprite* strokePicture(int id, int stroke);
// Lays a stroke picture's box over `box` (a square in the parent's content).
void placeOver(lark::Sprite* picture, lark::Rect box);

}  // namespace writing_box
