// The built-in voice on real poems: Tang poems of the public chinese-poetry
// collection, simplified and given the importer's pinyin. An 8-line poem
// (eight verses joined by "#") spoken into an empty cache is the time to its
// first sound (the player starts it once the speech is made) and the whole
// poem's; from the cache it is a lookup. 500 poems spoken into a cache of
// the default cap show the folder's size.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/services/WavFile.h"
#include "engine/testing/TempDir.h"
#include "poems/PoemVoice.h"
#include "tools/content/PinyinAnnotator.h"
#include "tools/content/ScriptConverter.h"

namespace fs = std::filesystem;
using versolark::content::PinyinAnnotator;
using versolark::content::PinyinTables;
using versolark::content::ScriptConverter;

namespace {

fs::path collectionFolder()
{
    // Where scripts/get-collection.sh keeps the package it fetched.
    if (const char* set = std::getenv("VERSOLARK_CHINESE_POETRY")) return set;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".cache/versolark/chinese-poetry-2.0.1/dist";
}

// Poems of the first Tang files with `verses` verses (any count when 0),
// whose every verse has pinyin.
std::vector<PoemRecord> tangPoems(std::size_t wanted, std::size_t verses)
{
    static const PinyinTables tables = PinyinTables::load(VERSOLARK_PINYIN_TABLES);
    const PinyinAnnotator annotator(tables);
    const ScriptConverter converter(false);
    std::vector<PoemRecord> poems;
    for (int file = 0; poems.size() < wanted && file < 58000; file += 1000) {
        std::ifstream in(collectionFolder() / "quantangshi" / ("poet.tang." + std::to_string(file) + ".json"));
        if (!in) throw std::runtime_error("no chinese-poetry collection at " + collectionFolder().string());
        for (const auto& item : nlohmann::json::parse(in)) {
            const auto& paragraphs = item.value("paragraphs", nlohmann::json::array());
            if (paragraphs.empty() || (verses && paragraphs.size() != verses)) continue;
            PoemRecord poem;
            poem.title = converter.simplified(item.value("title", ""));
            poem.author = converter.simplified(item.value("author", ""));
            for (const auto& verse : paragraphs)
                poem.content += (poem.content.empty() ? "" : "#") + converter.simplified(verse.get<std::string>());
            const auto title = annotator.line(poem.title), author = annotator.line(poem.author);
            const auto content = annotator.verses(poem.content);
            if (!title || !author || !content) continue;
            poem.titlePinyin = *title;
            poem.authorPinyin = *author;
            poem.contentPinyin = *content;
            poems.push_back(std::move(poem));
            if (poems.size() == wanted) break;
        }
    }
    if (poems.size() < wanted) throw std::runtime_error("too few poems in the collection");
    return poems;
}

const PoemRecord& eightLinePoem()
{
    static const PoemRecord poem = tangPoems(1, 8).front();
    return poem;
}

void BM_SpeakEightLinePoemIntoEmptyCache(benchmark::State& state)
{
    const PoemRecord& poem = eightLinePoem();
    const std::string speech = PoemVoice::speechOf(poem, kVoiceMedium);
    lark::testing::TempDir dir;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir.path() + "voice");
        const PoemVoiceCache cache(dir.path() + "voice");
        state.ResumeTiming();
        const auto spoken = PoemVoice::speak(cache, speech, PoemVoice::lineCountOf(poem));
        if (!spoken) state.SkipWithError("no speech");
        seconds = spoken ? lark::wavDuration(spoken->soundPath) : 0;
    }
    state.counters["speech_s"] = seconds;
    state.SetLabel(poem.title);
}
BENCHMARK(BM_SpeakEightLinePoemIntoEmptyCache)->Unit(benchmark::kMillisecond);

void BM_SpeakEightLinePoemFromCache(benchmark::State& state)
{
    const PoemRecord& poem = eightLinePoem();
    const std::string speech = PoemVoice::speechOf(poem, kVoiceMedium);
    lark::testing::TempDir dir;
    const PoemVoiceCache cache(dir.path() + "voice");
    PoemVoice::speak(cache, speech, PoemVoice::lineCountOf(poem));
    for (auto _ : state) benchmark::DoNotOptimize(PoemVoice::speak(cache, speech, PoemVoice::lineCountOf(poem)));
}
BENCHMARK(BM_SpeakEightLinePoemFromCache)->Unit(benchmark::kMillisecond);

// What the desktop mixer does before the first sample is heard.
void BM_DecodeEightLinePoemSpeech(benchmark::State& state)
{
    const PoemRecord& poem = eightLinePoem();
    lark::testing::TempDir dir;
    const PoemVoiceCache cache(dir.path() + "voice");
    const auto spoken = PoemVoice::speak(cache, PoemVoice::speechOf(poem, kVoiceMedium), PoemVoice::lineCountOf(poem));
    for (auto _ : state) benchmark::DoNotOptimize(lark::decodeWav(spoken->soundPath));
}
BENCHMARK(BM_DecodeEightLinePoemSpeech)->Unit(benchmark::kMillisecond);

void BM_CacheAfter500Poems(benchmark::State& state)
{
    const std::vector<PoemRecord> poems = tangPoems(500, 0);
    for (auto _ : state) {
        lark::testing::TempDir dir;
        const PoemVoiceCache cache(dir.path() + "voice");
        std::size_t spoken = 0;
        for (const PoemRecord& poem : poems)
            spoken += PoemVoice::speak(cache, PoemVoice::speechOf(poem, kVoiceMedium), PoemVoice::lineCountOf(poem))
                          .has_value();
        state.counters["poems_spoken"] = static_cast<double>(spoken);
        state.counters["cache_MiB"] = static_cast<double>(cache.sizeOnDisk()) / (1024 * 1024);
        std::size_t kept = 0;
        for (const auto& entry : fs::directory_iterator(dir.path() + "voice"))
            kept += entry.path().extension() == ".wav";
        state.counters["poems_kept"] = static_cast<double>(kept);
    }
}
BENCHMARK(BM_CacheAfter500Poems)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
