// The audio engine of both backends: recordings kept in AudioVoices,
// positions moved by update(dt), end handlers run from update on the main
// thread, and every operation written to the event log (`audio_play`
// with `muted: true` while the audio mute is on). The desktop
// backend adds an output that makes the recordings heard.
#pragma once

#include <map>

#include "engine/core/Audio.h"
#include "engine/services/AudioVoices.h"

namespace lark {

class AudioMute;
class EventLog;
class Files;

class TrackedAudioEngine : public AudioEngine {
public:
    // Null arguments mean the running engine's files and log.
    explicit TrackedAudioEngine(AudioOutput* output = nullptr, const Files* files = nullptr, EventLog* log = nullptr,
                                const AudioMute* mute = nullptr);

    int play2d(const std::string& file, bool loop = false, float volume = 1.0f) override;
    void pause(int id) override;
    void resume(int id) override;
    void stop(int id) override;
    void stopAll() override;
    int getState(int id) override;
    float getDuration(int id) override;
    float getCurrentTime(int id) override;
    bool setCurrentTime(int id, float seconds) override;
    void setFinishCallback(int id, FinishCallback callback) override;
    std::vector<int> playingIds() override;
    void update(float dt) override;

private:
    void log(const std::string& ev, int id);

    const Files* files_;
    EventLog* log_;
    AudioVoices voices_;
    std::map<int, FinishCallback> finishCallbacks_;
};

}  // namespace lark
