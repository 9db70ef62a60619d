/*
 * Keeps a flat list of action and node pairs and steps them in the order they were added. Removal
 * marks an entry, then stops and releases its action; compact() erases marked entries later, and
 * not during a tick. Nodes are not retained, so a node's entries must be removed before it is
 * destroyed.
 */
#include "engine/core/ActionManager.h"

#include "engine/core/Action.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace lark {

ActionManager::~ActionManager()
{
    for (Entry& entry : entries_)
        if (!entry.removed) entry.action->release();
}

void ActionManager::addAction(Action* action, Node* target)
{
    action->retain();
    entries_.push_back({action, target});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    for (Entry& entry : entries_) {
        if (entry.action != action || entry.removed) continue;
        // Marked before stop(), so a nested removal skips this entry and cannot release the action
        // twice.
        entry.removed = true;
        entry.action->stop();
        entry.action->release();
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    for (Entry& entry : entries_) {
        if (entry.target != target || entry.removed) continue;
        entry.removed = true;
        entry.action->stop();
        entry.action->release();
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    for (Entry& entry : entries_) {
        if (entry.target != target || entry.removed || entry.action->getTag() != tag) continue;
        entry.removed = true;
        entry.action->stop();
        entry.action->release();
        // Only the first match goes; others with the same tag keep running.
        break;
    }
    compact();
}

std::size_t ActionManager::actionCount(const Node* target) const
{
    return std::count_if(entries_.begin(), entries_.end(),
                         [&](const Entry& entry) { return !entry.removed && entry.target == target; });
}

void ActionManager::tick(float dt)
{
    ++ticking_;
    // Actions added while stepping start stepping next frame.
    const std::size_t count = entries_.size();
    // Indexed because a step may add actions and reallocate entries_; the indices hold since
    // nothing is erased meanwhile.
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || !entries_[i].target->isRunning()) continue;
        Action* action = entries_[i].action;
        // Stepping may remove the action or destroy its node (RemoveSelf).
        action->retain();
        action->step(dt);
        // The flag is read again because the step may have removed the action, whose list
        // reference is then already gone.
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->stop();
            action->release();
        }
        action->release();
    }
    --ticking_;
    compact();
}

void ActionManager::compact()
{
    if (ticking_ == 0) std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
}

}  // namespace lark
