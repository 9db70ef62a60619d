/*
 * Runs one background track and the effects out of the same voices_, with music_ as the only thing
 * that tells the track from the effects. Each start, stop and end therefore has to keep music_ in
 * step. Effects are not remembered here: playEffect returns a shifted id, and stopAllEffects stops
 * whatever is not the music.
 */
#include "engine/services/TrackedAudioPlayer.h"

#include "engine/core/EventLog.h"
#include "engine/services/AudioPaths.h"
#include "engine/services/EngineLinks.h"

namespace lark {

TrackedAudioPlayer::TrackedAudioPlayer(AudioOutput* output, const Files* files, EventLog* log, const AudioMute* mute)
    : files_(files), log_(log), voices_(output, mute)
{
}

void TrackedAudioPlayer::playBackgroundMusic(const std::string& file, bool loop)
{
    // The old track goes first, since music_ can hold only one id and the old one would otherwise
    // be stopped as an effect.
    voices_.stop(music_);
    music_ = voices_.start(file, soundPath(files_, file), loop, 1.0f);
    if (EventLog* log = eventLogOr(log_)) log->write("music", withMute({{"file", file}, {"loop", loop}}));
}

// The decoded data stays with the output and the durations cache.
void TrackedAudioPlayer::stopBackgroundMusic()
{
    // With no track to stop, no music_stop event is written.
    if (!voices_.stop(music_)) return;
    music_ = kNone;
    if (EventLog* log = eventLogOr(log_)) log->write("music_stop");
}

bool TrackedAudioPlayer::isBackgroundMusicPlaying()
{
    return voices_.find(music_) != nullptr;
}

void TrackedAudioPlayer::preloadEffect(const std::string& file)
{
    voices_.preload(soundPath(files_, file));
}

// Effect ids count from 1; 0 tells that the file could not be played.
// Pitch is not applied.
unsigned TrackedAudioPlayer::playEffect(const std::string& file, bool loop, float, float pan, float gain)
{
    // Logged before the start, so an effect that cannot be played still leaves its event.
    if (EventLog* log = eventLogOr(log_)) log->write("effect", withMute({{"file", file}}));
    int id = voices_.start(file, soundPath(files_, file), loop, gain, pan);
    // Voice 0 is returned as 1 and a negative id as 0, so the result is one above the id voices_
    // uses.
    return id < 0 ? 0u : static_cast<unsigned>(id) + 1u;
}

std::vector<EventLog::Field> TrackedAudioPlayer::withMute(std::vector<EventLog::Field> fields) const
{
    if (voices_.muted()) fields.emplace_back("muted", true);
    return fields;
}

void TrackedAudioPlayer::stopAllEffects()
{
    for (int id : voices_.ids())
        if (id != music_) voices_.stop(id);
}

void TrackedAudioPlayer::update(float dt)
{
    // A track that ran out clears music_ without a music_stop event, which is kept for an explicit
    // stop.
    for (const AudioVoices::Ended& ended : voices_.advance(dt))
        if (ended.id == music_) music_ = kNone;
}

}  // namespace lark
