// One SDL audio device for every sound of the desktop backend: files are
// decoded once with libmpg123 on a worker, converted to the device's
// format and kept; the device callback mixes the voices whose sound is
// ready. The sound of a file started without preloading (a recording, the
// built-in voice's speech) is let go when its last voice stops, so playing
// on through many poems does not keep them all. When no device can be
// opened, nothing is heard and every call is still safe.
#pragma once

#include <SDL.h>

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/services/AudioOutput.h"

namespace lark::sdl {

class AudioMixer : public AudioOutput {
public:
    AudioMixer();
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool isOpen() const { return device_ != 0; }
    void preload(const std::string& path) override;
    int start(const std::string& path, bool loop, float gain, float pan) override;
    void setPaused(int handle, bool paused) override;
    void seek(int handle, double seconds) override;
    void stop(int handle) override;
    void setGain(int handle, float gain, float pan) override;
    // Files whose decoded sound is kept.
    std::size_t keptSounds() const { return decoded_.size(); }

private:
    using Samples = std::shared_ptr<const std::vector<float>>;  // stereo, device rate
    using Decoding = std::shared_future<Samples>;
    struct Voice {
        std::string path;
        Decoding decoding;
        Samples samples;  // set once the decoding has finished
        std::size_t frame = 0;
        bool loop = false;
        bool paused = false;
        float left = 1, right = 1;
    };

    Decoding load(const std::string& path);
    static bool ready(Voice& voice);
    static void setLevels(Voice& voice, float gain, float pan);
    static void callback(void* self, Uint8* stream, int bytes);
    void mix(float* out, std::size_t frames);

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    std::mutex mutex_;                         // guards voices_ against the device thread
    std::map<std::string, Decoding> decoded_;  // main thread only
    std::set<std::string> preloaded_;
    std::map<int, Voice> voices_;
    int nextHandle_ = 0;
};

}  // namespace lark::sdl
