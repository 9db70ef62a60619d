/*
 * Lays the stroke pictures and a numbered start dot over the writing area, all hidden at first.
 * The guide keeps a pointer to the lesson, not a copy, so the lesson must outlive it and stay at
 * the same address. Nothing tells the guide that the lesson has moved on: follow() has to be
 * called after each change, and setShown() does so itself.
 */
#include "handwriting/TracingGuide.h"

#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "handwriting/WritingBox.h"

#include <string>

namespace {

constexpr lark::Color3B kOutline{0xdc, 0xd7, 0xd2};
// Faint enough that the child's ink stands out on it.
constexpr std::uint8_t kOutlineOpacity = 200;
// The dot's side as a share of the box, the number's size as a share of the dot.
constexpr float kDotSide = 0.13f, kNumberSize = 0.6f;

}  // namespace

TracingGuide::TracingGuide(int id, const StrokeLesson& lesson, lark::Sprite* writingArea)
    : lesson_(&lesson), writingArea_(writingArea)
{
    const lark::Rect box = writing_box::inArea(writingArea->getContentSize());
    for (int i = 0; i < lesson.count(); ++i) {
        lark::Sprite* stroke = writing_box::strokePicture(id, i);
        writing_box::placeOver(stroke, box);
        stroke->setColor(kOutline);
        stroke->setOpacity(kOutlineOpacity);
        stroke->setVisible(false);
        stroke->setName("practice.trace." + std::to_string(i + 1));
        writingArea->addChild(stroke);
        outline_.push_back(stroke);
    }
    startDot_ = lark::Sprite::create("game301write_strokestart.png");
    startDot_->setName("practice.start");
    const lark::Size dot = startDot_->getContentSize();
    // Scales the dot to 13 % of the box's width, 26 units for a box of 200. A picture without
    // width keeps its own scale instead of dividing by zero.
    if (dot.width > 0) startDot_->setScale(box.size.width * kDotSide / dot.width);
    startDot_->setVisible(false);
    // A child of the dot, so its size and position are in the dot's unscaled units and shrink or
    // grow with it.
    number_ = lark::Label::createWithSystemFont("1", "Arial", dot.height * kNumberSize);
    number_->setAnchorPoint({0.5f, 0.5f});
    number_->setTextColor({0xff, 0xff, 0xff, 0xff});
    number_->setPosition(dot.width / 2, dot.height / 2);
    startDot_->addChild(number_);
    // Over the hint that draws itself from it.
    writingArea->addChild(startDot_, 1);
}

void TracingGuide::setShown(bool shown)
{
    shown_ = shown;
    follow();
}

void TracingGuide::follow()
{
    const bool guiding = shown_ && !lesson_->finished();
    for (lark::Sprite* stroke : outline_) stroke->setVisible(guiding);
    startDot_->setVisible(guiding);
    if (!guiding) return;
    // Needs the return above: once the lesson is finished next() equals the count, and line()
    // would throw.
    const StrokeMatcher::Line& next = lesson_->line(lesson_->next());
    startDot_->setPosition(writing_box::inArea(writingArea_->getContentSize(), next.front()));
    number_->setString(std::to_string(lesson_->next() + 1));
}
