// The desktop audio engine: the shared bookkeeping, heard through the
// shared SDL mixer.
#pragma once

#include "engine/backends/sdl/AudioMixerOwner.h"
#include "engine/services/TrackedAudioEngine.h"

namespace lark::sdl {

class AudioEngine : private AudioMixerOwner, public TrackedAudioEngine {
public:
    explicit AudioEngine(std::shared_ptr<AudioMixer> mixer, const Files* files = nullptr, EventLog* log = nullptr,
                         const AudioMute* mute = nullptr)
        : AudioMixerOwner(std::move(mixer)), TrackedAudioEngine(mixer_.get(), files, log, mute)
    {
    }
};

}  // namespace lark::sdl
