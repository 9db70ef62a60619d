// Services are built before the engine that owns the event log, the work
// tracker and the audio mute, so unless a test hands them their own, they find these
// through the running engine when they need them.
#pragma once

#include "engine/core/Engine.h"

namespace lark {

inline EventLog* eventLogOr(EventLog* given)
{
    if (given) return given;
    Engine* engine = Engine::currentOrNull();
    return engine ? &engine->log() : nullptr;
}

inline WorkTracker* workTrackerOr(WorkTracker* given)
{
    if (given) return given;
    Engine* engine = Engine::currentOrNull();
    return engine ? &engine->work() : nullptr;
}

inline const AudioMute* audioMuteOr(const AudioMute* given)
{
    if (given) return given;
    Engine* engine = Engine::currentOrNull();
    return engine ? &engine->audioMute() : nullptr;
}

inline const Files* filesOr(const Files* given)
{
    if (given) return given;
    Engine* engine = Engine::currentOrNull();
    return engine ? &engine->files() : nullptr;
}

}  // namespace lark
