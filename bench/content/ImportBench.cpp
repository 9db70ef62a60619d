// Importing the public chinese-poetry collection: poems read and converted to
// simplified characters per second, from made-up files in its layouts
// (24,000 shi and 2,000 ci), on 1 and 6 threads and without conversion, and
// the database written from them.
#include "engine/testing/TempDir.h"
#include "tools/content/ChinesePoetryReader.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/SyntheticChinesePoetry.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace versolark::content;

// The files, written once for every benchmark of the run.
class SampleFiles {
public:
    SampleFiles()
    {
        writeSyntheticChinesePoetry(dir_.folder(), {24000, 2000});
        for (const auto& entry : std::filesystem::directory_iterator(dir_.folder())) {
            const auto name = entry.path().filename().string();
            (name.starts_with("author") ? sources_.authorFiles : sources_.poemFiles).push_back(entry.path());
        }
    }
    const ChinesePoetrySources& sources() const { return sources_; }
    std::filesystem::path file(const char* name) const { return dir_.file(name); }

private:
    lark::testing::TempDir dir_;
    ChinesePoetrySources sources_;
};

const SampleFiles& sampleFiles()
{
    static const SampleFiles files;
    return files;
}

void BM_ReadChinesePoetry(benchmark::State& state)
{
    const auto& files = sampleFiles();
    const ChinesePoetryOptions options{state.range(1) == 0, static_cast<std::size_t>(state.range(0)), {}};
    std::size_t poems = 0;
    for (auto _ : state) {
        const auto result = readChinesePoetry(files.sources(), options);
        poems = result.collection.poems.size();
        benchmark::DoNotOptimize(poems);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * poems));
}
BENCHMARK(BM_ReadChinesePoetry)
    ->ArgNames({"threads", "simplify"})
    ->Args({1, 1})
    ->Args({6, 1})
    ->Args({6, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_WriteImportedDatabase(benchmark::State& state)
{
    const auto& files = sampleFiles();
    const auto collection = readChinesePoetry(files.sources(), {false, 6, {}}).collection;
    for (auto _ : state) writeContentDatabase(collection, files.file("gushici.db"));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * collection.poems.size()));
}
BENCHMARK(BM_WriteImportedDatabase)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
