// The poem list: the list query on the large synthetic collection (every
// poem, by author, by title, by a line) and the list screen's creation with
// it and with the sample collection, with the heap the screen takes.
#include "data/ResourcesDbSqliteManager.h"
#include "engine/testing/AppHarness.h"
#include "poems/PoemModules.h"
#include "poems/PoemQueries.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/SyntheticCollection.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// A writable folder holding `db` under the names of both modules' databases.
class DbFolder {
public:
    explicit DbFolder(const fs::path& db)
    {
        for (const char* name : {"gushici.db", "gushigequ.db"}) fs::create_symlink(db, fs::path(dir_.path()) / name);
    }
    const std::string& path() const { return dir_.path(); }

private:
    lark::testing::TempDir dir_;
};

// Search texts that occur in the collection: an author, a title and a line of poem 1000.
PoemSearch sampleTexts(const std::string& dir)
{
    ResourcesDbSqliteManager db(dir);
    db.openSqliteDatebase("gushici.db");
    const Rows rows = db.searchData(
        "select a.d_name, s.d_title, substr(s.d_content, 1, 4) as line from t_shici s left join t_author a on "
        "s.fk_author_id = a.id where s.id = 1000");
    db.closeDataBase();
    if (rows.empty()) return {};
    return {rows[0].at("d_name"), rows[0].at("d_title"), rows[0].at("line")};
}

enum class By { Nothing, Author, Title, Line };

void BM_ListQuery(benchmark::State& state, const PoemModuleDescriptor& module, By by)
{
    DbFolder folder(VERSOLARK_LARGE_POEMS_DB);
    const PoemSearch texts = sampleTexts(folder.path());
    PoemSearch search;
    if (by == By::Author) search.author = texts.author;
    if (by == By::Title) search.title = texts.title;
    if (by == By::Line) search.line = texts.line;
    ResourcesDbSqliteManager db(folder.path());
    std::size_t rows = 0;
    for (auto _ : state) rows = poem_queries::searchList(db, module, search).size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK_CAPTURE(BM_ListQuery, every_poem_638, kRecitedPoemModule, By::Nothing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListQuery, with_recording_637, kPoemSongModule, By::Nothing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListQuery, by_author, kRecitedPoemModule, By::Author)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListQuery, by_title, kRecitedPoemModule, By::Title)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListQuery, by_line, kRecitedPoemModule, By::Line)->Unit(benchmark::kMillisecond);

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// The synthetic collection of `count` poems (the prebuilt one for its size).
fs::path syntheticDb(int count, const std::string& dir)
{
    if (count == VERSOLARK_LARGE_POEMS_COUNT) return VERSOLARK_LARGE_POEMS_DB;
    const fs::path db = fs::path(dir) / ("synthetic_" + std::to_string(count) + ".db");
    versolark::content::writeContentDatabase(versolark::content::makeSyntheticCollection(count), db);
    return db;
}

// createScene() of the poem list (query, one card per row, jump) and its heap.
void measureListScreen(benchmark::State& state, const fs::path& db)
{
    lark::testing::AppHarness harness(VERSOLARK_ASSETS_DIR);
    fs::create_symlink(db, fs::path(harness.dataDir()) / "gushici.db");
    harness.start([] { return lark::Scene::create(); });
    double heap = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        lark::Scene* scene = Game638GateSence::createScene();
        state.PauseTiming();
        heap = static_cast<double>(heapInUse() - before);
        harness.engine().director().replaceScene(scene);
        harness.frames(2);
        state.ResumeTiming();
    }
    state.counters["heap_MiB"] = heap / (1024 * 1024);
}

void BM_ListScreenSample(benchmark::State& state)
{
    measureListScreen(state, VERSOLARK_ASSETS_DIR "/gushici.db");
}
BENCHMARK(BM_ListScreenSample)->Unit(benchmark::kMillisecond);

void BM_ListScreenSynthetic(benchmark::State& state)
{
    lark::testing::TempDir dir;
    measureListScreen(state, syntheticDb(static_cast<int>(state.range(0)), dir.path()));
}
BENCHMARK(BM_ListScreenSynthetic)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Arg(VERSOLARK_LARGE_POEMS_COUNT);

// The list screen showing the large collection, ready for input.
std::unique_ptr<lark::testing::AppHarness> largeListScreen()
{
    auto harness = std::make_unique<lark::testing::AppHarness>(VERSOLARK_ASSETS_DIR);
    fs::create_symlink(VERSOLARK_LARGE_POEMS_DB, fs::path(harness->dataDir()) / "gushici.db");
    harness->start([] { return Game638GateSence::createScene(); });
    harness->frames(2);
    return harness;
}

// One frame of it drawn (the desktop draws every frame).
void BM_LargeListDrawnFrame(benchmark::State& state)
{
    auto harness = largeListScreen();
    for (auto _ : state) benchmark::DoNotOptimize(harness->screenshot());
}
BENCHMARK(BM_LargeListDrawnFrame)->Unit(benchmark::kMillisecond);

// A short drag along the list: touch down, four moves, up.
void BM_LargeListDrag(benchmark::State& state)
{
    auto harness = largeListScreen();
    bool left = true;
    for (auto _ : state) {
        harness->drag(left ? 60 : 40, 30, left ? 40 : 60, 30, 0.1);
        left = !left;
    }
}
BENCHMARK(BM_LargeListDrag)->Unit(benchmark::kMillisecond);

// Leaving it: the next scene takes over and the list with its cards is released.
void BM_LeaveLargeList(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = largeListScreen();
        state.ResumeTiming();
        harness->engine().director().replaceScene(lark::Scene::create());
        harness->frames(2);
        state.PauseTiming();
        harness.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeaveLargeList)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
