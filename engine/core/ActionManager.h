// Runs the actions of nodes: each frame every action of a running node
// steps by the frame's dt; a finished action is stopped and removed.
// Owned by the Engine, ticked by the Director once per frame.
#pragma once

#include <cstddef>
#include <vector>

namespace lark {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();

    // Retains the action and starts it on `target`.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    std::size_t actionCount(const Node* target) const;

    void tick(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed = false;
    };
    void compact();

    std::vector<Entry> entries_;
    int ticking_ = 0;
};

}  // namespace lark
