/*
 * Keeps a locked count of running work and a queue of callbacks for the main thread. Work that
 * posts its result before calling end() is sure to have it queued when waitIdle() returns.
 */
#include "engine/core/WorkTracker.h"

#include <system_error>
#include <thread>

namespace lark {

void WorkTracker::begin()
{
    std::lock_guard lock(mutex_);
    ++running_;
}

void WorkTracker::end()
{
    std::lock_guard lock(mutex_);
    if (--running_ == 0) idle_.notify_all();
}

void WorkTracker::waitIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0; });
}

void WorkTracker::post(std::function<void()> callback)
{
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(callback));
}

void WorkTracker::runPosted()
{
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock and run without it, so a callback may itself post; what it adds
        // waits for the next call.
        batch.swap(posted_);
    }
    for (auto& callback : batch) callback();
}

std::function<void()> WorkTracker::tracked(std::function<void()> work)
{
    begin();
    return [this, work = std::move(work)] {
        // end() must run even when the work throws, or waitIdle() would hang.
        struct Guard {
            WorkTracker* tracker;
            ~Guard() { tracker->end(); }
        } guard{this};
        work();
    };
}

void WorkTracker::runDetached(std::function<void()> work)
{
    // Counted before the thread starts, so waitIdle() cannot miss it. The thread gets a copy,
    // which leaves `job` intact for the fallback below.
    const std::function<void()> job = tracked(std::move(work));
    try {
        std::thread(job).detach();
    } catch (const std::system_error&) {
        job();
    }
}

}  // namespace lark
