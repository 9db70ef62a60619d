// The headless audio engine: the shared bookkeeping with nothing to hear,
// so positions and end handlers follow the virtual clock exactly.
#pragma once

#include "engine/services/TrackedAudioEngine.h"

namespace lark::headless {

class AudioEngine : public TrackedAudioEngine {
public:
    explicit AudioEngine(const Files* files = nullptr, EventLog* log = nullptr)
        : TrackedAudioEngine(nullptr, files, log)
    {
    }
};

}  // namespace lark::headless
