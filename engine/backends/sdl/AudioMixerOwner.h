// Keeps the shared mixer alive until the bookkeeping built on it is gone:
// the desktop audio services inherit this before their bookkeeping base.
#pragma once

#include <memory>

#include "engine/backends/sdl/AudioMixer.h"

namespace lark::sdl {

struct AudioMixerOwner {
    explicit AudioMixerOwner(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {}
    std::shared_ptr<AudioMixer> mixer_;
};

}  // namespace lark::sdl
