/*
 * Turns SSML into samples and mark times, and plain text into phonemes, through espeak-ng. Both
 * methods take the library mutex first, then start the library if needed, then select their voice,
 * since another instance may have left a different one set. The audio arrives through a callback,
 * which fills the caller's Speech by way of a pointer carried in the events.
 */
#include "engine/services/EspeakSynthesizer.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace lark {

namespace {

// The library is one state per process: it is set up once and used by one
// caller at a time.
std::mutex& libraryMutex()
{
    static std::mutex mutex;
    return mutex;
}

struct Collecting {
    EspeakSynthesizer::Speech* speech;
    std::size_t maxSamples;
};

int collect(short* samples, int count, espeak_EVENT* events)
{
    // The Collecting passed to espeak_Synth comes back as user_data on the events.
    auto* into = events ? static_cast<Collecting*>(events->user_data) : nullptr;
    if (!into) return 0;
    // The event list has no count; it ends at the terminator. Positions are in milliseconds, so
    // 1500 becomes 1.5 seconds.
    for (espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e)
        if (e->type == espeakEVENT_MARK && e->id.name)
            into->speech->marks.push_back({e->id.name, e->audio_position / 1000.0});
    if (samples && count > 0) into->speech->samples.insert(into->speech->samples.end(), samples, samples + count);
    // Returning 1 tells espeak-ng to stop synthesising, 0 to go on.
    return into->speech->samples.size() >= into->maxSamples ? 1 : 0;
}

// The sample rate once set up; 0 when espeak-ng cannot start.
int ensureStarted()
{
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r > 0) espeak_SetSynthCallback(collect);
        return r > 0 ? r : 0;
    }();
    return rate;
}

}  // namespace

EspeakSynthesizer::EspeakSynthesizer(std::string voice) : voice_(std::move(voice)) {}

std::optional<EspeakSynthesizer::Speech> EspeakSynthesizer::speak(const std::string& ssml, double maxSeconds) const
{
    std::lock_guard lock(libraryMutex());
    const int rate = ensureStarted();
    if (rate == 0 || espeak_SetVoiceByName(voice_.c_str()) != EE_OK) return std::nullopt;
    Speech speech;
    speech.rate = rate;
    // The limit counts samples: 2 seconds at a rate of 22050 gives 44100.
    Collecting into{&speech, static_cast<std::size_t>(maxSeconds * rate)};
    const espeak_ERROR result =
        espeak_Synth(ssml.c_str(), ssml.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakSSML, nullptr, &into);
    espeak_Synchronize();
    if (result != EE_OK) return std::nullopt;
    // The callback appends whole chunks before it compares, so the last one can overshoot the
    // limit.
    if (speech.samples.size() > into.maxSamples) speech.samples.resize(into.maxSamples);
    return speech;
}

std::optional<std::string> EspeakSynthesizer::phonemes(const std::string& text) const
{
    std::lock_guard lock(libraryMutex());
    if (ensureStarted() == 0 || espeak_SetVoiceByName(voice_.c_str()) != EE_OK) return std::nullopt;
    std::string out;
    const void* rest = text.c_str();
    // Each call converts one piece and moves `rest` past it; espeak-ng sets it to null at the end
    // of the text.
    while (rest) {
        const char* piece = espeak_TextToPhonemes(&rest, espeakCHARS_UTF8, 0);
        if (!piece) break;
        if (!out.empty()) out += ' ';
        out += piece;
    }
    return out;
}

}  // namespace lark
