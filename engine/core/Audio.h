// The two sound services. SimpleAudioPlayer: background music on the music
// channel and fire-and-forget effects. AudioEngine: recordings with play
// identifiers, durations, positions, seeking and end handlers. MP3 files,
// and the WAV files the built-in voice writes.
// Backends implement both (headless: virtual clock; desktop: real sound).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lark {

class SimpleAudioPlayer {
public:
    virtual ~SimpleAudioPlayer() = default;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // Keeps the music's data loaded.
    virtual void stopBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                float gain = 1.0f) = 0;
    virtual void stopAllEffects() = 0;
    // Advances playback by `dt` seconds of app time (called every frame).
    virtual void update(float dt) = 0;
};

class AudioEngine {
public:
    static constexpr int kInvalidId = -1;
    enum State { Error = -1, Initializing = 0, Playing = 1, Paused = 2 };
    using FinishCallback = std::function<void(int id, const std::string& file)>;

    virtual ~AudioEngine() = default;
    virtual int play2d(const std::string& file, bool loop = false, float volume = 1.0f) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    // Does not run the finish callback.
    virtual void stop(int id) = 0;
    virtual void stopAll() = 0;
    virtual int getState(int id) = 0;
    // Seconds; -1 until known.
    virtual float getDuration(int id) = 0;
    virtual float getCurrentTime(int id) = 0;
    virtual bool setCurrentTime(int id, float seconds) = 0;
    virtual void setFinishCallback(int id, FinishCallback callback) = 0;
    // The sounds playing now (not paused), to pause a while and resume.
    virtual std::vector<int> playingIds() { return {}; }
    // Advances playback; finish callbacks run from here (main thread).
    virtual void update(float dt) = 0;
};

}  // namespace lark
