// The built-in voice of the poem player: a poem without a recording is
// spoken by espeak-ng's Mandarin voice from its pinyin (so the readings are
// the dictionary's): title, author, then each line, with a mark where each
// line starts, at a child's pace (slower than espeak-ng's own rate, with a
// short pause at each comma and a longer one at each line's end). The
// speech is made on a worker thread and kept in the voice cache; the player
// gets the sound file and the lines' start times on the main thread, and
// nothing once it is gone.
#pragma once

#include "poems/PoemQueries.h"
#include "poems/PoemSettings.h"
#include "poems/PoemVoiceCache.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lark {
class WorkTracker;
}

class PoemVoice {
public:
    using Spoken = PoemVoiceCache::Entry;
    using Ready = std::function<void(const std::optional<Spoken>&)>;

    static constexpr const char* kVoiceName = "cmn-latn-pinyin";
    // The folder of the cache in the writable folder.
    static constexpr const char* kCacheFolder = "voice";

    PoemVoice(lark::WorkTracker& work, std::filesystem::path cacheFolder);
    ~PoemVoice();
    PoemVoice(const PoemVoice&) = delete;
    PoemVoice& operator=(const PoemVoice&) = delete;

    // Starts speaking `poem` off the main thread; `ready` runs on the main
    // thread with the speech, or none when the poem has no pinyin to speak
    // or the voice cannot be loaded.
    void request(const PoemRecord& poem, VoiceSpeed speed, Ready ready);

    // espeak-ng's rate at each pace, in percent of its default.
    static int ratePercentOf(VoiceSpeed speed);
    // What the voice is given: SSML at the pace's rate with the tone-numbered
    // pinyin, breaks at commas and line ends, and a mark "L<n>" before line
    // n. Lines whose pinyin does not align are left silent; empty when
    // nothing aligns. The text differs by pace, and so does its cache entry.
    static std::string speechOf(const PoemRecord& poem, VoiceSpeed speed);
    static std::size_t lineCountOf(const PoemRecord& poem);
    // The speech from the cache, else synthesised and stored (any thread).
    static std::optional<Spoken> speak(const PoemVoiceCache& cache, const std::string& speech, std::size_t lineCount);

private:
    struct Pending;

    lark::WorkTracker& work_;
    PoemVoiceCache cache_;
    std::shared_ptr<Pending> pending_;
};
