// Decoded images shared by name. Synchronous load, a lookup that never
// touches the disk, and asynchronous loads on one loader thread whose
// completions arrive on the main thread, one per request and at most one a
// frame, in request order (nullptr for an image that failed; at once for one
// already cached when nothing is waiting).
#pragma once

#include <functional>
#include <string>

namespace lark {

class Texture;
class Files;
class FontLibrary;
class WorkTracker;

class TextureCache {
public:
    using Completion = std::function<void(Texture*)>;

    TextureCache(Files& files, WorkTracker& work);
    ~TextureCache();

    // Loads (if needed) and caches; nullptr when the file is missing or bad.
    Texture* addImage(const std::string& name);
    // The cached texture or nullptr; never reads a file.
    Texture* getTextureForKey(const std::string& name) const;
    void addImageAsync(const std::string& name, Completion completion);
    void removeAllTextures();
    // Runs the completion of the oldest finished request, one per frame;
    // called by the frame loop on the main thread after the work tracker's
    // posted work, through which the loader hands its images over.
    void deliverCompletions();
    // The font faces that labels draw with, shared like the images.
    FontLibrary& fonts();

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace lark
