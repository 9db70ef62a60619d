// Where the audio bookkeeping sends its sounds to be heard. The headless
// backend has none; the desktop one mixes them on an SDL audio device.
#pragma once

#include <string>

namespace lark {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Decodes and keeps the file's sound, so a later start does not wait.
    virtual void preload(const std::string& path) = 0;
    // A handle for the calls below, or -1 when nothing can be heard.
    virtual int start(const std::string& path, bool loop, float gain, float pan) = 0;
    virtual void setPaused(int handle, bool paused) = 0;
    virtual void seek(int handle, double seconds) = 0;
    // The sound's level from now on (0 silences it; its place runs on).
    virtual void setGain(int handle, float gain, float pan) = 0;
    virtual void stop(int handle) = 0;
};

}  // namespace lark
