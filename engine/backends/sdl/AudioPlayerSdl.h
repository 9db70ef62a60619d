// The desktop simple audio player: the shared bookkeeping, heard through
// the shared SDL mixer.
#pragma once

#include "engine/backends/sdl/AudioMixerOwner.h"
#include "engine/services/TrackedAudioPlayer.h"

namespace lark::sdl {

class SimpleAudioPlayer : private AudioMixerOwner, public TrackedAudioPlayer {
public:
    explicit SimpleAudioPlayer(std::shared_ptr<AudioMixer> mixer, const Files* files = nullptr, EventLog* log = nullptr,
                               const AudioMute* mute = nullptr)
        : AudioMixerOwner(std::move(mixer)), TrackedAudioPlayer(mixer_.get(), files, log, mute)
    {
    }
};

}  // namespace lark::sdl
