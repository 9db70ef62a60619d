// Reads drawing files and makes their thumbnails on a worker thread of its
// own, one request at a time, and hands each finished thumbnail to the main
// thread (through the engine's work tracker, so a headless run sees it in
// the frame it was asked in). A request names a slot (a gallery card); a
// newer request for the same slot replaces one still waiting, and a result
// for a slot asked again meanwhile is dropped, so a fast scroll decodes
// only what stays in view. Files are read through the checked reader: a
// regular file, not a link, at most kMaxFileBytes.
#pragma once

#include "engine/core/ImageThumbnail.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace lark {
class Texture;
class WorkTracker;
}  // namespace lark

class DrawingThumbnails {
public:
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    // Receives the thumbnail, or nullptr when the file gave none.
    using Done = std::function<void(lark::Texture*)>;

    explicit DrawingThumbnails(lark::WorkTracker& work);
    ~DrawingThumbnails();
    DrawingThumbnails(const DrawingThumbnails&) = delete;
    DrawingThumbnails& operator=(const DrawingThumbnails&) = delete;

    void request(int slot, std::string path, lark::ImageThumbnail::RegionFor regionFor, Done done);
    // Forgets the slot's request: its result, if any comes, is dropped.
    void cancel(int slot);

private:
    struct Job {
        int slot;
        unsigned generation;
        std::string path;
        lark::ImageThumbnail::RegionFor regionFor;
    };
    void run();
    void deliver(int slot, unsigned generation, std::optional<lark::Image> image);

    lark::WorkTracker& work_;
    // Main thread: the latest generation and completion of each slot.
    std::map<int, std::pair<unsigned, Done>> wanted_;
    unsigned nextGeneration_ = 1;
    std::shared_ptr<DrawingThumbnails*> alive_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::thread worker_;
};
