/*
 * Connects a node to touch input while it is in a running scene. onEnter registers a listener and
 * onExit removes it; the listener callbacks check or update tracking_, call the overridable
 * onTouch handlers and pass each phase to the ancestor widgets through interceptTouchEvent. An
 * ancestor can thereby take over a touch that began on a descendant. Cancelling ends the widget's
 * own part in the touch, while its ancestors go on hearing of it.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Engine.h"

namespace lark::ui {

namespace {

bool boxContains(const Node& node, Vec2 windowPoint)
{
    const Size size = node.getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(node.convertToNodeSpace(windowPoint));
}

}  // namespace

Widget::~Widget()
{
    if (listener_) listener_->release();
}

void Widget::setEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A finger already down on a widget being disabled no longer counts.
    if (!enabled) cancelTouch();
}

void Widget::setSwallowTouches(bool swallow)
{
    swallow_ = swallow;
    // Before onEnter there is no listener; the stored value is applied when one is made.
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(Vec2 windowPoint) const
{
    return boxContains(*this, windowPoint) && insideClippingAncestors(windowPoint);
}

bool Widget::insideClippingAncestors(Vec2 windowPoint) const
{
    // Each clipping ancestor tests the point in its own space, so the widget responds only where
    // it is not clipped away.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* widget = dynamic_cast<const Widget*>(n);
        if (widget && widget->isClippingEnabled() && !boxContains(*widget, windowPoint)) return false;
    }
    return true;
}

void Widget::cancelTouch()
{
    // Makes a repeated cancel silent. Clearing tracking_ before the callback also keeps a handler
    // that cancels again from sending a second CANCELED.
    if (!tracking_) return;
    tracking_ = false;
    highlighted_ = false;
    sendTouchEvent(TouchEventType::CANCELED);
}

void Widget::onEnter()
{
    Node::onEnter();
    listener_ = TouchListenerOneByOne::create();
    // The widget holds its own reference, given back in onExit or, failing that, in the
    // destructor.
    listener_->retain();
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](Touch* t) { return listenerBegan(t); };
    listener_->onTouchMoved = [this](Touch* t) { listenerMoved(t); };
    listener_->onTouchEnded = [this](Touch* t) { listenerEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t) { listenerCancelled(t); };
    Engine::current().events().addListenerWithSceneGraphPriority(listener_, this);
}

void Widget::onExit()
{
    if (listener_) {
        Engine::current().events().removeListener(listener_);
        listener_->release();
        listener_ = nullptr;
    }
    // Leaving the scene drops a touch under way without sending CANCELED.
    tracking_ = false;
    highlighted_ = false;
    Node::onExit();
}

void Widget::interceptTouchEvent(TouchPhase, Widget*, Touch*) {}

bool Widget::onTouchBegan(Touch*)
{
    highlighted_ = true;
    sendTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch)
{
    highlighted_ = hitTest(touch->getLocation());
    sendTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch)
{
    // Tested before any callback runs, since a handler may move or remove the widget.
    const bool inside = hitTest(touch->getLocation());
    highlighted_ = false;
    sendTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
    if (inside) onClicked();
}

void Widget::onTouchCancelled(Touch*)
{
    highlighted_ = false;
    sendTouchEvent(TouchEventType::CANCELED);
}

void Widget::sendTouchEvent(TouchEventType type)
{
    if (touchCallback_) touchCallback_(this, type);
}

bool Widget::isShownInScene() const
{
    // One hidden ancestor is enough to hide the widget.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return isRunning();
}

Color4B Widget::tint(float opacity) const
{
    const Color3B c = getColor();
    // Adding 0.5 rounds to nearest: opacity 0.5 gives alpha 128. Opacity must lie in 0 to 1 to fit
    // the byte.
    return {c.r, c.g, c.b, static_cast<std::uint8_t>(opacity * 255.0f + 0.5f)};
}

// The listener callbacks keep the widget alive while its own handlers run:
// a handler may remove the widget from its parent.
bool Widget::listenerBegan(Touch* touch)
{
    // One finger at a time: a second one on a pressed widget is not taken.
    if (tracking_ || !enabled_ || !touchEnabled_ || !isShownInScene() || !hitTest(touch->getLocation())) return false;
    retain();
    tracking_ = onTouchBegan(touch);
    // Copied because an ancestor may cancel the touch during propagate; the listener must still
    // claim it so that later phases reach that ancestor.
    const bool claimed = tracking_;
    if (claimed) propagate(TouchPhase::Began, touch);
    release();
    return claimed;
}

void Widget::listenerMoved(Touch* touch)
{
    retain();
    // A scrolling ancestor may take the touch over before this widget sees the move.
    propagate(TouchPhase::Moved, touch);
    // Read after propagate, so a widget whose touch was just cancelled gets no move.
    if (tracking_) onTouchMoved(touch);
    release();
}

void Widget::listenerEnded(Touch* touch)
{
    retain();
    if (tracking_) {
        // Cleared before the handler, so that disabling the widget from within it does not send a
        // further CANCELED.
        tracking_ = false;
        onTouchEnded(touch);
    }
    // Sent even when the widget's touch was cancelled earlier, so an ancestor that took over
    // learns that the finger was lifted.
    propagate(TouchPhase::Ended, touch);
    release();
}

void Widget::listenerCancelled(Touch* touch)
{
    retain();
    if (tracking_) {
        tracking_ = false;
        onTouchCancelled(touch);
    }
    propagate(TouchPhase::Cancelled, touch);
    release();
}

void Widget::propagate(TouchPhase phase, Touch* touch)
{
    // Goes from the nearest ancestor outwards, past nodes that are not widgets. No ancestor can
    // stop the walk.
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(n)) widget->interceptTouchEvent(phase, this, touch);
    }
}

}  // namespace lark::ui
