// The base of every touchable widget: a node that, while it is in the
// running scene, owns a one-by-one touch listener with scene-graph priority.
// A widget claims a touch that begins inside it while it is visible (with
// all its ancestors), enabled and touch-enabled, and inside every clipping
// ancestor. Its touch handler sees BEGAN, MOVED, then ENDED when the finger
// is lifted inside or CANCELED when it is lifted outside (or the touch is
// taken over by a scrolling ancestor). Touches are also offered to the
// widget's ancestors (scroll views), so that a drag that starts on a button
// scrolls the list holding it.
#pragma once

#include "engine/core/Input.h"
#include "engine/core/Node.h"

#include <functional>

namespace lark::ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;

    // A disabled widget claims no touch and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    // While a claimed touch stays inside (the pressed look).
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(TouchEventCallback callback) { touchCallback_ = std::move(callback); }

    // Whether `windowPoint` lies in the widget's box (node space, content
    // size) and inside every clipping ancestor.
    virtual bool hitTest(Vec2 windowPoint) const;
    virtual bool isClippingEnabled() const { return false; }

    // Ends the current touch for this widget with CANCELED (used when a
    // scrolling ancestor takes the touch over).
    void cancelTouch();

    void onEnter() override;
    void onExit() override;

protected:
    Widget() = default;
    ~Widget() override;

    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    // Offered every phase of touches claimed by a descendant widget.
    virtual void interceptTouchEvent(TouchPhase phase, Widget* sender, Touch* touch);
    // Hooks for subclasses; the defaults send the touch events.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // ENDED inside the widget (after the handler has run).
    virtual void onClicked() {}
    void sendTouchEvent(TouchEventType type);
    bool isShownInScene() const;
    bool insideClippingAncestors(Vec2 windowPoint) const;
    Color4B tint(float opacity) const;

private:
    bool listenerBegan(Touch* touch);
    void listenerMoved(Touch* touch);
    void listenerEnded(Touch* touch);
    void listenerCancelled(Touch* touch);
    void propagate(TouchPhase phase, Touch* touch);

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;  // the claimed touch still counts for this widget
    TouchEventCallback touchCallback_;
    TouchListenerOneByOne* listener_ = nullptr;
};

}  // namespace lark::ui
