// Per-node timers identified by a key. A timer with interval i fires each
// time its accumulated time reaches i, carrying the remainder, and is told
// dt = i; interval 0 fires every frame with the frame's dt. A timer runs
// only while its node is running; one of no node (nullptr) in every frame. Owned by the Engine, ticked by the
// Director once per frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lark {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();

    // Replaces a timer of the same node and key.
    void schedule(Node* target, Callback callback, float interval, const std::string& key);
    // Fires once after `delay`, then is removed.
    void scheduleOnce(Node* target, Callback callback, float delay, const std::string& key);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    std::size_t timerCount() const;

    void tick(float dt);

private:
    struct Timer;
    void add(Node* target, Callback callback, float interval, bool once, const std::string& key);
    void fire(std::size_t index, float dt);

    std::vector<std::unique_ptr<Timer>> timers_;
};

}  // namespace lark
