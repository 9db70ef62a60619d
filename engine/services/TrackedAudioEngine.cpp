/*
 * Plays recordings through voices_ and keeps their end callbacks in finishCallbacks_, both keyed
 * by the id that play2d returns. Pausing, resuming, stopping and seeking are logged only when
 * voices_ accepts the id. Time moves only in update, which also logs recordings that reached their
 * end and runs their callbacks; stop drops a callback without running it.
 */
#include "engine/services/TrackedAudioEngine.h"

#include "engine/core/EventLog.h"
#include "engine/services/AudioPaths.h"
#include "engine/services/EngineLinks.h"

namespace lark {

TrackedAudioEngine::TrackedAudioEngine(AudioOutput* output, const Files* files, EventLog* log, const AudioMute* mute)
    : files_(files), log_(log), voices_(output, mute)
{
}

void TrackedAudioEngine::log(const std::string& ev, int id)
{
    if (EventLog* log = eventLogOr(log_)) log->write(ev, {{"id", static_cast<double>(id)}});
}

int TrackedAudioEngine::play2d(const std::string& file, bool loop, float volume)
{
    // The event below is written whatever id start gives, and the caller gets that id unchanged.
    int id = voices_.start(file, soundPath(files_, file), loop, volume);
    if (EventLog* log = eventLogOr(log_)) {
        std::vector<EventLog::Field> fields{{"id", static_cast<double>(id)}, {"file", file}};
        if (voices_.muted()) fields.emplace_back("muted", true);
        log->write("audio_play", std::move(fields));
    }
    return id;
}

void TrackedAudioEngine::pause(int id)
{
    if (voices_.setPaused(id, true)) log("audio_pause", id);
}

void TrackedAudioEngine::resume(int id)
{
    if (voices_.setPaused(id, false)) log("audio_resume", id);
}

void TrackedAudioEngine::stop(int id)
{
    if (!voices_.stop(id)) return;
    // A stopped recording never reports a finish, so its callback is dropped here; otherwise the
    // entry would stay in the map.
    finishCallbacks_.erase(id);
    log("audio_stop", id);
}

void TrackedAudioEngine::stopAll()
{
    // Going through stop gives each recording its own audio_stop event and drops its callback as
    // well.
    for (int id : voices_.ids()) stop(id);
}

int TrackedAudioEngine::getState(int id)
{
    const AudioVoices::Voice* voice = voices_.find(id);
    // An id that voices_ does not know is neither Playing nor Paused, so playingIds leaves it out
    // too.
    if (!voice) return Error;
    return voice->paused ? Paused : Playing;
}

std::vector<int> TrackedAudioEngine::playingIds()
{
    std::vector<int> playing;
    for (int id : voices_.ids())
        if (getState(id) == Playing) playing.push_back(id);
    return playing;
}

float TrackedAudioEngine::getDuration(int id)
{
    const AudioVoices::Voice* voice = voices_.find(id);
    // An unknown id gives -1 here but 0 from getCurrentTime, so only the duration tells it from a
    // recording at its start.
    return voice ? static_cast<float>(voice->duration) : -1.0f;
}

float TrackedAudioEngine::getCurrentTime(int id)
{
    const AudioVoices::Voice* voice = voices_.find(id);
    return voice ? static_cast<float>(voice->position) : 0.0f;
}

bool TrackedAudioEngine::setCurrentTime(int id, float seconds)
{
    if (!voices_.seek(id, seconds)) return false;
    // The log gets the requested time, not a position read back from the voice.
    if (EventLog* log = eventLogOr(log_))
        log->write("audio_seek", {{"id", static_cast<double>(id)}, {"seconds", static_cast<double>(seconds)}});
    return true;
}

void TrackedAudioEngine::setFinishCallback(int id, FinishCallback callback)
{
    // Callbacks for unknown ids are ignored, since no end would come to clear them. A second call
    // for the same id replaces the first callback.
    if (voices_.find(id)) finishCallbacks_[id] = std::move(callback);
}

// Handlers may start or stop recordings, so they run after the sweep.
void TrackedAudioEngine::update(float dt)
{
    for (const AudioVoices::Ended& ended : voices_.advance(dt)) {
        log("audio_finish", ended.id);
        auto found = finishCallbacks_.find(ended.id);
        if (found == finishCallbacks_.end()) continue;
        // The callback is moved out and its entry erased before the call, because a handler may
        // call stop or setFinishCallback and change the map. Nothing touches the iterator
        // afterwards.
        FinishCallback callback = std::move(found->second);
        finishCallbacks_.erase(found);
        // setFinishCallback can store an empty callback, which must not be called.
        if (callback) callback(ended.id, ended.file);
    }
}

}  // namespace lark
