// Asking a 75.9 s recording's duration: the first time from the header or
// by one scan, after that from the cache.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/services/Mp3Durations.h"

static void BM_DurationFirstQuery(benchmark::State& state, const char* file)
{
    const std::string path = std::string(BENCH_AUDIO) + "/" + file;
    for (auto _ : state) {
        lark::Mp3Durations durations;
        benchmark::DoNotOptimize(durations.duration(path));
    }
}
BENCHMARK_CAPTURE(BM_DurationFirstQuery, tagged, "tagged.mp3")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DurationFirstQuery, untaggedScan, "untagged.mp3")->Unit(benchmark::kMicrosecond);

static void BM_DurationCachedQuery(benchmark::State& state)
{
    const std::string path = std::string(BENCH_AUDIO) + "/untagged.mp3";
    lark::Mp3Durations durations;
    durations.duration(path);
    for (auto _ : state) benchmark::DoNotOptimize(durations.duration(path));
}
BENCHMARK(BM_DurationCachedQuery)->Unit(benchmark::kNanosecond);
