// A scrolling view: a clipping box (its content size is the view size)
// showing an inner container that moves under the finger. The content
// offset is the container's lower-left corner in view coordinates; it lies
// between minContainerOffset() (the container's far end in view) and
// (0, 0), so an offset of (0, viewHeight - containerHeight) shows the top.
// A drag starts once the finger has moved more than a small threshold;
// touches claimed by widgets inside the view are watched too, and a drag
// that starts on one cancels that widget's touch. With bounce on, a drag
// may pull the content past its ends and it springs back on release.
// Thin scroll bars show where the content is larger than the view.
#pragma once

#include "engine/ui/Layout.h"

#include <functional>
#include <vector>

namespace lark::ui {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType { SCROLLING, SCROLLING_ENDED };
    using ScrollViewCallback = std::function<void(Ref* sender, EventType type)>;

    // How far (window points) a finger moves before a touch becomes a drag.
    static constexpr float kDragThreshold = 10;
    static constexpr float kAnimationSeconds = 0.3f;
    // Release speeds in view units a second: slower ones stop at once,
    // faster ones are taken as the fastest.
    static constexpr float kMinFlingSpeed = 50;
    static constexpr float kMaxFlingSpeed = 8000;
    static constexpr double kVelocityWindow = 0.1;

    static ScrollView* create();
    // A view of `viewSize` showing `container` (or a new empty Layout).
    static ScrollView* create(Size viewSize, Node* container = nullptr);

    Size getViewSize() const { return getContentSize(); }
    void setContentSize(Size size) override;

    // The container is a child of the view; its anchor is set to (0, 0).
    void setContainer(Node* container);
    Node* getInnerContainer() const { return container_; }
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;

    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    virtual void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    void addScrollEventListener(ScrollViewCallback callback) { scrollCallback_ = std::move(callback); }
    bool isAnimating() const { return animating_; }
    bool isFlinging() const { return flinging_; }

    // Distance of the scroll bars from the view's bottom and right edges.
    void setScrollBarPositionFromCorner(Vec2 position) { scrollBarCorner_ = position; }
    Vec2 getScrollBarPositionFromCorner() const { return scrollBarCorner_; }

    void onExit() override;

protected:
    ScrollView();
    void interceptTouchEvent(TouchPhase phase, Widget* sender, Touch* touch) override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void drawOverlay(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

    // A tracked touch began on `sender` (nullptr: on the view itself).
    virtual void onTrackingBegan(Touch*, Widget*) {}
    // The tracked touch ended; `tap` when it never became a drag, did not
    // stop moving content and the finger was lifted rather than cancelled.
    virtual void onTrackingEnded(bool) {}
    // Whether the tracked touch began on content moving by itself, which
    // it stopped (such a touch selects nothing).
    bool trackingStoppedMotion() const { return stoppedMotion_; }
    // The container has moved (drag, animation, jump or resize).
    virtual void onContainerMoved() {}
    // The whole content's size and how far the view has moved into it from
    // its left and top edges, as the scroll bars show them; by default the
    // container's. A view whose container holds only part of its content
    // answers for all of it.
    struct ScrollExtent {
        Size content;
        Vec2 travelled;
    };
    virtual ScrollExtent scrollExtent() const;
    // Moves the container by `delta` together with the drag and animation
    // under way, as a list does when it shifts what its container holds.
    void shiftContent(Vec2 delta);

private:
    void beginTracking(Touch* touch, Widget* sender);
    void moveTracking(Touch* touch, Widget* sender);
    void endTracking(Touch* touch, bool lifted);
    void dragBy(Vec2 delta);
    Vec2 clamped(Vec2 offset) const;
    void moveContainer(Vec2 offset);
    void showScrollBars();
    void animateTo(Vec2 offset);
    void stopAnimation();
    void sendEvent(EventType type);
    // The finger's positions in view coordinates over the last moments.
    void addSample(Vec2 local);
    Vec2 releaseVelocity() const;
    void fling(Vec2 velocity);
    void stepFling(float dt);
    void startOvershoot(Vec2 end, float speed);
    void stopFling();

    Node* container_ = nullptr;
    Direction direction_ = Direction::BOTH;
    bool bounce_ = false;
    ScrollViewDelegate* delegate_ = nullptr;
    ScrollViewCallback scrollCallback_;

    int trackedTouch_ = -1;
    Vec2 start_, lastLocal_;
    Vec2 dragOffset_;  // where the finger alone would put the container
    bool dragging_ = false;
    bool stoppedMotion_ = false;
    struct Sample {
        double time;
        Vec2 local;
    };
    std::vector<Sample> samples_;

    bool flinging_ = false;
    Vec2 flingFrom_, flingDirection_;
    float flingSpeed_ = 0, flingElapsed_ = 0;
    // Past an end: the content runs on from `end` and slows to rest.
    bool overshooting_ = false;
    Vec2 overshootFrom_;
    float overshootSpeed_ = 0, overshootDistance_ = 0;

    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animElapsed_ = 0;

    Vec2 scrollBarCorner_{7, 7};
    float scrollBarsLeft_ = 0;  // seconds the bars still show after the last move
};

}  // namespace lark::ui
