/*
 * Keeps the playing sounds as numbered voices whose positions move with the caller's time steps,
 * not with the audio device. Each change is made in the books first and passed on to the output
 * when there is one, so playback ends and loops at the same moments with or without sound. The
 * mute is compared with its last known state when a voice starts and on each advance.
 */
#include "engine/services/AudioVoices.h"

#include <cmath>

#include "engine/core/AudioMute.h"
#include "engine/services/AudioOutput.h"
#include "engine/services/EngineLinks.h"

namespace lark {

namespace {

// Frame steps are floats: a voice counts as ended within a hair of its
// duration, so a 75.9 s sound ends on the frame that reaches 75.9 s.
constexpr double kEndTolerance = 1e-4;

}  // namespace

bool AudioVoices::preload(const std::string& path)
{
    // A duration of zero or less marks a file that cannot be played; `start` applies the same test
    // before it uses up an id.
    if (durations_.duration(path) <= 0) return false;
    if (output_) output_->preload(path);
    return true;
}

int AudioVoices::start(const std::string& file, const std::string& path, bool loop, float gain, float pan)
{
    float duration = durations_.duration(path);
    if (duration <= 0) return -1;
    int id = nextId_++;
    Voice& voice = voices_[id];
    voice.file = file;
    voice.loop = loop;
    voice.duration = duration;
    voice.gain = gain;
    voice.pan = pan;
    // Must come before the output starts, so that `outputMuted_` is current. The new voice still
    // has handle -1 and is passed over there.
    followMute();
    // The output may answer -1; the voice then stays in the books and runs on unheard.
    if (output_) voice.handle = output_->start(path, loop, outputMuted_ ? 0.0f : gain, pan);
    return id;
}

bool AudioVoices::muted() const
{
    const AudioMute* mute = audioMuteOr(mute_);
    return mute && mute->isMuted();
}

void AudioVoices::followMute()
{
    const bool now = muted();
    if (now == outputMuted_) return;
    // Stored even without an output, and before the early return.
    outputMuted_ = now;
    if (!output_) return;
    for (const auto& [id, voice] : voices_)
        if (voice.handle >= 0) output_->setGain(voice.handle, now ? 0.0f : voice.gain, voice.pan);
}

const AudioVoices::Voice* AudioVoices::find(int id) const
{
    auto found = voices_.find(id);
    return found == voices_.end() ? nullptr : &found->second;
}

bool AudioVoices::setPaused(int id, bool paused)
{
    auto found = voices_.find(id);
    if (found == voices_.end()) return false;
    found->second.paused = paused;
    if (output_ && found->second.handle >= 0) output_->setPaused(found->second.handle, paused);
    return true;
}

bool AudioVoices::seek(int id, double seconds)
{
    auto found = voices_.find(id);
    // The exact end is a valid place; a voice put there ends or wraps on the next advance that
    // finds it unpaused.
    if (found == voices_.end() || seconds < 0 || seconds > found->second.duration) return false;
    found->second.position = seconds;
    if (output_ && found->second.handle >= 0) output_->seek(found->second.handle, seconds);
    return true;
}

bool AudioVoices::stop(int id)
{
    auto found = voices_.find(id);
    if (found == voices_.end()) return false;
    if (output_ && found->second.handle >= 0) output_->stop(found->second.handle);
    voices_.erase(found);
    return true;
}

void AudioVoices::stopAll()
{
    // Walks a copy of the ids, because `stop` erases from the map.
    for (int id : ids()) stop(id);
}

std::vector<int> AudioVoices::ids() const
{
    std::vector<int> result;
    for (const auto& [id, voice] : voices_) result.push_back(id);
    return result;
}

std::vector<AudioVoices::Ended> AudioVoices::advance(double dt)
{
    followMute();
    std::vector<Ended> ended;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        if (voice.paused) {
            ++it;
            continue;
        }
        voice.position += dt;
        if (voice.position + kEndTolerance < voice.duration) {
            ++it;
        } else if (voice.loop) {
            // Keeps the overshoot: a 2 s loop at 1.9 s moved on by 0.5 s lands at 0.4 s. A
            // position a hair below the end passes through fmod unchanged, so the next line sets
            // it to 0.
            voice.position = std::fmod(voice.position, voice.duration);
            if (voice.position + kEndTolerance >= voice.duration) voice.position = 0;
            ++it;
        } else {
            // The file name is copied out before the erase, which destroys the voice.
            ended.push_back({it->first, voice.file});
            if (output_ && voice.handle >= 0) output_->stop(voice.handle);
            it = voices_.erase(it);
        }
    }
    return ended;
}

}  // namespace lark
