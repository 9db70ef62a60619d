// Counts background work the app started (image loader, file-copy threads)
// and runs main-thread completions posted by worker threads. The headless
// host waits at the end of each frame until no tracked work is running, so
// virtual time never races real threads. Thread-safe.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace lark {

class WorkTracker {
public:
    void begin();
    void end();
    // Blocks until every begin() has had its end().
    void waitIdle();
    // Queues a callback for the main thread (any thread may call).
    void post(std::function<void()> callback);
    // Runs queued callbacks on the main thread, in order.
    void runPosted();
    // A std::thread body wrapper: begin() now, end() when `work` returns.
    std::function<void()> tracked(std::function<void()> work);
    // Runs `work` tracked on a thread of its own, or here when no thread
    // can be started.
    void runDetached(std::function<void()> work);

private:
    std::mutex mutex_;
    std::condition_variable idle_;
    int running_ = 0;
    std::deque<std::function<void()>> posted_;
};

}  // namespace lark
