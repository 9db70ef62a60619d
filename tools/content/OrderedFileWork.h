#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace versolark::content {

// Reads files on one thread per worker and hands the results on, on the
// calling thread, in the order of `files`. Workers run at most two files per
// worker ahead of the one handed on, so memory stays bounded by the files in
// flight. `read(file, worker)` must not throw; `worker` is the worker's index.
template <class Result>
void readFilesInOrder(const std::vector<std::filesystem::path>& files, std::size_t workers,
                      const std::function<Result(const std::filesystem::path&, std::size_t)>& read,
                      const std::function<void(Result&&)>& take)
{
    workers = std::max<std::size_t>(1, std::min(workers, files.size()));
    const std::size_t window = 2 * workers;
    std::vector<std::optional<Result>> slots(files.size());
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0, handedOn = 0;
    bool stopped = false;  // `take` threw: the workers leave

    auto work = [&](std::size_t worker) {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stopped || next >= files.size() || next < handedOn + window; });
                if (stopped || next >= files.size()) return;
                index = next++;
            }
            Result result = read(files[index], worker);
            std::lock_guard lock(mutex);
            slots[index] = std::move(result);
            changed.notify_all();
        }
    };
    std::vector<std::jthread> threads;
    for (std::size_t w = 0; w < workers; ++w) threads.emplace_back(work, w);

    try {
        for (std::size_t index = 0; index < files.size(); ++index) {
            Result result;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return slots[index].has_value(); });
                result = std::move(*slots[index]);
                slots[index].reset();
                handedOn = index + 1;
                changed.notify_all();
            }
            take(std::move(result));
        }
    } catch (...) {
        {
            std::lock_guard lock(mutex);
            stopped = true;
        }
        changed.notify_all();
        throw;
    }
}

}  // namespace versolark::content
