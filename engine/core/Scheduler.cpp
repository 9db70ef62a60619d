/*
 * Keeps timers in one list and fires them from tick(). Both schedule calls go through add(), which
 * drops a timer of the same node and key first. Unscheduling only marks a timer; tick() erases the
 * marked ones after its loop, so callbacks may add or drop timers while it runs.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace lark {

struct Scheduler::Timer {
    Node* target;
    Callback callback;
    float interval;
    bool once;
    std::string key;
    float accumulated = 0;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Node* target, Callback callback, float interval, const std::string& key)
{
    add(target, std::move(callback), interval, false, key);
}

void Scheduler::scheduleOnce(Node* target, Callback callback, float delay, const std::string& key)
{
    add(target, std::move(callback), delay, true, key);
}

void Scheduler::add(Node* target, Callback callback, float interval, bool once, const std::string& key)
{
    unschedule(target, key);
    timers_.push_back(std::make_unique<Timer>(Timer{target, std::move(callback), std::max(0.0f, interval), once, key}));
}

void Scheduler::unschedule(Node* target, const std::string& key)
{
    // Erasing here would shift the indexes that a tick() in progress is using.
    for (auto& timer : timers_)
        if (timer->target == target && timer->key == key) timer->removed = true;
}

void Scheduler::unscheduleAll(Node* target)
{
    for (auto& timer : timers_)
        if (timer->target == target) timer->removed = true;
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const
{
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& timer) {
        return !timer->removed && timer->target == target && timer->key == key;
    });
}

std::size_t Scheduler::timerCount() const
{
    return std::count_if(timers_.begin(), timers_.end(), [](const auto& timer) { return !timer->removed; });
}

void Scheduler::tick(float dt)
{
    // Timers added by callbacks wait for the next frame.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& timer = *timers_[i];
        // The removed flag comes first, so the node of a dropped timer is not touched. A paused
        // timer keeps its accumulated time.
        if (timer.removed || (timer.target && !timer.target->isRunning())) continue;
        if (timer.interval == 0) {
            fire(i, dt);
            continue;
        }
        timer.accumulated += dt;
        // One long frame can fire several times: interval 0.5 and dt 1.2 give two calls with 0.5
        // and carry about 0.2. The flag is read again each round because the callback may drop the
        // timer.
        while (!timers_[i]->removed && timers_[i]->accumulated >= timers_[i]->interval - kTimeEpsilon) {
            timers_[i]->accumulated -= timers_[i]->interval;
            fire(i, timers_[i]->interval);
        }
    }
    std::erase_if(timers_, [](const auto& timer) { return timer->removed; });
}

void Scheduler::fire(std::size_t index, float dt)
{
    Timer& timer = *timers_[index];
    if (timer.once) timer.removed = true;
    // The callback may unschedule its own timer; keep it alive meanwhile.
    Callback callback = timer.callback;
    // Runs last, after a one-shot is marked, so a callback can schedule the same key again.
    callback(dt);
}

}  // namespace lark
