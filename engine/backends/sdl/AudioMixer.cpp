/*
 * Plays MP3 files through one SDL device and mixes them itself. Three kinds of thread meet here:
 * the caller's starts and controls voices, a worker decodes a file, and SDL's device thread pulls
 * sound through callback into mix. load shares one decoding per path, start ties a voice to it,
 * and ready hands over the samples once they exist. mutex_ guards voices_ between caller and
 * device; decoded_ stays with the caller, so load runs outside the lock.
 */
#include "engine/backends/sdl/AudioMixer.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/services/Mp3Decoder.h"

namespace lark::sdl {

namespace {

constexpr int kChannels = 2;

// The file's samples as stereo floats at `rate`, through SDL's converter.
std::vector<float> toDeviceFormat(const Pcm& pcm, int rate)
{
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(pcm.channels), pcm.rate, AUDIO_F32SYS, kChannels, rate);
    std::vector<float> out;
    if (!stream) return out;
    SDL_AudioStreamPut(stream, pcm.samples.data(), static_cast<int>(pcm.samples.size() * sizeof(float)));
    SDL_AudioStreamFlush(stream);
    out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
    int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(float)));
    out.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0);
    SDL_FreeAudioStream(stream);
    return out;
}

}  // namespace

AudioMixer::AudioMixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{}, obtained{};
    wanted.freq = rate_;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = 1024;
    wanted.callback = &AudioMixer::callback;
    wanted.userdata = this;
    // Only the frequency may differ from what was asked, so mix can count on stereo floats. The
    // device opens paused, which lets rate_ take the real rate before the first callback.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate_ = obtained.freq;
    SDL_PauseAudioDevice(device_, 0);
}

AudioMixer::~AudioMixer()
{
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A long recording takes frames to decode, so it is decoded off the main
// thread; the voice stays silent until its sound is ready.
AudioMixer::Decoding AudioMixer::load(const std::string& path)
{
    auto found = decoded_.find(path);
    if (found != decoded_.end()) return found->second;
    // The path and rate are copied, so the worker touches no member. A failed decoding gives null
    // and stays in decoded_ like any other, so further starts of that file share the null result.
    Decoding decoding = std::async(std::launch::async, [path, rate = rate_]() -> Samples {
                            auto pcm = decodeMp3(path);
                            if (!pcm) return nullptr;
                            auto samples = std::make_shared<const std::vector<float>>(toDeviceFormat(*pcm, rate));
                            return samples->empty() ? nullptr : samples;
                        }).share();
    decoded_.emplace(path, decoding);
    return decoding;
}

bool AudioMixer::ready(Voice& voice)
{
    // Runs on the device thread, so it polls with a zero wait instead of blocking on the decoding.
    // After a failure samples stays null and the cleared future is no longer valid, so the voice
    // is just silent.
    if (!voice.samples && voice.decoding.valid() &&
        voice.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        voice.samples = voice.decoding.get();
        voice.decoding = {};
    }
    return voice.samples != nullptr;
}

void AudioMixer::preload(const std::string& path)
{
    if (!isOpen()) return;
    load(path);
    preloaded_.insert(path);
}

int AudioMixer::start(const std::string& path, bool loop, float gain, float pan)
{
    if (!isOpen()) return -1;
    Voice voice;
    voice.path = path;
    voice.decoding = load(path);
    voice.loop = loop;
    setLevels(voice, gain, pan);
    std::lock_guard lock(mutex_);
    int handle = nextHandle_++;
    voices_.emplace(handle, std::move(voice));
    return handle;
}

void AudioMixer::setPaused(int handle, bool paused)
{
    std::lock_guard lock(mutex_);
    auto found = voices_.find(handle);
    if (found != voices_.end()) found->second.paused = paused;
}

void AudioMixer::seek(int handle, double seconds)
{
    std::lock_guard lock(mutex_);
    auto found = voices_.find(handle);
    if (found == voices_.end()) return;
    found->second.frame = static_cast<std::size_t>(seconds * rate_);
}

void AudioMixer::setLevels(Voice& voice, float gain, float pan)
{
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: gain 0.8 with pan 0.5 gives left 0.4 and right 0.8, and
    // pan 0 leaves both at 0.8.
    voice.left = gain * std::min(1.0f, 1.0f - pan);
    voice.right = gain * std::min(1.0f, 1.0f + pan);
}

void AudioMixer::setGain(int handle, float gain, float pan)
{
    std::lock_guard lock(mutex_);
    auto found = voices_.find(handle);
    if (found != voices_.end()) setLevels(found->second, gain, pan);
}

void AudioMixer::stop(int handle)
{
    std::lock_guard lock(mutex_);
    auto found = voices_.find(handle);
    if (found == voices_.end()) return;
    // Taken before the erase, which invalidates found. The scan then sees only the other voices:
    // of two playing the same file, the first stop keeps the sound and the second lets it go.
    const std::string path = std::move(found->second.path);
    voices_.erase(found);
    if (preloaded_.count(path)) return;
    for (const auto& [other, voice] : voices_)
        if (voice.path == path) return;
    decoded_.erase(path);
}

void AudioMixer::callback(void* self, Uint8* stream, int bytes)
{
    // mix adds to the buffer, so it has to start as silence.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    static_cast<AudioMixer*>(self)->mix(reinterpret_cast<float*>(stream),
                                        static_cast<std::size_t>(bytes) / (sizeof(float) * kChannels));
}

void AudioMixer::mix(float* out, std::size_t frames)
{
    std::lock_guard lock(mutex_);
    // A finished voice stays silent until the bookkeeping stops it.
    for (auto& [handle, voice] : voices_) {
        if (!ready(voice)) continue;
        const std::vector<float>& samples = *voice.samples;
        const std::size_t length = samples.size() / kChannels;
        // A looping voice wraps to frame 0 in mid-buffer, while any other stays at length and adds
        // nothing more.
        for (std::size_t i = 0; i < frames && !voice.paused && voice.frame < length; ++i) {
            out[i * 2] += samples[voice.frame * 2] * voice.left;
            out[i * 2 + 1] += samples[voice.frame * 2 + 1] * voice.right;
            if (++voice.frame == length && voice.loop) voice.frame = 0;
        }
    }
    // Clamped after all voices are summed: 0.8 and 0.7 make 1.5, which goes out as 1.
    for (std::size_t i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace lark::sdl
