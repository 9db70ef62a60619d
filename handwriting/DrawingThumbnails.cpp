/*
 * Splits the work between two threads. The main thread owns the table of wanted slots; the job
 * queue and the stop flag are shared with the worker under the mutex. The worker reads and decodes
 * without the lock, then posts the result back, where its generation decides whether it is still
 * wanted. Each queued job holds one begin() on the work tracker, matched by one end() in run() or,
 * for jobs never started, in the destructor.
 */
#include "handwriting/DrawingThumbnails.h"

#include "engine/core/Files.h"
#include "engine/core/Texture.h"
#include "engine/core/WorkTracker.h"

#include <algorithm>

DrawingThumbnails::DrawingThumbnails(lark::WorkTracker& work)
    : work_(work), alive_(std::make_shared<DrawingThumbnails*>(this))
{
}

DrawingThumbnails::~DrawingThumbnails()
{
    std::deque<Job> dropped;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker can't miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
        dropped.swap(queue_);
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (std::size_t i = 0; i < dropped.size(); ++i) work_.end();
}

void DrawingThumbnails::request(int slot, std::string path, lark::ImageThumbnail::RegionFor regionFor, Done done)
{
    const unsigned generation = nextGeneration_++;
    wanted_[slot] = {generation, std::move(done)};
    {
        std::lock_guard lock(mutex_);
        const auto waiting =
            std::find_if(queue_.begin(), queue_.end(), [slot](const Job& job) { return job.slot == slot; });
        if (waiting != queue_.end()) {
            *waiting = {slot, generation, std::move(path), std::move(regionFor)};
        } else {
            // A replaced job keeps the begin() of the one it overwrites; a second would never be
            // matched.
            work_.begin();
            queue_.push_back({slot, generation, std::move(path), std::move(regionFor)});
        }
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    wake_.notify_one();
}

void DrawingThumbnails::cancel(int slot)
{
    wanted_.erase(slot);
}

void DrawingThumbnails::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        std::optional<lark::Image> image;
        if (const auto bytes = lark::Files::readUntrustedFile(job.path, kMaxFileBytes))
            image = lark::ImageThumbnail::decodePng(bytes->data(), bytes->size(), job.regionFor);
        auto shared = std::make_shared<std::optional<lark::Image>>(std::move(image));
        // The posted call may run after this object is gone; the lock then fails and the image is
        // dropped.
        std::weak_ptr<DrawingThumbnails*> alive = alive_;
        work_.post([alive, slot = job.slot, generation = job.generation, shared] {
            if (const auto self = alive.lock()) (*self)->deliver(slot, generation, std::move(*shared));
        });
        // After post(), so the job counts as under way until its result is handed over.
        work_.end();
    }
}

void DrawingThumbnails::deliver(int slot, unsigned generation, std::optional<lark::Image> image)
{
    const auto found = wanted_.find(slot);
    // If a slot is asked again as generation 7 while 4 is decoding, 4 ends here and the entry for
    // 7 stays.
    if (found == wanted_.end() || found->second.first != generation) return;
    const Done done = std::move(found->second.second);
    // Erased before the call, so `done` may itself request the same slot again.
    wanted_.erase(found);
    done(image ? lark::Texture::create(std::move(*image)) : nullptr);
}
