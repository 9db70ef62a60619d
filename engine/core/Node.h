// The scene-graph node: transform, visibility, colour, children ordered by
// z-order then by order of adding, actions and timers that run while the
// node is in the running scene. Depends on Ref, Geometry and the Engine's
// ActionManager and Scheduler.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lark {

class Action;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init() { return true; }

    // Transform (anchor point in fractions of the content size; default (0,0)
    // for Node, Scene and Layer, (0.5, 0.5) for Sprite and Label).
    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size) { contentSize_ = size; }
    virtual Size getContentSize() const { return contentSize_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float sx, float sy)
    {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float sx) { scaleX_ = sx; }
    void setScaleY(float sy) { scaleY_ = sy; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    // A modal layer (a dialog, the parent gate) takes the input while it is
    // shown: what is drawn before it and lies outside it counts as covered.
    void setModal(bool modal) { modal_ = modal; }
    bool isModal() const { return modal_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }

    // Children. addChild retains, removal releases; `cleanup` stops the
    // child's actions and timers.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getParent() const { return parent_; }
    // In drawing order: z-order, then order of adding.
    const std::vector<Node*>& getChildren() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree, this node included.
    Node* findByName(const std::string& name);

    // Geometry.
    Rect getBoundingBox() const;  // in the parent's coordinates
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // Lifecycle: onEnter when the node joins the running scene, onExit when
    // it leaves it. Actions, timers and listeners run only in between.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and timers for good (called on removal with cleanup).
    virtual void cleanup();

    // Actions (owned by the Engine's ActionManager while they run).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    std::size_t getNumberOfRunningActions() const;

    // Repeating timers, identified by key; interval 0 runs every frame.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Drawing: visit draws children with z < 0, then the node, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity);

protected:
    Node() = default;
    ~Node() override;

private:
    void sortChildrenIfNeeded() const;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true;
    bool modal_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = kInvalidTag;
    std::string name_;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    unsigned nextArrival_ = 0;
    bool running_ = false;
};

// The hit test every screen uses: whether `windowPoint` (window
// coordinates, origin bottom left) lies inside the node's bounding box in
// the coordinates of its parent's space as seen in the window (position,
// content size, anchor and scale applied). With `skipHidden`, a node that is
// hidden, or has a hidden ancestor, is never hit.
bool hitTest(const Node* node, Vec2 windowPoint, bool skipHidden = false);

}  // namespace lark
