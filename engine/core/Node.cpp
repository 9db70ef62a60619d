/*
 * Holds the scene tree: it links and orders children, passes enter, exit and cleanup down,
 * composes transforms and draws. A parent holds a reference to each child, while parent_ is a
 * plain back pointer that is cleared on removal. Changes to the order only set childrenDirty_, and
 * getChildren sorts when the list is next read. Actions, timers and listeners live in the engine,
 * keyed by node, so the destructor withdraws them.
 */
#include "engine/core/Node.h"

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lark {

Node* Node::create()
{
    Node* node = new Node;
    node->init();
    return autoreleased(node);
}

namespace {

// Listeners are delivered in drawing order, which this change may alter.
void notifySceneGraphChanged()
{
    // Nodes may be changed while no engine exists; then there is no delivery order to renew.
    if (Engine* engine = Engine::currentOrNull()) engine->events().sceneGraphChanged();
}

}  // namespace

Node::~Node()
{
    // A child may outlive this node if someone else holds it, so its back pointer is cleared
    // before the release.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    if (Engine* engine = Engine::currentOrNull()) {
        engine->actions().removeAllActionsFromTarget(this);
        engine->scheduler().unscheduleAll(this);
        engine->events().removeListenersForNode(this);
    }
}

void Node::setLocalZOrder(int z)
{
    // arrival_ stays as it was, so among siblings of equal z the node keeps its place by time of
    // adding.
    zOrder_ = z;
    if (parent_) {
        parent_->childrenDirty_ = true;
        notifySceneGraphChanged();
    }
}

void Node::addChild(Node* child)
{
    addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child->tag_);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    // A child that already has a parent stays there; it must be removed before it can be added
    // elsewhere.
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    notifySceneGraphChanged();
    // Comes last, so onEnter finds the parent, order and tag already set. Under a parent that is
    // not running, the child enters later with the parent.
    if (running_) child->onEnter();
}

// With cleanup false the child keeps its actions and timers, for a node that will be added again.
// A node that is not a child of this one is ignored.
void Node::removeChild(Node* child, bool cleanup)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Taken out of the list first, so code run by onExit no longer finds it among the children,
    // though its parent_ is still set. The release comes last because it may destroy the child.
    children_.erase(it);
    notifySceneGraphChanged();
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent(bool cleanup)
{
    // This may drop the last reference, so the caller must not use the node afterwards unless it
    // holds one.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    std::vector<Node*> children;
    // Walking a private list keeps the loop valid if onExit or cleanup changes children_.
    children.swap(children_);
    if (!children.empty()) notifySceneGraphChanged();
    for (Node* child : children) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::sortChildrenIfNeeded() const
{
    if (!childrenDirty_) return;
    // Lower z comes first, then earlier arrival: nodes added as A (z 0), B (z 0), C (z -1) end up
    // as C, A, B.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
        return l->zOrder_ != r->zOrder_ ? l->zOrder_ < r->zOrder_ : l->arrival_ < r->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const
{
    // The result refers to the live list, so a caller that may add or remove children while
    // walking it needs a copy.
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const
{
    // When several children share a tag, the first in drawing order is found.
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : getChildren())
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::findByName(const std::string& name)
{
    // Searches depth first, starting with this node, so a match deep in an early child wins over a
    // later sibling.
    if (name_ == name) return this;
    for (Node* child : getChildren())
        if (Node* found = child->findByName(name)) return found;
    return nullptr;
}

Rect Node::getBoundingBox() const
{
    const Size size = getContentSize();
    // The box is in the parent's coordinates, not the window's.
    return nodeToParentTransform().apply(Rect{0, 0, size.width, size.height});
}

AffineTransform Node::nodeToParentTransform() const
{
    // position · rotation (clockwise) · scale · (-anchor in points)
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    const Size size = getContentSize();
    const Vec2 anchor{anchor_.x * size.width, anchor_.y * size.height};
    AffineTransform t;
    // The minus sign on b makes positive angles turn clockwise with y pointing up: at 90 degrees
    // the x axis points straight down.
    t.a = cosR * scaleX_;
    t.b = -sinR * scaleX_;
    t.c = sinR * scaleY_;
    t.d = cosR * scaleY_;
    // Puts the anchor point exactly on position_. A 100 by 50 node with a centred anchor, scale 2
    // and position (300, 200) gets tx = 300 - 100 = 200 and ty = 200 - 50 = 150.
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so it applies after the transforms nearer the node.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

AffineTransform Node::worldToNodeTransform() const
{
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

void Node::onEnter()
{
    // Set before the walk, so a child added during it enters through addChild; the running_ test
    // below then keeps a child from entering twice.
    running_ = true;
    // A child's onEnter may add or remove siblings; walk a snapshot.
    for (Node* child : std::vector<Node*>(getChildren()))
        if (!child->running_) child->onEnter();
}

void Node::onExit()
{
    // Children exit first, while this node still counts as running.
    for (Node* child : std::vector<Node*>(getChildren()))
        if (child->running_) child->onExit();
    running_ = false;
}

void Node::cleanup()
{
    // Goes through the whole subtree, so detached descendants keep no actions or timers.
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : getChildren()) child->cleanup();
}

Action* Node::runAction(Action* action)
{
    Engine::current().actions().addAction(action, this);
    return action;
}

void Node::stopAllActions()
{
    Engine::current().actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    Engine::current().actions().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    Engine::current().actions().removeActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return Engine::current().actions().actionCount(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key)
{
    Engine::current().scheduler().schedule(this, std::move(callback), interval, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
{
    Engine::current().scheduler().scheduleOnce(this, std::move(callback), delay, key);
}

void Node::unschedule(const std::string& key)
{
    Engine::current().scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks()
{
    Engine::current().scheduler().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const
{
    return Engine::current().scheduler().isScheduled(this, key);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity)
{
    // A hidden node hides its whole subtree.
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    // Opacity multiplies down the tree: 128 under a parent at 0.5 draws at about 0.25.
    const float opacity = parentOpacity * static_cast<float>(opacity_) / 255.0f;
    const auto& children = getChildren();
    std::size_t i = 0;
    // The children are sorted by z, so one index splits them: those below 0 are drawn behind this
    // node's own content, the rest over it.
    for (; i < children.size() && children[i]->zOrder_ < 0; ++i) children[i]->visit(renderer, toWorld, opacity);
    draw(renderer, toWorld, opacity);
    for (; i < children.size(); ++i) children[i]->visit(renderer, toWorld, opacity);
}

void Node::draw(Renderer&, const AffineTransform&, float) {}

bool hitTest(const Node* node, Vec2 windowPoint, bool skipHidden)
{
    if (!node) return false;
    // An ancestor that is hidden hides the node too, so the check climbs to the root.
    if (skipHidden)
        for (const Node* n = node; n; n = n->getParent())
            if (!n->isVisible()) return false;
    Rect box = node->getBoundingBox();
    // getBoundingBox already includes the node's own transform, so only the parent's is added;
    // using the node's would apply its position twice. A root's box is taken as window
    // coordinates.
    if (const Node* parent = node->getParent()) box = parent->nodeToWorldTransform().apply(box);
    return box.containsPoint(windowPoint);
}

}  // namespace lark
