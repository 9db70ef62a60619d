/*
 * Turns the finger's place along a bar into a whole percentage and draws the bar, the progress
 * image and the ball from that number. Touch handlers pass through followFinger, which clamps by
 * way of setPercent and reports a change only when the number differs. The Widget handlers keep
 * the highlight that selects the pressed ball, and slider events are sent after theirs.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace lark::ui {

Slider* Slider::create()
{
    auto* slider = new Slider;
    if (!slider->init()) {
        slider->release();
        return nullptr;
    }
    return autoreleased(slider);
}

Slider::Slider()
{
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
}

bool Slider::init()
{
    return Widget::init();
}

void Slider::loadBarTexture(const std::string& name)
{
    bar_.load(name);
    // The bar's size becomes the content size, which hit testing, drawing and finger tracking all
    // measure against.
    setContentSize(bar_.size());
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    ballNormal_.load(normal);
    ballPressed_.load(pressed);
    ballDisabled_.load(disabled);
}

void Slider::loadProgressBarTexture(const std::string& name)
{
    progress_.load(name);
}

void Slider::setPercent(int percent)
{
    percent_ = std::clamp(percent, 0, maxPercent_);
}

void Slider::setMaxPercent(int maxPercent)
{
    // At least 1, because draw divides by the maximum.
    maxPercent_ = std::clamp(maxPercent, 1, 100);
    // Keeps the percentage within a lowered maximum: 80 becomes 50 when the maximum drops to 50.
    // No event is sent.
    percent_ = std::min(percent_, maxPercent_);
}

// The bar's box, widened by half a ball at each end and as tall as the ball.
bool Slider::hitTest(Vec2 windowPoint) const
{
    const Size size = getContentSize();
    const Size ball = ballSize();
    // With a bar 10 high and a ball 30 high, bottom is -10 and top is 20, so the area is 30 high
    // and centred on the bar. A ball lower than the bar leaves the bar's own height.
    const float bottom = std::min(0.0f, (size.height - ball.height) / 2);
    const float top = std::max(size.height, (size.height + ball.height) / 2);
    const Rect area(-ball.width / 2, bottom, size.width + ball.width, top - bottom);
    return area.containsPoint(convertToNodeSpace(windowPoint)) && insideClippingAncestors(windowPoint);
}

void Slider::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity)
{
    const Size size = getContentSize();
    const Color4B color = tint(opacity);
    bar_.draw(renderer, size, nodeToWorld, color, false);
    const float fraction = static_cast<float>(percent_) / static_cast<float>(maxPercent_);
    progress_.drawCropped(renderer, size, fraction, nodeToWorld, color);
    const WidgetImage* ball = &ballNormal_;
    // The disabled and pressed images are optional; the normal ball stands in for an empty one.
    if (!isEnabled() && !ballDisabled_.empty()) ball = &ballDisabled_;
    if (isEnabled() && isHighlighted() && !ballPressed_.empty()) ball = &ballPressed_;
    const Size b = ball->size();
    // Centres the ball on the percentage point: at half of a 200 wide bar, a ball 30 wide starts
    // at x 85.
    ball->draw(renderer, b, translated(nodeToWorld, size.width * fraction - b.width / 2, (size.height - b.height) / 2),
               color, false);
}

bool Slider::onTouchBegan(Touch* touch)
{
    Widget::onTouchBegan(touch);
    sendEvent(EventType::ON_SLIDEBALL_DOWN);
    followFinger(touch);
    return true;
}

void Slider::onTouchMoved(Touch* touch)
{
    // Widget::onTouchMoved is not called, so the highlight stays on when the finger leaves the
    // bar.
    followFinger(touch);
    sendTouchEvent(TouchEventType::MOVED);
}

void Slider::onTouchEnded(Touch* touch)
{
    // Widget reports ENDED or CANCELED by where the finger lifts; the ball's UP event follows in
    // both cases.
    Widget::onTouchEnded(touch);
    sendEvent(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch)
{
    Widget::onTouchCancelled(touch);
    sendEvent(EventType::ON_SLIDEBALL_CANCEL);
}

void Slider::followFinger(Touch* touch)
{
    const float width = getContentSize().width;
    if (width <= 0) return;
    const float x = convertToNodeSpace(touch->getLocation()).x;
    // Rounds to the nearest step: x 51 on a width of 200 with maximum 100 gives 25.5, hence 26.
    // Points beyond the ends are clamped by setPercent.
    const int percent = static_cast<int>(std::lround(x / width * static_cast<float>(maxPercent_)));
    const int before = percent_;
    setPercent(percent);
    // Compared after clamping, so dragging on past an end sends no further events.
    if (percent_ != before) sendEvent(EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::sendEvent(EventType type)
{
    if (sliderCallback_) sliderCallback_(this, type);
}

Size Slider::ballSize() const
{
    return ballNormal_.size();
}

}  // namespace lark::ui
