// Touches, keys and the listeners that receive them. Listeners registered
// with a node's scene-graph priority deliver only while that node is in the
// running scene (and need no removal); the dispatcher walks them front to
// back (higher z, later added first). A one-by-one listener claims a touch
// by returning true from onTouchBegan; the claimed touch's moves, end and
// cancel go to it only. With swallowing on, a claimed touch is not offered
// to listeners behind it.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace lark {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;  // window coordinates, origin bottom left
    Vec2 startLocation;
    Vec2 previousLocation;
    Vec2 getLocation() const { return location; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

// The Android back key, also Escape and Backspace on the desktop.
constexpr int kKeyBack = 6;

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

protected:
    friend class EventDispatcher;
    bool enabled_ = true;
    Node* node_ = nullptr;
    bool registered_ = false;
    unsigned long long order_ = 0;  // place among the dispatcher's listeners
};

class TouchListenerOneByOne : public EventListener {
public:
    static TouchListenerOneByOne* create();
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved, onTouchEnded, onTouchCancelled;
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = false;
};

class TouchListenerAllAtOnce : public EventListener {
public:
    static TouchListenerAllAtOnce* create();
    std::function<void(const std::vector<Touch*>&)> onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;
};

class KeyListener : public EventListener {
public:
    static KeyListener* create();
    std::function<void(int keyCode)> onKeyPressed, onKeyReleased;
};

// Receives text typed while a text box is being edited (keyboard on the
// desktop, `type` in scripts) and text pasted into it (the clipboard's, on
// the paste keys). The text box widget implements it.
class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void pasteText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    virtual void returnPressed() = 0;
};

// One finger's position in a multi-touch event.
struct TouchPoint {
    int id = 0;
    Vec2 location;
};

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    void addListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node);
    // Called by nodes when children are added, removed or reordered, so that
    // the delivery order is worked out again.
    void sceneGraphChanged();

    // Fed by backends (and the script runner); window coordinates.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    // The moves of several fingers in one event: all-at-once listeners get
    // them in one call, in this order.
    void touchesMoved(const std::vector<TouchPoint>& points);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void keyPressed(int keyCode);
    void keyReleased(int keyCode);

    // The scene whose nodes' listeners receive events (the running one).
    void setRoot(std::function<Node*()> root);

    // The text box being edited, if any (not owned).
    void setTextInputTarget(TextInputTarget* target) { textTarget_ = target; }
    TextInputTarget* textInputTarget() const { return textTarget_; }
    // While false (during a transition) no touch or key reaches a listener.
    void setInputEnabled(bool enabled) { inputEnabled_ = enabled; }
    bool isInputEnabled() const { return inputEnabled_; }
    // While set, only the listeners of `node` and of the nodes it holds
    // receive touches and keys: a screen shown over another keeps it
    // waiting. Not retained; the node clears it before it goes.
    void setModalNode(const Node* node);
    const Node* modalNode() const;

private:
    void finishTouch(int id, Vec2 location, bool cancelled);
    void deliverKey(int keyCode, bool pressed);

    struct Impl;
    Impl* impl_;
    TextInputTarget* textTarget_ = nullptr;
    bool inputEnabled_ = true;
};

}  // namespace lark
