// The bookkeeping of sounds that play: each voice has a file, a duration,
// a position moved by app time, a loop flag and a paused flag, and is
// mirrored on an optional AudioOutput. Both audio services of both
// backends keep their sounds here, so the audio mute holds for every sound:
// while it is on, the output gets each voice at gain zero, and the
// bookkeeping runs exactly as with sound.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/services/Mp3Durations.h"

namespace lark {

class AudioMute;
class AudioOutput;

class AudioVoices {
public:
    struct Voice {
        std::string file;
        bool loop = false;
        bool paused = false;
        double duration = 0;
        double position = 0;
        float gain = 1, pan = 0;
        int handle = -1;
    };
    struct Ended {
        int id;
        std::string file;
    };

    // A null mute means the running engine's (none: never muted).
    explicit AudioVoices(AudioOutput* output = nullptr, const AudioMute* mute = nullptr) : output_(output), mute_(mute)
    {
    }
    ~AudioVoices() { stopAll(); }
    AudioVoices(const AudioVoices&) = delete;
    AudioVoices& operator=(const AudioVoices&) = delete;

    // Reads the duration (remembered per file); false when it is not
    // playable MP3.
    bool preload(const std::string& path);
    // A new voice id (from 0 up), or -1 when the file cannot be played.
    int start(const std::string& file, const std::string& path, bool loop, float gain, float pan = 0);
    const Voice* find(int id) const;
    // Whether sounds play at volume zero now.
    bool muted() const;
    bool setPaused(int id, bool paused);
    bool seek(int id, double seconds);
    bool stop(int id);
    void stopAll();
    std::vector<int> ids() const;
    // Moves playing voices on by `dt` seconds; loops wrap, and the others
    // that reach their end are removed and returned in id order.
    std::vector<Ended> advance(double dt);

private:
    // Brings the output's gains in line with the mute after it changed.
    void followMute();

    AudioOutput* output_;
    const AudioMute* mute_;
    bool outputMuted_ = false;
    Mp3Durations durations_;
    std::map<int, Voice> voices_;
    int nextId_ = 0;
};

}  // namespace lark
