#include "poems/PoemVoice.h"

#include "data/PinyinAlignment.h"
#include "data/PinyinToneNumbers.h"
#include "engine/core/WorkTracker.h"
#include "engine/services/EspeakSynthesizer.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>

namespace {

// Longer speech is cut here: a huge poem must not fill the cache alone.
constexpr double kMaxSeconds = 600;

// Speeches are made one at a time: espeak-ng works one call at a time
// anyway, and two players must not write and trim the cache together.
std::mutex& speakingMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Pauses a teacher makes reading to a child: within a line at a comma, and
// after each line (the title and the author are lines of their own).
constexpr const char* kCommaBreak = "<break time=\"250ms\"/>";
constexpr const char* kLineBreak = "<break time=\"600ms\"/>";

// The tone numbers escaped for SSML, a short break after each comma-like
// mark (the voice pauses on the ASCII marks too, but too briefly).
std::string spoken(const std::string& pinyin)
{
    std::string out;
    for (char c : pinyin_tone_numbers::toneNumbered(pinyin)) {
        if (c == '<' || c == '>' || c == '&') {
            out += ' ';
        } else {
            out += c;
            if (c == ',' || c == ';' || c == ':') out += kCommaBreak;
        }
    }
    return out;
}

// A sentence of its own, ended so that the voice lowers its tone, then the
// pause of a line's end.
std::string sentence(const std::string& text)
{
    if (text.empty()) return text;
    const char last = text.back();
    const bool ended = last == '.' || last == '?' || last == '!';
    return text + (ended ? " " : ". ") + kLineBreak;
}

}  // namespace

struct PoemVoice::Pending {
    std::atomic<bool> cancelled{false};
};

PoemVoice::PoemVoice(lark::WorkTracker& work, std::filesystem::path cacheFolder)
    : work_(work), cache_(std::move(cacheFolder))
{
}

PoemVoice::~PoemVoice()
{
    if (pending_) pending_->cancelled = true;
}

std::size_t PoemVoice::lineCountOf(const PoemRecord& poem)
{
    return pinyin_alignment::splitLines(poem.content).size();
}

int PoemVoice::ratePercentOf(VoiceSpeed speed)
{
    switch (speed) {
        case kVoiceSlow:
            return 60;
        case kVoiceFast:
            return 100;
        case kVoiceMedium:
            break;
    }
    return 75;
}

std::string PoemVoice::speechOf(const PoemRecord& poem, VoiceSpeed speed)
{
    std::string ssml = "<speak><prosody rate=\"" + std::to_string(ratePercentOf(speed)) + "%\">";
    bool said = false;
    const auto say = [&](const std::string& text, const std::string& pinyin) {
        if (!pinyin_alignment::alignLine(text, pinyin)) return;
        const std::string words = sentence(spoken(pinyin));
        said |= !words.empty();
        ssml += words;
    };
    say(poem.title, poem.titlePinyin);
    say(poem.author, poem.authorPinyin);
    const std::vector<std::string> lines = pinyin_alignment::splitLines(poem.content);
    const std::vector<std::string> pinyin = pinyin_alignment::splitLines(poem.contentPinyin);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ssml += "<mark name=\"L" + std::to_string(i) + "\"/>";
        if (pinyin.size() == lines.size()) say(lines[i], pinyin[i]);
    }
    return said ? ssml + "</prosody></speak>" : std::string();
}

std::optional<PoemVoice::Spoken> PoemVoice::speak(const PoemVoiceCache& cache, const std::string& speech,
                                                  std::size_t lineCount)
{
    std::lock_guard lock(speakingMutex());
    const std::string key = PoemVoiceCache::keyOf(std::string(kVoiceName) + "\n" + speech);
    if (std::optional<Spoken> kept = cache.find(key, lineCount)) return kept;
    const std::optional<lark::EspeakSynthesizer::Speech> made =
        lark::EspeakSynthesizer(kVoiceName).speak(speech, kMaxSeconds);
    if (!made || made->samples.empty()) return std::nullopt;
    // Each line starts at its mark; a mark the voice never reached (a cut
    // speech) starts its line at the end.
    const double duration = static_cast<double>(made->samples.size()) / made->rate;
    std::vector<double> starts(lineCount, duration);
    for (const lark::EspeakSynthesizer::Mark& mark : made->marks) {
        if (mark.name.size() < 2 || mark.name[0] != 'L') continue;
        const std::size_t line = std::strtoul(mark.name.c_str() + 1, nullptr, 10);
        if (line < lineCount) starts[line] = std::min(mark.seconds, duration);
    }
    return cache.store(key, made->rate, made->samples, starts);
}

void PoemVoice::request(const PoemRecord& poem, VoiceSpeed speed, Ready ready)
{
    if (pending_) pending_->cancelled = true;
    pending_ = std::make_shared<Pending>();
    const std::string speech = speechOf(poem, speed);
    auto pending = pending_;
    lark::WorkTracker& work = work_;
    work.runDetached([&work, pending, ready = std::move(ready), cache = cache_, speech, lines = lineCountOf(poem)] {
        std::optional<Spoken> result = speech.empty() ? std::nullopt : speak(cache, speech, lines);
        work.post([pending, ready, result = std::move(result)] {
            if (!pending->cancelled) ready(result);
        });
    });
}
