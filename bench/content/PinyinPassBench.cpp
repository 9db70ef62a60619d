// What the pinyin pass adds to an import of the real public collection: the
// same files of it (a tenth of the Tang and Song shi and of the ci, with the
// authors) read, converted and written to a database on one thread, without
// and with the pass; the pass alone on several threads; and the pinyin
// search tables alone.
#include "data/PinyinSearchIndex.h"
#include "engine/testing/TempDir.h"
#include "tools/content/ChinesePoetryReader.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/PinyinPass.h"
#include "tools/content/PinyinSearchIndexBuilder.h"
#include "tools/content/PinyinTables.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace versolark::content;

// Times the import of a fixed sample of the real collection, whole and in stages: the chosen files
// are read into a collection, the pinyin pass fills that collection in place, and the writer
// stores it as a database. Work a benchmark does not measure runs before its loop or with the
// timer paused, often on six threads to keep the setup short. One loaded set of pinyin tables is
// shared by the benchmarks that run the pass. Without the collection on disk, those that need it
// skip with an error.
const std::filesystem::path kCollection = VERSOLARK_CHINESE_POETRY_DIST;

// Every tenth poem file of the shi and the ci, and their author files.
ChinesePoetrySources realFiles()
{
    ChinesePoetrySources sources;
    for (const char* folder : {"quantangshi", "songci"}) {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        // With the error code, a missing folder gives an empty loop instead of an exception, so
        // callers see an empty poemFiles and skip.
        for (const auto& entry : std::filesystem::directory_iterator(kCollection / folder, ec))
            files.push_back(entry.path());
        // Directory order is unspecified; sorting makes every run pick the same tenth.
        std::sort(files.begin(), files.end());
        std::size_t poemFile = 0;
        for (const auto& file : files) {
            const std::string name = file.filename().string();
            if (name.starts_with("author"))
                sources.authorFiles.push_back(file);
            else if ((name.starts_with("poet.") || name.starts_with("ci.")) && poemFile++ % 10 == 0)
                sources.poemFiles.push_back(file);
        }
    }
    return sources;
}

const PinyinTables& tables()
{
    static const PinyinTables loaded = PinyinTables::load(VERSOLARK_PINYIN_TABLES);
    return loaded;
}

void BM_ImportRealFiles(benchmark::State& state)
{
    const ChinesePoetrySources sources = realFiles();
    if (sources.poemFiles.empty()) return state.SkipWithError("the chinese-poetry collection is not there");
    const bool pinyin = state.range(0) != 0;
    // Loads the tables now, so the first timed iteration does not pay for it.
    if (pinyin) tables();
    lark::testing::TempDir dir;
    std::size_t poems = 0;
    for (auto _ : state) {
        // One thread, with conversion to simplified characters left on (false).
        ChinesePoetryImport result = readChinesePoetry(sources, {false, 1, {}});
        if (pinyin) addPinyin(result.collection, tables(), 1);
        writeContentDatabase(result.collection, dir.file("gushici.db"));
        poems = result.collection.poems.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * poems));
}
BENCHMARK(BM_ImportRealFiles)->ArgName("pinyin")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PinyinPassRealFiles(benchmark::State& state)
{
    const ChinesePoetrySources sources = realFiles();
    if (sources.poemFiles.empty()) return state.SkipWithError("the chinese-poetry collection is not there");
    const PoemCollection read = readChinesePoetry(sources, {false, 6, {}}).collection;
    tables();
    for (auto _ : state) {
        state.PauseTiming();
        // The pass changes the collection it is given, so each iteration needs a fresh copy;
        // otherwise the second would run on poems that already have their pinyin.
        PoemCollection collection = read;
        state.ResumeTiming();
        benchmark::DoNotOptimize(addPinyin(collection, tables(), static_cast<unsigned>(state.range(0))));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * read.poems.size()));
}
// Wall time, because the default CPU time covers the main thread only and would miss work done on
// others.
BENCHMARK(BM_PinyinPassRealFiles)->ArgName("threads")->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteRealFiles(benchmark::State& state)
{
    const ChinesePoetrySources sources = realFiles();
    if (sources.poemFiles.empty()) return state.SkipWithError("the chinese-poetry collection is not there");
    PoemCollection collection = readChinesePoetry(sources, {false, 6, {}}).collection;
    if (state.range(0) != 0) addPinyin(collection, tables(), 6);
    lark::testing::TempDir dir;
    for (auto _ : state) writeContentDatabase(collection, dir.file("gushici.db"));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * collection.poems.size()));
}
BENCHMARK(BM_WriteRealFiles)->ArgName("pinyin")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// The pinyin search tables alone, built again on the database written from
// those files with their pinyin.
void BM_PinyinSearchIndexRealFiles(benchmark::State& state)
{
    const ChinesePoetrySources sources = realFiles();
    if (sources.poemFiles.empty()) return state.SkipWithError("the chinese-poetry collection is not there");
    PoemCollection collection = readChinesePoetry(sources, {false, 6, {}}).collection;
    addPinyin(collection, tables(), 6);
    lark::testing::TempDir dir;
    writeContentDatabase(collection, dir.file("gushici.db"));
    sqlite3* db = nullptr;
    sqlite3_open(dir.file("gushici.db").c_str(), &db);
    std::string drop;
    for (const auto& table : pinyin_search_index::kPairTables) drop += std::string("DROP TABLE ") + table.name + ";";
    drop += std::string("DROP TABLE ") + pinyin_search_index::kAuthorTable + "; DROP TABLE " +
            pinyin_search_index::kStateTable + ";";
    for (auto _ : state) {
        state.PauseTiming();
        // SQLite can roll back dropped and created tables, so each iteration starts from the same
        // database. The build therefore runs inside an open transaction, where a BEGIN of its own
        // would fail, and its time includes no commit.
        sqlite3_exec(db, ("BEGIN;" + drop).c_str(), nullptr, nullptr, nullptr);
        state.ResumeTiming();
        buildPinyinSearchIndex(db);
        state.PauseTiming();
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    sqlite3_close(db);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * collection.poems.size()));
}
BENCHMARK(BM_PinyinSearchIndexRealFiles)->Unit(benchmark::kMillisecond);

void BM_LoadPinyinTables(benchmark::State& state)
{
    // Calls load directly, since tables() would load once and then return the kept object.
    for (auto _ : state) benchmark::DoNotOptimize(PinyinTables::load(VERSOLARK_PINYIN_TABLES));
}
BENCHMARK(BM_LoadPinyinTables)->Unit(benchmark::kMillisecond);

}  // namespace
