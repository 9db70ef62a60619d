// The headless simple audio player: the shared bookkeeping with nothing to
// hear, moved by the virtual clock.
#pragma once

#include "engine/services/TrackedAudioPlayer.h"

namespace lark::headless {

class SimpleAudioPlayer : public TrackedAudioPlayer {
public:
    explicit SimpleAudioPlayer(const Files* files = nullptr, EventLog* log = nullptr)
        : TrackedAudioPlayer(nullptr, files, log)
    {
    }
};

}  // namespace lark::headless
