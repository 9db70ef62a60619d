/*
 * Moves a container node inside a clipped view by drags, flings, overshoots and eased animations.
 * Touches on the view and touches passed on from a widget inside take the same path:
 * beginTracking() stops running motion, moveTracking() turns the touch into a drag, and
 * endTracking() chooses between a return to the range, a fling and rest. Flings and animations run
 * as scheduled steps that place the container through moveContainer(), which also wakes the scroll
 * bars and tells the subclass and the delegate. An offset is the container's position, and
 * clamped() defines its resting range.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Renderer.h"
#include "engine/ui/FlingCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lark::ui {

namespace {

// Each motion has its own key, so that stopping one leaves the others scheduled.
constexpr char kAnimationKey[] = "lark.ui.ScrollView.animation";
constexpr char kFlingKey[] = "lark.ui.ScrollView.fling";
constexpr char kScrollBarsKey[] = "lark.ui.ScrollView.bars";
// The bars show while the content moves, then stay this long, fading out
// over the last kScrollBarFade seconds.
constexpr float kScrollBarLinger = 0.6f, kScrollBarFade = 0.3f;
// How far past an end a fling may run with bounce on: the distance its
// speed covers in this time, at most this part of the view.
constexpr float kOvershootSeconds = 0.04f;
constexpr float kMaxOvershootOfView = 0.12f;
// A finger that has not moved for this long before it lifts had stopped.
constexpr double kStoppedAfter = 0.04;
constexpr double kTimeSlack = 1e-6;
constexpr float kScrollBarWidth = 4;
constexpr float kMinScrollBarLength = 12;
constexpr Color4B kScrollBarColor{52, 65, 87, 160};

float distance(Vec2 a, Vec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

float lengthOf(Vec2 v)
{
    return std::hypot(v.x, v.y);
}

double now()
{
    // Without an engine every sample gets time 0, the span in releaseVelocity() is 0, and no fling
    // starts.
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->director().getTime() : 0;
}

}  // namespace

ScrollView* ScrollView::create()
{
    return create({}, nullptr);
}

ScrollView* ScrollView::create(Size viewSize, Node* container)
{
    auto* view = new ScrollView;
    // The container comes first, so that setContentSize() can then place it for the final view
    // size.
    view->setContainer(container ? container : Layout::create());
    view->setContentSize(viewSize);
    return autoreleased(view);
}

ScrollView::ScrollView()
{
    setTouchEnabled(true);
    setClippingEnabled(true);
}

void ScrollView::setContentSize(Size size)
{
    Layout::setContentSize(size);
    // clamped() reads the container without a check, so a view sized before it has one must skip
    // this.
    if (container_) moveContainer(clamped(getContentOffset()));
}

void ScrollView::setContainer(Node* container)
{
    if (container == container_ || !container) return;
    if (container_) removeChild(container_);
    container_ = container;
    // With the anchor at the corner, the position is the container's bottom left, which the offset
    // range relies on.
    container_->setAnchorPoint({0, 0});
    addChild(container_);
    moveContainer(clamped(container_->getPosition()));
}

void ScrollView::setInnerContainerSize(Size size)
{
    container_->setContentSize(size);
    moveContainer(clamped(getContentOffset()));
}

Size ScrollView::getInnerContainerSize() const
{
    return container_->getContentSize();
}

void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    // A motion left running would overwrite the new offset at its next step.
    stopAnimation();
    stopFling();
    if (animated) {
        animateTo(clamped(offset));
    } else {
        moveContainer(clamped(offset));
    }
}

Vec2 ScrollView::getContentOffset() const
{
    return container_ ? container_->getPosition() : Vec2{};
}

// A container smaller than the view stays at the view's left and top.
Vec2 ScrollView::minContainerOffset() const
{
    const Size view = getViewSize();
    const Size inner = getInnerContainerSize();
    const float w = inner.width * container_->getScaleX();
    const float h = inner.height * container_->getScaleY();
    // Content 1000 high in a 300 high view runs from -700, showing its top, to 0, showing its
    // bottom. Content 100 high gives 200 here and in maxContainerOffset(), which pins it to the
    // top.
    return {std::min(0.0f, view.width - w), view.height - h};
}

Vec2 ScrollView::maxContainerOffset() const
{
    const Vec2 min = minContainerOffset();
    return {0, std::max(0.0f, min.y)};
}

void ScrollView::onExit()
{
    stopAnimation();
    stopFling();
    // beginTracking() is reached only while no touch is tracked, so an id left over from a touch
    // cut short would block later ones.
    trackedTouch_ = -1;
    dragging_ = false;
    Layout::onExit();
}

void ScrollView::interceptTouchEvent(TouchPhase phase, Widget* sender, Touch* touch)
{
    // Only the start asks whether the view takes touches. Moves and ends are matched by id later,
    // so a tracked touch is still finished if the view is disabled meanwhile.
    switch (phase) {
        case TouchPhase::Began:
            if (trackedTouch_ < 0 && isEnabled() && isTouchEnabled()) beginTracking(touch, sender);
            break;
        case TouchPhase::Moved:
            moveTracking(touch, sender);
            break;
        case TouchPhase::Ended:
            endTracking(touch, true);
            break;
        case TouchPhase::Cancelled:
            endTracking(touch, false);
            break;
    }
}

// A touch already watched through a widget inside is not claimed again.
bool ScrollView::onTouchBegan(Touch* touch)
{
    if (trackedTouch_ >= 0) return false;
    beginTracking(touch, nullptr);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch)
{
    moveTracking(touch, nullptr);
}

void ScrollView::onTouchEnded(Touch* touch)
{
    endTracking(touch, true);
}

void ScrollView::onTouchCancelled(Touch* touch)
{
    endTracking(touch, false);
}

// A touch on content that moves by itself stops it; the widget it began
// on is let go, so the touch presses nothing.
void ScrollView::beginTracking(Touch* touch, Widget* sender)
{
    trackedTouch_ = touch->id;
    start_ = touch->getLocation();
    dragging_ = false;
    // Must be read before the two stops below, which clear both flags. endTracking() uses it to
    // keep this touch from counting as a tap.
    stoppedMotion_ = flinging_ || animating_;
    stopAnimation();
    stopFling();
    samples_.clear();
    addSample(convertToNodeSpace(start_));
    if (stoppedMotion_ && sender) sender->cancelTouch();
    onTrackingBegan(touch, sender);
}

void ScrollView::moveTracking(Touch* touch, Widget* sender)
{
    if (touch->id != trackedTouch_) return;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    addSample(local);
    if (!dragging_) {
        if (direction_ == Direction::NONE || distance(touch->getLocation(), start_) <= kDragThreshold) return;
        dragging_ = true;
        // Measured from where the finger went down, so the first drag step also makes up the
        // distance spent reaching the threshold.
        lastLocal_ = convertToNodeSpace(start_);
        dragOffset_ = getContentOffset();
        if (sender) sender->cancelTouch();
    }
    dragBy(local - lastLocal_);
    lastLocal_ = local;
}

void ScrollView::endTracking(Touch* touch, bool lifted)
{
    if (touch->id != trackedTouch_) return;
    const bool wasDragging = dragging_;
    trackedTouch_ = -1;
    dragging_ = false;
    const Vec2 offset = getContentOffset();
    const Vec2 inRange = clamped(offset);
    const Vec2 velocity = wasDragging && lifted ? releaseVelocity() : Vec2{};
    // A container past an end goes back whatever the finger's speed, also after a touch that only
    // stopped an overshoot. SCROLLING_ENDED is sent here only when neither an animation nor a
    // fling follows, since those report it when they finish.
    if (!(inRange == offset)) {
        animateTo(inRange);
    } else if (lengthOf(velocity) >= kMinFlingSpeed) {
        fling(velocity);
    } else if (wasDragging) {
        sendEvent(EventType::SCROLLING_ENDED);
    }
    onTrackingEnded(lifted && !wasDragging && !stoppedMotion_);
    stoppedMotion_ = false;
}

// Only the last kVelocityWindow seconds matter; older samples are dropped
// (a little slack keeps a sample that far back despite rounding).
void ScrollView::addSample(Vec2 local)
{
    const double time = now();
    samples_.push_back({time, local});
    // The sample just added passes the test, so the list is never left empty.
    const auto recent = std::find_if(samples_.begin(), samples_.end(),
                                     [time](const Sample& s) { return s.time >= time - kVelocityWindow - kTimeSlack; });
    samples_.erase(samples_.begin(), recent);
}

// The mean velocity over the window before the last move, along the scroll
// direction only; none when the finger had stopped before it was lifted.
Vec2 ScrollView::releaseVelocity() const
{
    if (samples_.size() < 2 || now() - samples_.back().time > kStoppedAfter + kTimeSlack) return {};
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    const double span = last.time - first.time;
    if (span <= 0) return {};
    // Two samples 30 units and 0.05 s apart give 600 units a second. The cap below scales the
    // whole vector, so it keeps its direction.
    Vec2 velocity = (last.local - first.local) * static_cast<float>(1 / span);
    if (direction_ == Direction::VERTICAL || direction_ == Direction::NONE) velocity.x = 0;
    if (direction_ == Direction::HORIZONTAL || direction_ == Direction::NONE) velocity.y = 0;
    const float speed = lengthOf(velocity);
    return speed > kMaxFlingSpeed ? velocity * (kMaxFlingSpeed / speed) : velocity;
}

void ScrollView::fling(Vec2 velocity)
{
    flinging_ = true;
    overshooting_ = false;
    // Each step works out the position from this start and the total time, not from the previous
    // step, so uneven frames do not change the path.
    flingFrom_ = getContentOffset();
    flingSpeed_ = lengthOf(velocity);
    // The division needs a speed above zero; endTracking() calls this only from kMinFlingSpeed up.
    flingDirection_ = velocity * (1 / flingSpeed_);
    flingElapsed_ = 0;
    schedule([this](float dt) { stepFling(dt); }, 0, kFlingKey);
}

void ScrollView::stepFling(float dt)
{
    flingElapsed_ += dt;
    if (overshooting_) {
        // Constant deceleration from the end to rest `overshootDistance_` past it.
        const float stopAfter = 2 * overshootDistance_ / overshootSpeed_;
        const float t = std::min(flingElapsed_, stopAfter);
        // At a speed of 1000 and a distance of 40 the run lasts 0.08 s: 30 units are covered after
        // 0.04 s and 40 at the end, where the speed reaches zero.
        const float run = overshootSpeed_ * t - overshootSpeed_ * overshootSpeed_ / (4 * overshootDistance_) * t * t;
        moveContainer(overshootFrom_ + flingDirection_ * run);
        sendEvent(EventType::SCROLLING);
        if (flingElapsed_ >= stopAfter) {
            const Vec2 end = overshootFrom_;
            stopFling();
            // SCROLLING_ENDED is left to this animation, so the overshoot and the way back report
            // a single end.
            animateTo(end);
        }
        return;
    }
    const FlingCurve curve(flingSpeed_);
    const Vec2 offset = flingFrom_ + flingDirection_ * curve.travelledAt(flingElapsed_);
    const Vec2 inRange = clamped(offset);
    // When both axes scroll, one of them reaching its end is enough to finish the fling for both.
    if (!(inRange == offset)) {
        if (bounce_) return startOvershoot(inRange, curve.speedAt(flingElapsed_));
        moveContainer(inRange);
        stopFling();
        sendEvent(EventType::SCROLLING_ENDED);
        return;
    }
    moveContainer(offset);
    sendEvent(EventType::SCROLLING);
    if (flingElapsed_ >= curve.duration()) {
        stopFling();
        sendEvent(EventType::SCROLLING_ENDED);
    }
}

void ScrollView::startOvershoot(Vec2 end, float speed)
{
    const Size view = getViewSize();
    const float room = kMaxOvershootOfView * std::max(view.width, view.height);
    overshooting_ = true;
    overshootFrom_ = end;
    // A fling may reach the end with hardly any speed left, and stepFling() divides by this value.
    overshootSpeed_ = std::max(speed, kMinFlingSpeed);
    // In a view 300 by 500 the room is 60: a speed of 1000 gives 40 units, a speed of 3000 would
    // give 120 and is held to 60. The lower bound of 1 keeps the divisor in stepFling() above
    // zero.
    overshootDistance_ = std::max(1.0f, std::min(overshootSpeed_ * kOvershootSeconds, room));
    flingElapsed_ = 0;
    moveContainer(end);
    sendEvent(EventType::SCROLLING);
}

void ScrollView::stopFling()
{
    if (!flinging_) return;
    flinging_ = false;
    overshooting_ = false;
    unschedule(kFlingKey);
}

// Past an end (bounce on) the content follows the finger at half speed.
void ScrollView::dragBy(Vec2 delta)
{
    if (direction_ == Direction::VERTICAL) delta.x = 0;
    if (direction_ == Direction::HORIZONTAL) delta.y = 0;
    // Holds the finger's full travel, not the halved one shown: 40 past an end shows 20, and
    // moving back 10 shows 15, so finger and content meet again at the end. With bounce off the
    // excess is dropped, and a reversed drag moves the content at once.
    dragOffset_ = dragOffset_ + delta;
    if (!bounce_) dragOffset_ = clamped(dragOffset_);
    const Vec2 inRange = clamped(dragOffset_);
    const Vec2 offset = inRange + (dragOffset_ - inRange) * 0.5f;
    if (offset == getContentOffset()) return;
    moveContainer(offset);
    sendEvent(EventType::SCROLLING);
}

Vec2 ScrollView::clamped(Vec2 offset) const
{
    const Vec2 min = minContainerOffset();
    const Vec2 max = maxContainerOffset();
    // std::clamp needs its lower bound not to exceed the upper one. Both range methods see to
    // that, also for content smaller than the view.
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

void ScrollView::moveContainer(Vec2 offset)
{
    container_->setPosition(offset);
    showScrollBars();
    // The subclass goes before the delegate, so the delegate reads the offset after any
    // shiftContent() made in this hook.
    onContainerMoved();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::showScrollBars()
{
    scrollBarsLeft_ = kScrollBarLinger;
    // One countdown serves all moves; a further move only refills the time left.
    if (isScheduled(kScrollBarsKey)) return;
    schedule(
        [this](float dt) {
            scrollBarsLeft_ = std::max(0.0f, scrollBarsLeft_ - dt);
            if (scrollBarsLeft_ == 0) unschedule(kScrollBarsKey);
        },
        0, kScrollBarsKey);
}

void ScrollView::shiftContent(Vec2 delta)
{
    // Moves the container and the stored offsets by the same amount, so a drag, fling or animation
    // under way carries on unbroken: a drag at -900 shifted by 500 goes on from -400. Finger
    // samples are in the view's space and need no shift. Nothing is clamped or reported.
    container_->setPosition(container_->getPosition() + delta);
    dragOffset_ = dragOffset_ + delta;
    animFrom_ = animFrom_ + delta;
    animTo_ = animTo_ + delta;
    flingFrom_ = flingFrom_ + delta;
    overshootFrom_ = overshootFrom_ + delta;
}

void ScrollView::animateTo(Vec2 offset)
{
    animating_ = true;
    animFrom_ = getContentOffset();
    animTo_ = offset;
    animElapsed_ = 0;
    schedule(
        [this](float dt) {
            animElapsed_ += dt;
            const float t = std::min(1.0f, animElapsed_ / kAnimationSeconds);
            // Fast at first and slow at the end: half the time covers 0.875 of the way.
            const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
            moveContainer(animFrom_ + (animTo_ - animFrom_) * eased);
            sendEvent(EventType::SCROLLING);
            if (t >= 1) {
                // Stopped before the event, as stopping afterwards would end a new animation that
                // a listener had just started.
                stopAnimation();
                sendEvent(EventType::SCROLLING_ENDED);
            }
        },
        0, kAnimationKey);
}

void ScrollView::stopAnimation()
{
    if (!animating_) return;
    animating_ = false;
    unschedule(kAnimationKey);
}

void ScrollView::sendEvent(EventType type)
{
    if (scrollCallback_) scrollCallback_(this, type);
}

ScrollView::ScrollExtent ScrollView::scrollExtent() const
{
    const Size view = getViewSize();
    const Vec2 offset = getContentOffset();
    const Vec2 min = minContainerOffset();
    // Travel is counted from the left and the top: with content 1000 high in a 300 high view,
    // offset -700 gives 0 and offset 0 gives 700.
    return {{view.width - min.x, view.height - min.y}, {-offset.x, offset.y - min.y}};
}

// A thin bar inside the view along its bottom (horizontal scrolling) and
// its right edge (vertical scrolling) where the content is larger than the
// view, only while the content moves or is held; a bar is never shorter than
// kMinScrollBarLength, however long the content.
void ScrollView::drawOverlay(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity)
{
    if (!container_) return;
    // Full while more than kScrollBarFade seconds are left, then falling evenly: 0.15 s left gives
    // half. A held drag keeps the bars up after the countdown ends.
    const float shown = dragging_ ? 1.0f : std::min(1.0f, scrollBarsLeft_ / kScrollBarFade);
    if (shown <= 0) return;
    const Size view = getViewSize();
    const ScrollExtent extent = scrollExtent();
    Color4B color = kScrollBarColor;
    color.a = static_cast<std::uint8_t>(color.a * opacity * shown);
    const auto bar = [](float viewLength, float contentLength, float travelled) {
        // A view of 300 on content of 1000 gives a bar of 90, which halfway through sits at 105 of
        // its 210 units of room. The callers make sure the content is larger than the view, so the
        // division below is not by zero; the clamp holds the bar in place past an end.
        const float length = std::max(kMinScrollBarLength, viewLength * viewLength / contentLength);
        const float progress = std::clamp(travelled / (contentLength - viewLength), 0.0f, 1.0f);
        return std::pair{length, progress * (viewLength - length)};
    };
    if (direction_ != Direction::VERTICAL && extent.content.width > view.width) {
        const auto [length, x] = bar(view.width, extent.content.width, extent.travelled.x);
        renderer.fillRect({length, kScrollBarWidth}, translated(nodeToWorld, x, scrollBarCorner_.y), color);
    }
    if (direction_ != Direction::HORIZONTAL && extent.content.height > view.height) {
        const auto [length, down] = bar(view.height, extent.content.height, extent.travelled.y);
        renderer.fillRect(
            {kScrollBarWidth, length},
            translated(nodeToWorld, view.width - scrollBarCorner_.x - kScrollBarWidth, view.height - length - down),
            color);
    }
}

}  // namespace lark::ui
