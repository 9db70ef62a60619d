// A screen's worth of settings writes: three keys, each durable on return.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/services/SqliteSettingsStore.h"

namespace fs = std::filesystem;

// Times small groups of settings calls on a SQLite-backed store, writes here and reads below. Each
// benchmark works in its own temporary folder, named with the process id and emptied first, and an
// inner block destroys the store before that folder is removed.
static void BM_SettingsWriteThreeKeys(benchmark::State& state)
{
    const fs::path dir = fs::temp_directory_path() / ("settings-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        lark::SqliteSettingsStore store(dir.string());
        int i = 0;
        for (auto _ : state) {
            // The counter changes two of the three values each round: 李白0 with index 1, then 李白1
            // with index 2.
            store.setStringForKey("game637_userInput_author", "李白" + std::to_string(i));
            store.setStringForKey("game637_userInput_shiming", "静夜思");
            store.setIntegerForKey("game637_userSelectItemIndex", ++i);
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SettingsWriteThreeKeys)->Unit(benchmark::kMillisecond);

static void BM_SettingsReadThreeKeys(benchmark::State& state)
{
    const fs::path dir = fs::temp_directory_path() / ("settings-bench-read-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        lark::SqliteSettingsStore store(dir.string());
        store.setStringForKey("game637_userInput_author", "李白");
        for (auto _ : state) {
            benchmark::DoNotOptimize(store.getStringForKey("game637_userInput_author", ""));
            // Only the author was stored, so this read and the next take the path of a missing
            // key.
            benchmark::DoNotOptimize(store.getStringForKey("game637_userInput_shiming", ""));
            benchmark::DoNotOptimize(store.getIntegerForKey("game637_userSelectItemIndex", 1));
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SettingsReadThreeKeys)->Unit(benchmark::kMicrosecond);
