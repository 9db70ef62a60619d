// The simple audio player of both backends: background music and effects
// kept in AudioVoices and moved by update(dt), so the music reads as
// playing until a non-looping track's duration has passed. Writes the
// `music`, `music_stop` and `effect` events (`muted: true` while muted).
#pragma once

#include "engine/core/Audio.h"
#include "engine/core/EventLog.h"
#include "engine/services/AudioVoices.h"

namespace lark {

class AudioMute;
class Files;

class TrackedAudioPlayer : public SimpleAudioPlayer {
public:
    // Null arguments mean the running engine's files and log.
    explicit TrackedAudioPlayer(AudioOutput* output = nullptr, const Files* files = nullptr, EventLog* log = nullptr,
                                const AudioMute* mute = nullptr);

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void stopAllEffects() override;
    void update(float dt) override;

private:
    static constexpr int kNone = -1;
    // The event's fields, with `muted: true` while the mute is on.
    std::vector<EventLog::Field> withMute(std::vector<EventLog::Field> fields) const;

    const Files* files_;
    EventLog* log_;
    AudioVoices voices_;
    int music_ = kNone;
};

}  // namespace lark
