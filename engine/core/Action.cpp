/*
 * Plays actions on a node over time. step() turns elapsed seconds into a progress from 0 to 1 and
 * passes it to update(), which applies it to the node. Starting values are read in
 * startWithTarget(), so an action must be started before it is stepped. Sequence and RepeatForever
 * drive the actions they hold through the same calls and retain them for as long as they live. An
 * action can remove the node in the middle of an update, so both look at target_ again before
 * going on.
 */
#include "engine/core/Action.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace lark {

// --- FiniteTimeAction ---

void FiniteTimeAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
    first_ = true;
}

void FiniteTimeAction::step(float dt)
{
    // The first step shows the starting state before time is added. An action without duration
    // skips this and gets only update(1).
    if (first_) {
        first_ = false;
        if (duration_ > 0) update(0);
    }
    elapsed_ += dt;
    // A finished action gets exactly 1, so it lands on its end value, and a zero duration is never
    // divided by. With a duration of 2, 0.5 seconds give 0.25.
    update(isDone() ? 1.0f : std::clamp(elapsed_ / duration_, 0.0f, 1.0f));
}

bool FiniteTimeAction::isDone() const
{
    // The tolerance lets a sum of frame times that falls short by rounding count as finished.
    return elapsed_ >= duration_ - kTimeEpsilon;
}

// A null result means that the action has no reverse; Sequence::reverse() passes it on.
FiniteTimeAction* FiniteTimeAction::reverse() const
{
    return nullptr;
}

// --- Sequence ---

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* action : actions)
        if (action) list.push_back(action);
    return autoreleased(new Sequence(std::move(list)));
}

Sequence::Sequence(std::vector<FiniteTimeAction*> actions) : FiniteTimeAction(0), actions_(std::move(actions))
{
    for (FiniteTimeAction* action : actions_) {
        action->retain();
        duration_ += action->getDuration();
        // Each end is a running total: durations of 1, 0 and 2 give the ends 1, 1 and 3.
        ends_.push_back(duration_);
    }
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* action : actions_) action->release();
}

void Sequence::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    // No child has started yet. The first one starts in update(), the others when the one before
    // has finished, so each reads the node as its predecessor left it.
    current_ = -1;
}

void Sequence::update(float t)
{
    if (actions_.empty()) return;
    // With ends 1, 1 and 3 and now at 1.2, the first two children are finished in this call and
    // the third gets (1.2 - 1) / 2 = 0.1.
    const float now = t * duration_;
    const int last = static_cast<int>(actions_.size()) - 1;
    if (current_ < 0) {
        current_ = 0;
        actions_[0]->startWithTarget(target_);
    }
    // Finish every child whose end has passed, starting the next each time.
    while (t >= 1.0f || now >= ends_[current_] - kTimeEpsilon) {
        actions_[current_]->update(1.0f);
        // A child that removed the node has stopped this sequence.
        if (current_ == last || !target_) return;
        actions_[++current_]->startWithTarget(target_);
    }
    FiniteTimeAction* running = actions_[current_];
    const float begin = current_ == 0 ? 0 : ends_[current_ - 1];
    // The loop stops only at a child whose end is still ahead, so the duration divided by here is
    // not zero.
    running->update(std::clamp((now - begin) / running->getDuration(), 0.0f, 1.0f));
}

void Sequence::stop()
{
    // The current child is stopped too, so that one such as Blink can put the node back in order.
    if (current_ >= 0 && current_ < static_cast<int>(actions_.size())) actions_[current_]->stop();
    FiniteTimeAction::stop();
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return autoreleased(new Sequence(std::move(copies)));
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        // One child without a reverse leaves the whole sequence without one.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return autoreleased(new Sequence(std::move(reversed)));
}

// --- DelayTime ---

DelayTime* DelayTime::create(float seconds)
{
    return autoreleased(new DelayTime(seconds));
}
DelayTime* DelayTime::clone() const
{
    return create(duration_);
}
DelayTime* DelayTime::reverse() const
{
    return create(duration_);
}

// --- CallFunc ---

CallFunc* CallFunc::create(std::function<void()> fn)
{
    auto* action = new CallFunc;
    action->fn_ = [fn = std::move(fn)](Node*) {
        if (fn) fn();
    };
    return autoreleased(action);
}

CallFunc* CallFunc::create(std::function<void(Node*)> fn)
{
    auto* action = new CallFunc;
    action->fn_ = std::move(fn);
    return autoreleased(action);
}

void CallFunc::update(float t)
{
    // A sequence may send 1 to its last child more than once; the flag limits the function to one
    // call per start.
    if (t < 1.0f || called_) return;
    called_ = true;
    if (fn_) fn_(target_);
}

void CallFunc::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    called_ = false;
}

CallFunc* CallFunc::clone() const
{
    auto* action = new CallFunc;
    action->fn_ = fn_;
    return autoreleased(action);
}

CallFunc* CallFunc::reverse() const
{
    return clone();
}

// --- ScaleBy ---

ScaleBy* ScaleBy::create(float seconds, float factor)
{
    return create(seconds, factor, factor);
}
ScaleBy* ScaleBy::create(float seconds, float fx, float fy)
{
    return autoreleased(new ScaleBy(seconds, fx, fy));
}

void ScaleBy::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t)
{
    // The factor is reached linearly: with a factor of 3, half way gives 1 + 2 * 0.5 = 2 times the
    // starting scale.
    target_->setScale(startX_ * (1 + (fx_ - 1) * t), startY_ * (1 + (fy_ - 1) * t));
}

ScaleBy* ScaleBy::clone() const
{
    return create(duration_, fx_, fy_);
}
ScaleBy* ScaleBy::reverse() const
{
    // The inverse undoes the scaling, 2 becoming 0.5, so the factors must not be zero.
    return create(duration_, 1 / fx_, 1 / fy_);
}

// --- RotateBy ---

RotateBy* RotateBy::create(float seconds, float degrees)
{
    return autoreleased(new RotateBy(seconds, degrees));
}

void RotateBy::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    target_->setRotation(start_ + degrees_ * t);
}
RotateBy* RotateBy::clone() const
{
    return create(duration_, degrees_);
}
RotateBy* RotateBy::reverse() const
{
    return create(duration_, -degrees_);
}

// --- JumpBy / JumpTo ---

JumpBy* JumpBy::create(float seconds, Vec2 delta, float height, int jumps)
{
    return autoreleased(new JumpBy(seconds, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t)
{
    // Each jump is a parabola of `height` over 1/jumps of the time.
    const float phase = jumps_ > 0 ? std::fmod(t * static_cast<float>(jumps_), 1.0f) : 0.0f;
    // With height 50 and 2 jumps, t = 0.25 gives phase 0.5 and lift 50 * 4 * 0.25 = 50, the top of
    // the first jump.
    const float lift = t >= 1.0f ? 0.0f : height_ * 4 * phase * (1 - phase);
    target_->setPosition(start_.x + delta_.x * t, start_.y + delta_.y * t + lift);
}

JumpBy* JumpBy::clone() const
{
    return create(duration_, delta_, height_, jumps_);
}
JumpBy* JumpBy::reverse() const
{
    return create(duration_, Vec2{-delta_.x, -delta_.y}, height_, jumps_);
}

JumpTo* JumpTo::create(float seconds, Vec2 position, float height, int jumps)
{
    return autoreleased(new JumpTo(seconds, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Worked out from the position at the start, which the base has just read, so the jump ends on
    // end_ wherever it begins.
    delta_ = end_ - start_;
}

JumpTo* JumpTo::clone() const
{
    return create(duration_, end_, height_, jumps_);
}

// --- Blink ---

Blink* Blink::create(float seconds, int blinks)
{
    // At least one blink, since update() divides by the number.
    return autoreleased(new Blink(seconds, std::max(1, blinks)));
}

void Blink::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float t)
{
    const float slice = 1.0f / static_cast<float>(blinks_);
    // Each slice is hidden first and shown second: with 2 blinks the node is hidden up to 0.25,
    // shown up to 0.5, then the same again.
    target_->setVisible(t >= 1.0f ? wasVisible_ : std::fmod(t, slice) >= slice / 2);
}

void Blink::stop()
{
    // Stopped in a hidden half, the node would otherwise stay hidden.
    if (target_) target_->setVisible(wasVisible_);
    FiniteTimeAction::stop();
}

Blink* Blink::clone() const
{
    return create(duration_, blinks_);
}
Blink* Blink::reverse() const
{
    return clone();
}

// --- FadeTo ---

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity)
{
    return autoreleased(new FadeTo(seconds, opacity));
}

void FadeTo::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    const float value = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    // Rounded, not cut off; with t from 0 to 1 the value stays between the two opacities and fits
    // a byte.
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

FadeTo* FadeTo::clone() const
{
    return create(duration_, to_);
}

// --- RemoveSelf ---

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return autoreleased(new RemoveSelf(cleanup));
}

void RemoveSelf::update(float t)
{
    if (t < 1.0f || done_) return;
    // Marked before the removal, which can stop this action.
    done_ = true;
    target_->removeFromParent(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const
{
    return create(cleanup_);
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action)
{
    // The action must not be null, as it is used at once.
    inner_->retain();
}

RepeatForever::~RepeatForever()
{
    inner_->release();
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    inner_->step(dt);
    // Restart as often as the frame covers whole cycles, keeping the overshoot.
    while (target_ && inner_->isDone()) {
        // Read before the restart sets the elapsed time back to 0. With a duration of 0.5, a first
        // step of 1.2 leaves 0.7, then 0.2, which starts the third round.
        const float overshoot = inner_->getElapsed() - inner_->getDuration();
        Node* target = target_;
        inner_->stop();
        inner_->startWithTarget(target);
        // An instant body runs once per frame; no overshoot waits for the next.
        if (inner_->getDuration() <= kTimeEpsilon || overshoot <= kTimeEpsilon) return;
        inner_->step(overshoot);
    }
}

void RepeatForever::stop()
{
    inner_->stop();
    Action::stop();
}

}  // namespace lark
