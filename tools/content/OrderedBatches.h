#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace versolark::content {

// Batches handed in one after another are worked on by `workers` threads
// (batch n always by worker n % workers, so that each worker sees its
// batches in order and the result does not depend on timing) and then taken
// one by one, in the order they came, on a thread of their own. At most
// `window` batches are in flight: submit() waits for room, so memory stays
// bounded whatever the number of batches. When a worker has had its last
// batch, `done(worker)` runs on its thread. The first exception of `work`,
// `take` or `done` stops everything and is thrown again by submit() or
// finish().
template <class Batch>
class OrderedBatches {
public:
    using Work = std::function<void(Batch&, std::size_t worker)>;
    using Take = std::function<void(Batch&)>;
    using Done = std::function<void(std::size_t worker)>;

    OrderedBatches(std::size_t workers, std::size_t window, Work work, Take take, Done done)
        : work_(std::move(work)),
          take_(std::move(take)),
          done_(std::move(done)),
          window_(std::max(window, workers)),
          next_(std::max<std::size_t>(workers, 1))
    {
        for (std::size_t w = 0; w < next_.size(); ++w) next_[w] = w;
        for (std::size_t w = 0; w < next_.size(); ++w) threads_.emplace_back([this, w] { runWorker(w); });
        threads_.emplace_back([this] { runTaker(); });
    }

    ~OrderedBatches()
    {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
        for (auto& thread : threads_)
            if (thread.joinable()) thread.join();
    }

    OrderedBatches(const OrderedBatches&) = delete;
    OrderedBatches& operator=(const OrderedBatches&) = delete;

    void submit(Batch&& batch)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || inFlight_.size() < window_; });
        rethrow();
        inFlight_.push_back({std::move(batch), false});
        ++submitted_;
        changed_.notify_all();
    }

    // Waits until every batch is taken and every worker done.
    void finish()
    {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        changed_.notify_all();
        for (auto& thread : threads_) thread.join();
        rethrow();
    }

private:
    struct Entry {
        Batch batch;
        bool worked;
    };

    void rethrow()
    {
        if (failure_) std::rethrow_exception(failure_);
    }

    void fail(std::unique_lock<std::mutex>& lock)
    {
        if (!failure_) failure_ = std::current_exception();
        stopped_ = true;
        lock.unlock();
        changed_.notify_all();
    }

    void runWorker(std::size_t worker)
    {
        const std::size_t workers = next_.size();
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopped_ || next_[worker] < submitted_ || closed_; });
            if (stopped_) return;
            if (next_[worker] >= submitted_) break;  // closed, nothing more for this worker
            Entry& entry = inFlight_[next_[worker] - taken_];
            lock.unlock();
            try {
                work_(entry.batch, worker);
            } catch (...) {
                lock.lock();
                return fail(lock);
            }
            lock.lock();
            entry.worked = true;
            next_[worker] += workers;
            lock.unlock();
            changed_.notify_all();
        }
        try {
            done_(worker);
        } catch (...) {
            std::unique_lock lock(mutex_);
            fail(lock);
        }
    }

    void runTaker()
    {
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] {
                return stopped_ || (!inFlight_.empty() && inFlight_.front().worked) || (closed_ && inFlight_.empty());
            });
            if (stopped_ || inFlight_.empty()) return;
            Batch batch = std::move(inFlight_.front().batch);
            inFlight_.pop_front();
            ++taken_;
            lock.unlock();
            changed_.notify_all();
            try {
                take_(batch);
            } catch (...) {
                lock.lock();
                return fail(lock);
            }
        }
    }

    Work work_;
    Take take_;
    Done done_;
    const std::size_t window_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Entry> inFlight_;  // batches taken_, taken_ + 1, ...
    std::size_t submitted_ = 0, taken_ = 0;
    std::vector<std::size_t> next_;  // by worker: the next batch it works on
    bool closed_ = false, stopped_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> threads_;
};

}  // namespace versolark::content
