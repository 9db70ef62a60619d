// Importing the public chinese-poetry collection: poems read and converted to
// simplified characters per second, from made-up files in its layouts
// (24,000 shi and 2,000 ci), on 1 and 6 threads and without conversion, and
// the database written from them; and the importer program on the whole
// real package, as a process of its own so that its peak memory is its own.
#include "engine/testing/TempDir.h"
#include "tools/content/ChinesePoetryReader.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/SyntheticChinesePoetry.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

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

// The bytes of every text column as stored: titles, verses, authors,
// dynasties, biographies, notes, recording names and all their pinyin (as
// text or codes).
double textBytes(const std::filesystem::path& db)
{
    sqlite3* handle = nullptr;
    sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    double bytes = 0;
    for (const char* sql :
         {"SELECT total(length(CAST(d_title AS BLOB)) + length(CAST(d_title_py AS BLOB)) + "
          "length(CAST(d_filename AS BLOB)) + length(CAST(d_content AS BLOB)) + length(CAST(d_content_py AS BLOB)) + "
          "length(CAST(d_yiwen AS BLOB)) + length(CAST(d_zhushi AS BLOB)) + length(CAST(d_shangxi AS BLOB))) "
          "FROM t_shici",
          "SELECT total(length(d_pinyin_codes)) FROM t_shici",
          "SELECT total(length(CAST(d_name AS BLOB)) + length(CAST(d_name_py AS BLOB)) + "
          "length(CAST(d_dynasty AS BLOB)) + length(CAST(d_jianjie AS BLOB))) FROM t_author"}) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW) bytes += sqlite3_column_double(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(handle);
    return bytes;
}

// The whole package, as scripts/get-collection.sh imports it, on every core
// (threads 0) or on the first two (the importer's jobs follow its CPU set):
// counters peak_MiB (the importer's peak resident memory), cpu_s, and the
// database's size over its text.
void BM_ImportWholePackage(benchmark::State& state)
{
    const std::filesystem::path package = std::filesystem::path(VERSOLARK_CHINESE_POETRY_DIST).parent_path();
    if (!std::filesystem::is_directory(package / "dist"))
        return state.SkipWithError("the chinese-poetry package is not there (scripts/get-collection.sh)");
    lark::testing::TempDir dir;
    const std::string db = dir.file("collection.db").string();
    std::vector<std::string> args = {VERSOLARK_CONTENT_TOOL, "--db", db, "--chinese-poetry-package", package.string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        cpu_set_t all, two;
        sched_getaffinity(0, sizeof all, &all);
        CPU_ZERO(&two);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
            if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &two), ++taken;
        if (state.range(0) == 2) sched_setaffinity(0, sizeof two, &two);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
        sched_setaffinity(0, sizeof all, &all);
        if (spawned != 0) return state.SkipWithError("the importer could not be started");
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the import failed");
        state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
        state.counters["cpu_s"] = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    state.counters["db_MB"] = static_cast<double>(std::filesystem::file_size(db)) / 1e6;
    state.counters["db_to_text"] = static_cast<double>(std::filesystem::file_size(db)) / textBytes(db);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
}
BENCHMARK(BM_ImportWholePackage)
    ->ArgName("cores")
    ->Arg(0)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
