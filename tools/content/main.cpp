// Builds a content database from poem sources, the public chinese-poetry
// collection or a synthetic generator, and optionally the poems' recordings.
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tools/content/ChinesePoetryPackage.h"
#include "tools/content/ChinesePoetryReader.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/ContentError.h"
#include "tools/content/PinyinPass.h"
#include "tools/content/PinyinSpeech.h"
#include "tools/content/ProgressLine.h"
#include "tools/content/RecordingBuilder.h"
#include "tools/content/RecordingPauses.h"
#include "tools/content/SourceReader.h"
#include "tools/content/SyntheticChinesePoetry.h"
#include "tools/content/SyntheticCollection.h"

namespace {

using namespace versolark::content;

constexpr const char* kUsage =
    "usage: versolark_content --db OUT.db SOURCE [--recordings DIR] [--jobs N]\n"
    "                         [--pinyin-tables DIR | --no-pinyin]\n"
    "SOURCE is one of:\n"
    "  --authors authors.json --poems poems.json   this project's source format\n"
    "  --chinese-poetry FILE... [--chinese-poetry-authors FILE...]\n"
    "      [--chinese-poetry-ranks FILE...] [--keep-script]\n"
    "                                              the public collection's files, in\n"
    "                                              simplified characters unless\n"
    "                                              --keep-script; ranked poems first\n"
    "  --chinese-poetry-package DIR [--keep-script]\n"
    "                                              every verse collection of the npm\n"
    "                                              package chinese-poetry, ranked\n"
    "  --synthetic N                               N made-up poems for benchmarks\n"
    "texts without pinyin get their reading from the tables in DIR (by default\n"
    "the project's content/hanzi-pinyin); --no-pinyin leaves them without it\n"
    "or: versolark_content --write-chinese-poetry DIR [--shi N] [--ci N]\n"
    "  writes made-up poems in the public collection's layouts and traditional\n"
    "  characters to DIR (by default as many as the whole collection has)\n"
    "--jobs N: threads reading files and making recordings (default: every core)\n"
    "--help: this text\n";

// The cores this process may run on (fewer than the machine's under
// taskset or a container's CPU set).
unsigned coresAvailable()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// The reading tables beside an installed program (BIN/../share/versolark/hanzi-pinyin),
// else those of the source tree the program was built from.
std::string defaultPinyinTables()
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = self.parent_path() / ".." / "share" / "versolark" / "hanzi-pinyin";
        if (std::filesystem::is_regular_file(installed / "hanzi.tsv", ec)) return installed.lexically_normal().string();
    }
    return VERSOLARK_PINYIN_TABLES;
}

struct Options {
    std::string db, authors, poems, recordings;
    std::vector<std::filesystem::path> chinesePoetry, chinesePoetryAuthors, chinesePoetryRanks;
    std::string chinesePoetryPackage;
    std::string pinyinTables = defaultPinyinTables();
    bool pinyin = true;
    int synthetic = 0;
    bool keepScript = false;
    std::string writeChinesePoetry;
    SyntheticChinesePoetryCounts syntheticCounts;
    unsigned jobs = coresAvailable();
};

[[noreturn]] void usage(const std::string& problem)
{
    std::fprintf(stderr, "versolark_content: %s\n%s", problem.c_str(), kUsage);
    std::exit(2);
}

int positive(const std::string& text, const char* option)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v <= 0 || v > 100000000)
        usage(std::string(option) + " needs a positive number");
    return static_cast<int>(v);
}

Options parse(int argc, char** argv)
{
    Options o;
    std::vector<std::filesystem::path>* list = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--chinese-poetry")
            list = &o.chinesePoetry;
        else if (arg == "--chinese-poetry-authors")
            list = &o.chinesePoetryAuthors;
        else if (arg == "--chinese-poetry-ranks")
            list = &o.chinesePoetryRanks;
        else if (arg.starts_with("--"))
            list = nullptr;
        if (list) {
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) list->push_back(argv[++i]);
            continue;
        }
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (arg == "--db")
            o.db = value();
        else if (arg == "--chinese-poetry-package")
            o.chinesePoetryPackage = value();
        else if (arg == "--authors")
            o.authors = value();
        else if (arg == "--poems")
            o.poems = value();
        else if (arg == "--recordings")
            o.recordings = value();
        else if (arg == "--jobs")
            o.jobs = static_cast<unsigned>(positive(value(), "--jobs"));
        else if (arg == "--pinyin-tables")
            o.pinyinTables = value();
        else if (arg == "--no-pinyin")
            o.pinyin = false;
        else if (arg == "--keep-script")
            o.keepScript = true;
        else if (arg == "--synthetic")
            o.synthetic = positive(value(), "--synthetic");
        else if (arg == "--write-chinese-poetry")
            o.writeChinesePoetry = value();
        else if (arg == "--shi")
            o.syntheticCounts.shi = static_cast<std::size_t>(positive(value(), "--shi"));
        else if (arg == "--ci")
            o.syntheticCounts.ci = static_cast<std::size_t>(positive(value(), "--ci"));
        else
            usage("unknown argument " + arg);
    }
    if (!o.writeChinesePoetry.empty()) {
        if (!o.db.empty()) usage("--write-chinese-poetry writes no database");
        return o;
    }
    if (o.db.empty()) usage("--db is required");
    const int sources = (!o.poems.empty() || !o.authors.empty()) + !o.chinesePoetry.empty() +
                        !o.chinesePoetryPackage.empty() + (o.synthetic > 0);
    if (sources != 1) usage("give exactly one source");
    if (!o.poems.empty() && o.authors.empty()) usage("--poems needs --authors");
    if (o.poems.empty() && !o.authors.empty()) usage("--authors needs --poems");
    const bool publicCollection = !o.chinesePoetry.empty() || !o.chinesePoetryPackage.empty();
    if (o.keepScript && !publicCollection) usage("--keep-script is for the public collection");
    if ((!o.chinesePoetryAuthors.empty() || !o.chinesePoetryRanks.empty()) && o.chinesePoetry.empty())
        usage("--chinese-poetry-authors and --chinese-poetry-ranks go with --chinese-poetry");
    return o;
}

struct Loaded {
    PoemCollection collection;
    std::string summary;  // printed once the database is written
};

// The public collection: a bad file or record is refused and the rest goes on,
// but a collection of which nothing could be read is not written.
Loaded loadChinesePoetry(const Options& o)
{
    using namespace std::chrono_literals;
    ProgressLine progress(stderr, 500ms);
    ImportCounts last;
    ChinesePoetryOptions options{o.keepScript, o.jobs, [&](const ImportCounts& counts) {
                                     last = counts;
                                     progress.update(counts);
                                 }};
    const ChinesePoetrySources sources =
        o.chinesePoetryPackage.empty()
            ? ChinesePoetrySources{o.chinesePoetry, o.chinesePoetryAuthors, o.chinesePoetryRanks}
            : packageSources(o.chinesePoetryPackage);
    ChinesePoetryImport result = readChinesePoetry(sources, options);
    progress.finish(last);
    std::string summary = describeImport(result);
    if (result.collection.poems.empty()) throw ContentError(summary + "no poem could be imported");
    return {std::move(result.collection), std::move(summary)};
}

Loaded load(const Options& o)
{
    if (o.synthetic > 0) return {makeSyntheticCollection(o.synthetic), {}};
    if (!o.chinesePoetry.empty() || !o.chinesePoetryPackage.empty()) return loadChinesePoetry(o);
    return {readCollection(readAuthors(o.authors), o.poems), {}};
}

std::vector<RecordingJob> recordingJobs(const PoemCollection& collection)
{
    std::map<int, const Author*> authors;
    for (const auto& a : collection.authors) authors[a.id] = &a;
    std::vector<RecordingJob> jobs;
    for (const auto& p : collection.poems)
        if (!p.fileName.empty()) jobs.push_back({p.fileName, poemSpeech(p, *authors.at(p.authorId))});
    return jobs;
}

std::vector<RecordedPoem> recordedPoems(const PoemCollection& collection, const std::filesystem::path& folder)
{
    std::vector<RecordedPoem> poems;
    for (const auto& p : collection.poems)
        if (!p.fileName.empty()) poems.push_back({p.id, folder / (p.fileName + ".mp3")});
    return poems;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    try {
        if (!options.writeChinesePoetry.empty()) {
            const auto files = writeSyntheticChinesePoetry(options.writeChinesePoetry, options.syntheticCounts);
            std::printf("%s: %zu poem files, %zu author files, %zu repeated poems\n",
                        options.writeChinesePoetry.c_str(), files.poemFiles, files.authorFiles, files.repeats);
            return 0;
        }
        Loaded loaded = load(options);
        if (options.pinyin)
            loaded.summary += describePinyinPass(
                addPinyin(loaded.collection, PinyinTables::load(options.pinyinTables), options.jobs));
        const PoemCollection& collection = loaded.collection;
        writeContentDatabase(collection, options.db);
        if (!options.recordings.empty()) {
            buildRecordings(recordingJobs(collection), options.recordings, options.jobs);
            storeRecordingPauses(options.db, recordedPoems(collection, options.recordings));
        }
        std::fputs(loaded.summary.c_str(), stderr);
        std::printf("%s: %zu poems, %zu authors\n", options.db.c_str(), collection.poems.size(),
                    collection.authors.size());
    } catch (const ContentError& e) {
        std::fprintf(stderr, "versolark_content: %s\n", e.what());
        return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        std::fprintf(stderr, "versolark_content: %s\n", e.what());
        return 1;
    }
    return 0;
}
