/*
 * Shows a stroke as a row of dots that appear in writing order, stay a while and fade out. The dot
 * sprites are kept under one layer of the writing area and reused from stroke to stroke. play()
 * clears the previous run, places as many dots as the stroke's length needs and starts one
 * sequence on the layer, which ends by calling stop().
 */
#include "handwriting/FrameHint.h"

#include "engine/core/Action.h"
#include "engine/core/Sprite.h"
#include "handwriting/WritingBox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr lark::Color3B kHint{0xe8, 0x4a, 0x3c};
// Of the box's side: the dots' size and how far apart they are at most.
constexpr float kDotSide = 0.045f, kDotSpacing = 0.012f;

// Shows the first dots of a stroke in proportion to the time gone.
class RevealDots : public lark::FiniteTimeAction {
public:
    static RevealDots* create(float seconds, std::vector<lark::Sprite*> dots)
    {
        return lark::autoreleased(new RevealDots(seconds, std::move(dots)));
    }
    void update(float t) override
    {
        // Rounded up, so the first dot shows as soon as t leaves 0: of 10 dots, t = 0.25 shows 3
        // and t = 1 all.
        const auto shown = static_cast<std::size_t>(std::ceil(t * static_cast<float>(dots_.size())));
        for (std::size_t i = 0; i < dots_.size(); ++i) dots_[i]->setVisible(i < shown);
    }
    RevealDots* clone() const override { return create(duration_, dots_); }

private:
    RevealDots(float seconds, std::vector<lark::Sprite*> dots) : FiniteTimeAction(seconds), dots_(std::move(dots)) {}
    // Plain pointers: the dots must stay children of the layer while the action runs.
    std::vector<lark::Sprite*> dots_;
};

}  // namespace

FrameHint::FrameHint(lark::Sprite* writingArea) : writingArea_(writingArea), layer_(lark::Node::create())
{
    layer_->setName("practice.hint");
    layer_->setVisible(false);
    writingArea->addChild(layer_);
}

void FrameHint::play(const StrokeMatcher::Line& line)
{
    // Also hides dots left from a longer stroke, which this run's reveal would not touch.
    stop();
    if (line.size() < 2) return;
    const lark::Size area = writingArea_->getContentSize();
    const float boxSide = writing_box::inArea(area).size.width;
    const int count =
        std::clamp(static_cast<int>(StrokeMatcher::length(line) / kDotSpacing) + 1, 2, static_cast<int>(kMaxDots));
    // The pool only grows; a shorter stroke uses its first `count` dots.
    while (static_cast<int>(dots_.size()) < count) {
        lark::Sprite* dot = lark::Sprite::create("game301write_dot.png");
        const lark::Size size = dot->getContentSize();
        if (size.width > 0) dot->setScale(boxSide * kDotSide / size.width);
        dot->setColor(kHint);
        layer_->addChild(dot);
        dots_.push_back(dot);
    }
    const StrokeMatcher::Line even = StrokeMatcher::resample(line, count);
    for (int i = 0; i < count; ++i)
        dots_[static_cast<std::size_t>(i)]->setPosition(writing_box::inArea(area, even[static_cast<std::size_t>(i)]));
    // Just the dots placed above; the rest of the pool still has positions from earlier strokes.
    const std::vector<lark::Sprite*> drawn(dots_.begin(), dots_.begin() + count);
    // The last run's fade may have left the layer fully or partly transparent.
    layer_->setOpacity(255);
    layer_->setVisible(true);
    layer_->runAction(
        lark::Sequence::create({RevealDots::create(kDrawSeconds, drawn), lark::DelayTime::create(kHoldSeconds),
                                lark::FadeTo::create(kFadeSeconds, 0), lark::CallFunc::create([this] { stop(); })}));
}

void FrameHint::stop()
{
    // Stopped before hiding, so a reveal still under way can't show the dots again.
    layer_->stopAllActions();
    layer_->setVisible(false);
    for (lark::Sprite* dot : dots_) dot->setVisible(false);
}
