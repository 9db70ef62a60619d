/*
 * Loads images by name, keeps one retained texture for each and runs asynchronous requests through
 * a single loader thread. A request goes from addImageAsync into `queue`, is decoded by
 * loaderLoop, returns through WorkTracker::post into `ready`, and becomes a texture in deliverOne
 * on the main thread. The loader thus handles only plain Image data and never touches textures or
 * the map. Each queued request holds one begin() on the work tracker, matched by one end() once it
 * is posted or dropped.
 */
#include "engine/core/TextureCache.h"

#include "engine/core/Files.h"
#include "engine/core/FontLibrary.h"
#include "engine/core/Texture.h"
#include "engine/core/WorkTracker.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace lark {

namespace {

std::optional<Image> loadImage(const Files& files, const std::string& name)
{
    auto data = files.getDataFromFile(files.fullPathForFilename(name));
    if (!data) return std::nullopt;
    return Image::decode(data->data(), data->size());
}

}  // namespace

// What the main thread and the loader share. Posted completions hold it
// weakly, so one that runs after the cache is gone does nothing.
struct LoaderState {
    std::map<std::string, Texture*> textures;  // main thread only
};

// The mutex guards only `queue` and `stopping`, the fields both threads use. `outstanding`,
// `ready` and the texture map go without a lock because only the main thread touches them.
struct TextureCache::Impl {
    struct Request {
        std::string name;
        bool cached;
        Completion completion;
    };

    Impl(Files& f, WorkTracker& w) : files(f), work(w), state(std::make_shared<LoaderState>()) {}

    Files& files;
    WorkTracker& work;
    std::shared_ptr<LoaderState> state;
    FontLibrary fonts;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Request> queue;
    bool stopping = false;
    int outstanding = 0;                                         // requests not yet completed (main thread)
    std::deque<std::pair<Request, std::optional<Image>>> ready;  // loaded, not yet completed (main thread)
    std::thread loader;

    void startLoader()
    {
        // Started at the first queued request, so a cache used only synchronously has no thread.
        if (!loader.joinable()) loader = std::thread([this] { loaderLoop(); });
    }

    void loaderLoop()
    {
        for (;;) {
            Request request;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !queue.empty(); });
                if (stopping) return;
                request = std::move(queue.front());
                queue.pop_front();
            }
            std::optional<Image> image;
            // A request whose texture was cached when it was made skips the disk, but still passes
            // through the queue to keep its place.
            if (!request.cached) image = loadImage(files, request.name);
            postCompletion(std::move(request), std::move(image));
            // Comes after the post, so when waitIdle() returns, the result is already among the
            // posted callbacks.
            work.end();
        }
    }

    void postCompletion(Request request, std::optional<Image> image)
    {
        std::weak_ptr<LoaderState> weak = state;
        // std::function needs a copyable callable; the shared pointer lets the callback be copied
        // without copying the pixels.
        auto shared = std::make_shared<std::pair<Request, std::optional<Image>>>(std::move(request), std::move(image));
        work.post([this, weak, shared] {
            // Checked before `this` is used: only Impl holds the state strongly, so a failed lock
            // means Impl is gone.
            if (!weak.lock()) return;
            ready.push_back(std::move(*shared));
        });
    }

    // One finished request per frame, as a device's loader hands them over
    // while the frames go on; the rest wait in request order.
    void deliverOne()
    {
        if (ready.empty()) return;
        auto [request, image] = std::move(ready.front());
        ready.pop_front();
        // Counted down before the completion runs, so a completion that asks for a cached image is
        // answered at once if nothing else waits.
        --outstanding;
        // Looked up again because addImage or an earlier request for the same name may have stored
        // it meanwhile. The first texture is kept and the second image dropped; storing it would
        // overwrite the map entry without releasing the old texture.
        Texture* texture = lookup(request.name);
        if (!texture && image) texture = store(request.name, std::move(*image));
        if (request.completion) request.completion(texture);
    }

    Texture* lookup(const std::string& name) const
    {
        auto found = state->textures.find(name);
        return found == state->textures.end() ? nullptr : found->second;
    }

    Texture* store(const std::string& name, Image image)
    {
        Texture* texture = Texture::create(std::move(image), name);
        // The cache's own reference, given back in releaseAll. Texture::create returns an
        // autoreleased object that would not outlive its pool otherwise.
        texture->retain();
        state->textures[name] = texture;
        return texture;
    }

    void stopLoader()
    {
        std::deque<Request> dropped;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            dropped.swap(queue);
        }
        wake.notify_all();
        // A load already under way is finished, posted and ended by the loader itself, so only the
        // requests still queued are left to balance below. Their completions are never called.
        if (loader.joinable()) loader.join();
        for (std::size_t i = 0; i < dropped.size(); ++i) work.end();
    }

    void releaseAll()
    {
        for (auto& [name, texture] : state->textures) texture->release();
        state->textures.clear();
    }
};

TextureCache::TextureCache(Files& files, WorkTracker& work) : impl_(new Impl(files, work)) {}

TextureCache::~TextureCache()
{
    // The loader must be joined before Impl is deleted, since its thread works on Impl's members.
    impl_->stopLoader();
    impl_->releaseAll();
    delete impl_;
}

Texture* TextureCache::addImage(const std::string& name)
{
    if (Texture* cached = impl_->lookup(name)) return cached;
    auto image = loadImage(impl_->files, name);
    if (!image) return nullptr;
    return impl_->store(name, std::move(*image));
}

Texture* TextureCache::getTextureForKey(const std::string& name) const
{
    return impl_->lookup(name);
}

void TextureCache::addImageAsync(const std::string& name, Completion completion)
{
    bool cached = impl_->lookup(name) != nullptr;
    // With one uncached request outstanding, a cached one is queued behind it; with none, its
    // completion runs inside this call.
    if (cached && impl_->outstanding == 0) {
        if (completion) completion(impl_->lookup(name));
        return;
    }
    // Behind earlier requests even when cached, so completions keep request order.
    ++impl_->outstanding;
    // Before the push, so the loader's end() cannot come ahead of it.
    impl_->work.begin();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->queue.push_back({name, cached, std::move(completion)});
    }
    impl_->startLoader();
    impl_->wake.notify_one();
}

void TextureCache::removeAllTextures()
{
    impl_->releaseAll();
}

void TextureCache::deliverCompletions()
{
    impl_->deliverOne();
}

FontLibrary& TextureCache::fonts()
{
    return impl_->fonts;
}

}  // namespace lark
