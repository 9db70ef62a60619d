/*
 * Routes touches and key events to listeners attached to scene nodes, those of nodes drawn in
 * front first. A beginning touch is offered to the one-by-one listeners; those that accept it
 * claim it and receive its moves and its end, and one that swallows keeps it from the listeners
 * behind and from the all-at-once ones. Handlers may remove listeners or end touches while an
 * event is being delivered, so lists are copied, listeners retained, and touches looked up again
 * before each call. The drawing order is cached and rebuilt after a change of the scene graph, the
 * listeners or the root.
 */
#include "engine/core/Input.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace lark {

TouchListenerOneByOne* TouchListenerOneByOne::create()
{
    return autoreleased(new TouchListenerOneByOne);
}
TouchListenerAllAtOnce* TouchListenerAllAtOnce::create()
{
    return autoreleased(new TouchListenerAllAtOnce);
}
KeyListener* KeyListener::create()
{
    return autoreleased(new KeyListener);
}

struct EventDispatcher::Impl {
    // Retained, by order of adding: a map, so that the listeners of a long
    // list of widgets leave one by one without moving all the others.
    std::map<unsigned long long, EventListener*> listeners;
    // The same listeners by node, so that a node leaving takes only its own.
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
    // Grows with each registration and is not handed out twice, so the map's key order is the
    // order of adding.
    unsigned long long nextOrder = 0;
    // Moves are frequent: without all-at-once listeners they skip ranking the scene.
    int allAtOnceListeners = 0;
    // Bumped by every change of the scene graph or of the listeners.
    unsigned long long generation = 0;
    // Differs from the starting generation of 0, so the first call of ranked() builds the list
    // even when the root is still null.
    unsigned long long rankedGeneration = ~0ull;
    const Node* rankedRoot = nullptr;
    std::vector<EventListener*> rankedListeners;  // not retained: valid for rankedGeneration only
    // Handlers receive pointers to these entries; a map keeps them valid while other touches are
    // added or erased.
    std::map<int, Touch> touches;
    std::map<int, std::vector<TouchListenerOneByOne*>> claims;  // retained
    std::map<int, bool> swallowed;
    std::function<Node*()> root;
    // Not retained, only compared by address. It limits which listeners active() returns; a touch
    // claimed before it was set still reaches its claimants, since deliverOneByOne does not
    // consult it.
    const Node* modal = nullptr;

    // Listeners whose node is in the running scene, front to back: nodes
    // drawn later come first; one node's listeners keep their order. The
    // result is retained (handlers may remove listeners); see releaseAll.
    std::vector<EventListener*> active()
    {
        std::vector<EventListener*> result;
        for (EventListener* listener : ranked()) {
            if (!listener->enabled_ || !listener->node_->isRunning()) continue;
            if (modal && !holds(modal, listener->node_)) continue;
            listener->retain();
            result.push_back(listener);
        }
        return result;
    }

    // Climbs from `node` through its parents, so a node counts as held by itself.
    static bool holds(const Node* ancestor, const Node* node)
    {
        for (; node; node = node->getParent())
            if (node == ancestor) return true;
        return false;
    }

    // The registered listeners of nodes in the scene, in delivery order.
    // Ranking walks the whole scene, so it is kept until the scene graph or
    // the listeners change: a long list is ranked once, not on every touch.
    const std::vector<EventListener*>& ranked()
    {
        Node* scene = root ? root() : nullptr;
        // The root is compared too, because setRoot, or a root function that returns another
        // scene, does not bump the generation.
        if (scene == rankedRoot && generation == rankedGeneration) return rankedListeners;
        rankedRoot = scene;
        rankedGeneration = generation;
        rankedListeners.clear();
        if (!scene) return rankedListeners;
        std::unordered_map<const Node*, int> rank;
        int next = 0;
        rankNodes(scene, rank, next);
        std::vector<std::pair<int, EventListener*>> ordered;
        for (const auto& [order, listener] : listeners) {
            auto it = rank.find(listener->node_);
            if (it != rank.end()) ordered.emplace_back(it->second, listener);
        }
        // The list starts in order of adding, and the stable sort keeps that among equal ranks.
        // With listeners added as A (rank 0), B (rank 2), C (rank 2), delivery goes B, C, A.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& l, const auto& r) { return l.first > r.first; });
        for (auto& [_, listener] : ordered) rankedListeners.push_back(listener);
        return rankedListeners;
    }

    // Numbers nodes in drawing order (children below z 0, the node, the rest).
    static void rankNodes(const Node* node, std::unordered_map<const Node*, int>& rank, int& next)
    {
        // Relies on the children being sorted by z order, as the first loop stops at the first
        // child not below 0. A node with children at z -1 and z 1 gives ranks 0 to the first
        // child, 1 to itself and 2 to the other.
        const auto& children = node->getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) rankNodes(children[i], rank, next);
        rank[node] = next++;
        for (; i < children.size(); ++i) rankNodes(children[i], rank, next);
    }

    // Delivery is still allowed: registered, enabled and its node running.
    static bool live(const EventListener* listener)
    {
        return listener->registered_ && listener->enabled_ && listener->node_ && listener->node_->isRunning();
    }

    static void releaseAll(const std::vector<EventListener*>& list)
    {
        for (EventListener* listener : list) listener->release();
    }

    // Needs listener->node_ still set, so removeListener calls it before clearing that field.
    void forgetNode(EventListener* listener)
    {
        auto found = byNode.find(listener->node_);
        if (found == byNode.end()) return;
        std::vector<EventListener*>& owned = found->second;
        owned.erase(std::find(owned.begin(), owned.end(), listener));
        if (owned.empty()) byNode.erase(found);
    }

    // Gives back the reference each claim holds, so that a removed listener gets no more of the
    // touches it had claimed.
    void dropClaims(EventListener* listener)
    {
        for (auto& [id, claimed] : claims) {
            auto it = std::find(claimed.begin(), claimed.end(), listener);
            if (it == claimed.end()) continue;
            claimed.erase(it);
            listener->release();
        }
    }

    // Harmless for an unknown id: claims[id] then makes an empty list, which is erased at once.
    void endTouch(int id)
    {
        for (TouchListenerOneByOne* listener : claims[id]) listener->release();
        claims.erase(id);
        swallowed.erase(id);
        touches.erase(id);
    }

    // Works on a retained copy, since a handler that removes a listener or ends the touch changes
    // the claims list and could free a listener still to be called. The touch is looked up before
    // each call for the same reason.
    void deliverOneByOne(int id, std::function<void(TouchListenerOneByOne&, Touch*)> call)
    {
        auto found = claims.find(id);
        if (found == claims.end()) return;
        std::vector<TouchListenerOneByOne*> claimed = found->second;
        for (TouchListenerOneByOne* listener : claimed) listener->retain();
        for (TouchListenerOneByOne* listener : claimed) {
            auto touch = touches.find(id);
            if (live(listener) && touch != touches.end()) call(*listener, &touch->second);
        }
        for (TouchListenerOneByOne* listener : claimed) listener->release();
    }

    // The touches of `ids` that no one-by-one listener swallowed, in order.
    std::vector<Touch*> unswallowed(const std::vector<int>& ids)
    {
        std::vector<Touch*> result;
        for (int id : ids) {
            auto touch = touches.find(id);
            if (touch != touches.end() && !swallowed[id]) result.push_back(&touch->second);
        }
        return result;
    }

    void deliverAllAtOnce(const std::vector<int>& ids,
                          std::function<void(TouchListenerAllAtOnce&, const std::vector<Touch*>&)> call)
    {
        // Cheap checks first: active() may have to rank the whole scene.
        if (allAtOnceListeners == 0 || unswallowed(ids).empty()) return;
        const std::vector<EventListener*> list = active();
        for (EventListener* base : list) {
            auto* listener = dynamic_cast<TouchListenerAllAtOnce*>(base);
            if (!listener || !live(listener)) continue;
            // Recomputed per listener: a handler may have ended a touch.
            const std::vector<Touch*> current = unswallowed(ids);
            if (!current.empty()) call(*listener, current);
        }
        releaseAll(list);
    }
};

EventDispatcher::EventDispatcher() : impl_(new Impl) {}

EventDispatcher::~EventDispatcher()
{
    // Claims hold references of their own besides the one of the registration, so both lists are
    // released.
    for (auto& [id, claimed] : impl_->claims)
        for (TouchListenerOneByOne* listener : claimed) listener->release();
    for (const auto& [order, listener] : impl_->listeners) {
        listener->registered_ = false;
        listener->release();
    }
    delete impl_;
}

void EventDispatcher::setRoot(std::function<Node*()> root)
{
    impl_->root = std::move(root);
}

void EventDispatcher::addListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    // A listener belongs to one node at a time; one already registered must be removed before it
    // can be added elsewhere.
    if (!listener || !node || listener->registered_) return;
    listener->retain();
    listener->node_ = node;
    listener->registered_ = true;
    listener->order_ = impl_->nextOrder++;
    impl_->listeners.emplace(listener->order_, listener);
    impl_->byNode[node].push_back(listener);
    if (dynamic_cast<TouchListenerAllAtOnce*>(listener)) ++impl_->allAtOnceListeners;
    ++impl_->generation;
}

void EventDispatcher::sceneGraphChanged()
{
    // Only marks the cached ranking as stale; many changes between two events cost a single new
    // ranking.
    ++impl_->generation;
}

void EventDispatcher::removeListener(EventListener* listener)
{
    if (!listener) return;
    auto& list = impl_->listeners;
    auto it = list.find(listener->order_);
    // The pointer is checked as well as the order, as a listener that is not registered may carry
    // a number that belongs to another.
    if (it == list.end() || it->second != listener) return;
    list.erase(it);
    impl_->forgetNode(listener);
    ++impl_->generation;
    if (dynamic_cast<TouchListenerAllAtOnce*>(listener)) --impl_->allAtOnceListeners;
    impl_->dropClaims(listener);
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Comes last, as it may free the listener.
    listener->release();
}

void EventDispatcher::removeListenersForNode(Node* node)
{
    const auto found = impl_->byNode.find(node);
    if (found == impl_->byNode.end()) return;
    // A copy, because each removeListener call shrinks the vector in byNode and erases it when it
    // becomes empty.
    const std::vector<EventListener*> owned = found->second;
    for (EventListener* listener : owned) removeListener(listener);
}

void EventDispatcher::touchBegan(int id, Vec2 location)
{
    if (!inputEnabled_) return;
    // Drops what is left of an earlier touch with the same id, without telling its listeners, so
    // that old claims do not receive the new touch.
    impl_->endTouch(id);
    impl_->touches[id] = Touch{id, location, location, location};
    const std::vector<EventListener*> list = impl_->active();
    for (EventListener* base : list) {
        auto* listener = dynamic_cast<TouchListenerOneByOne*>(base);
        auto touch = impl_->touches.find(id);
        if (!listener || !Impl::live(listener) || !listener->onTouchBegan || touch == impl_->touches.end()) continue;
        // Refusing leaves the touch to the listeners behind. If the front one refuses, the second
        // accepts without swallowing and the third accepts and swallows, the second and third hold
        // claims and a fourth is not asked.
        if (!listener->onTouchBegan(&touch->second)) continue;
        listener->retain();
        impl_->claims[id].push_back(listener);
        if (listener->isSwallowTouches()) {
            impl_->swallowed[id] = true;
            break;
        }
    }
    Impl::releaseAll(list);
    // Runs after the claims are settled, so a swallowed touch is already left out here.
    impl_->deliverAllAtOnce({id}, [](TouchListenerAllAtOnce& l, const std::vector<Touch*>& touches) {
        if (l.onTouchesBegan) l.onTouchesBegan(touches);
    });
}

void EventDispatcher::touchMoved(int id, Vec2 location)
{
    touchesMoved({{id, location}});
}

void EventDispatcher::touchesMoved(const std::vector<TouchPoint>& points)
{
    if (!inputEnabled_) return;
    std::vector<int> ids;
    // One-by-one listeners are called for each point in turn, while all-at-once listeners get a
    // single call with the whole batch afterwards. Ids that did not begin, or have already ended,
    // are skipped.
    for (const TouchPoint& point : points) {
        auto touch = impl_->touches.find(point.id);
        if (touch == impl_->touches.end()) continue;
        touch->second.previousLocation = touch->second.location;
        touch->second.location = point.location;
        ids.push_back(point.id);
        impl_->deliverOneByOne(point.id, [](TouchListenerOneByOne& l, Touch* t) {
            if (l.onTouchMoved) l.onTouchMoved(t);
        });
    }
    impl_->deliverAllAtOnce(ids, [](TouchListenerAllAtOnce& l, const std::vector<Touch*>& touches) {
        if (l.onTouchesMoved) l.onTouchesMoved(touches);
    });
}

void EventDispatcher::touchEnded(int id, Vec2 location)
{
    finishTouch(id, location, false);
}

void EventDispatcher::touchCancelled(int id, Vec2 location)
{
    finishTouch(id, location, true);
}

void EventDispatcher::finishTouch(int id, Vec2 location, bool cancelled)
{
    auto touch = impl_->touches.find(id);
    if (touch == impl_->touches.end()) return;
    // With input disabled the handlers stay silent, but the touch is still ended below, so no
    // claim outlives it.
    if (inputEnabled_) {
        touch->second.previousLocation = touch->second.location;
        touch->second.location = location;
        impl_->deliverOneByOne(id, [cancelled](TouchListenerOneByOne& l, Touch* t) {
            auto& handler = cancelled ? l.onTouchCancelled : l.onTouchEnded;
            if (handler) handler(t);
        });
        impl_->deliverAllAtOnce({id}, [cancelled](TouchListenerAllAtOnce& l, const std::vector<Touch*>& touches) {
            auto& handler = cancelled ? l.onTouchesCancelled : l.onTouchesEnded;
            if (handler) handler(touches);
        });
    }
    impl_->endTouch(id);
}

void EventDispatcher::keyPressed(int keyCode)
{
    deliverKey(keyCode, true);
}

void EventDispatcher::keyReleased(int keyCode)
{
    deliverKey(keyCode, false);
}

void EventDispatcher::setModalNode(const Node* node)
{
    // Takes effect at the next event without a new ranking, because active() applies the modal
    // filter after ranked().
    impl_->modal = node;
}

const Node* EventDispatcher::modalNode() const
{
    return impl_->modal;
}

void EventDispatcher::deliverKey(int keyCode, bool pressed)
{
    if (!inputEnabled_) return;
    const std::vector<EventListener*> list = impl_->active();
    // Keys have no claims or swallowing: each key listener still live when its turn comes gets the
    // event, front to back.
    for (EventListener* base : list) {
        auto* listener = dynamic_cast<KeyListener*>(base);
        if (!listener || !Impl::live(listener)) continue;
        auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(keyCode);
    }
    Impl::releaseAll(list);
}

}  // namespace lark
