// Builds a content database from poem sources, the public chinese-poetry
// collection or a synthetic generator, and optionally the poems' recordings.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/content/ChildrensCanon.h"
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

// Goes to stderr after a usage error and to stdout for --help. Options added to parse need a line
// here as well.
constexpr const char* kUsage =
    "usage: versolark_content --db OUT.db SOURCE [--recordings DIR] [--jobs N]\n"
    "                         [--pinyin-tables DIR | --no-pinyin]\n"
    "SOURCE is one of:\n"
    "  --authors authors.json --poems poems.json   this project's source format\n"
    "  --chinese-poetry FILE... [--chinese-poetry-authors FILE...]\n"
    "      [--chinese-poetry-ranks FILE...] [--keep-script] [--canon FILE | --no-canon]\n"
    "                                              the public collection's files, in\n"
    "                                              simplified characters unless\n"
    "                                              --keep-script; ranked poems first\n"
    "  --chinese-poetry-package DIR [--keep-script]\n"
    "                                              every verse collection of the npm\n"
    "                                              package chinese-poetry, ranked\n"
    "      the public collection's poems of the children's canon (FILE, by default\n"
    "      the project's content/poems/canon.tsv, with canon-texts.json beside it)\n"
    "      are listed first; --no-canon lists them where they are\n"
    "  --synthetic N                               N made-up poems for benchmarks\n"
    "texts without pinyin get their reading from the tables in DIR (by default\n"
    "the project's content/hanzi-pinyin); --no-pinyin leaves them without it\n"
    "or: versolark_content --write-chinese-poetry DIR [--shi N] [--ci N]\n"
    "  writes made-up poems in the public collection's layouts and traditional\n"
    "  characters to DIR (by default as many as the whole collection has)\n"
    "--jobs N: threads reading files and making recordings (default: every core)\n"
    "--help: this text\n";

// The reading tables beside an installed program (BIN/../share/versolark/hanzi-pinyin),
// else those of the source tree the program was built from.
std::string defaultPinyinTables()
{
    // On Linux this link names the running program, so the lookup does not depend on the current
    // folder. With the error_code overloads a missing link or file throws nothing and leads to the
    // built-in path below.
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = self.parent_path() / ".." / "share" / "versolark" / "hanzi-pinyin";
        // Testing for hanzi.tsv, not just the folder, keeps an empty folder from being chosen.
        // Normalizing turns "/usr/bin/../share" into "/usr/share".
        if (std::filesystem::is_regular_file(installed / "hanzi.tsv", ec)) return installed.lexically_normal().string();
    }
    return VERSOLARK_PINYIN_TABLES;
}

// The canon beside an installed program (BIN/../share/versolark/canon.tsv),
// else the source tree's.
std::string defaultCanon()
{
    // Same lookup as in defaultPinyinTables, but the file itself is tested. Only the canon is
    // looked for here; importChinesePoetry finds canon-texts.json beside whichever canon is used.
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = self.parent_path() / ".." / "share" / "versolark" / "canon.tsv";
        if (std::filesystem::is_regular_file(installed, ec)) return installed.lexically_normal().string();
    }
    return VERSOLARK_POEM_CANON;
}

// The settings of one run, holding the defaults until parse overwrites them. An empty string or
// list, or a synthetic of 0, means the option was not given; an empty canon means --no-canon.
struct Options {
    std::string db, authors, poems, recordings;
    std::vector<std::filesystem::path> chinesePoetry, chinesePoetryAuthors, chinesePoetryRanks;
    std::string chinesePoetryPackage;
    std::string pinyinTables = defaultPinyinTables();
    std::string canon = defaultCanon();
    bool pinyin = true;
    int synthetic = 0;
    bool keepScript = false;
    std::string writeChinesePoetry;
    SyntheticChinesePoetryCounts syntheticCounts;
    unsigned jobs = coresAvailable();
};

// Ends the process with status 2, while failures during the work end with 1, so a script can tell
// a wrong command line from a failed import. As it never returns, parse needs no error path of its
// own.
[[noreturn]] void usage(const std::string& problem)
{
    std::fprintf(stderr, "versolark_content: %s\n%s", problem.c_str(), kUsage);
    std::exit(2);
}

int positive(const std::string& text, const char* option)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The end test refuses trailing text such as "12x". A number too large for long comes back as
    // LONG_MAX or LONG_MIN and fails the range test, and the upper limit makes the cast to int
    // lossless.
    if (text.empty() || *end != '\0' || v <= 0 || v > 100000000)
        usage(std::string(option) + " needs a positive number");
    return static_cast<int>(v);
}

// Walks the arguments once, then checks how the options combine. Because the checks come last, the
// order of options on the command line does not matter, except that --help takes effect as soon as
// it is reached.
Options parse(int argc, char** argv)
{
    Options o;
    // The list being filled, or null after an option that takes no list.
    std::vector<std::filesystem::path>* list = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not see it as an option.
        // It must be called just once per option.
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
        // Takes arguments up to the next one starting with "--". In "--chinese-poetry a.json
        // b.json --db x.db" both JSON files go into the list, then --db clears it and takes x.db
        // as its value. Repeating a list option adds to the same list.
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
        else if (arg == "--canon")
            o.canon = value();
        else if (arg == "--no-canon")
            o.canon.clear();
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
    // Writing sample files needs neither a database nor a source, so this mode returns before
    // those checks.
    if (!o.writeChinesePoetry.empty()) {
        if (!o.db.empty()) usage("--write-chinese-poetry writes no database");
        return o;
    }
    if (o.db.empty()) usage("--db is required");
    // Each bool counts as 0 or 1. --authors and --poems form one source together, and either alone
    // still counts, so that a missing half gets its own message below instead of "give exactly one
    // source".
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

// Serves the sources that are held in memory whole. parse has made sure that without --synthetic
// both file names are set.
PoemCollection load(const Options& o)
{
    if (o.synthetic > 0) return makeSyntheticCollection(o.synthetic);
    return readCollection(readAuthors(o.authors), o.poems);
}

// The map points into collection.authors, so it is good only while that vector stays unchanged, as
// it does here. at() finds an author for each poem because both ways of loading set authorId from
// the authors they return.
std::vector<RecordingJob> recordingJobs(const PoemCollection& collection)
{
    std::map<int, const Author*> authors;
    for (const auto& a : collection.authors) authors[a.id] = &a;
    std::vector<RecordingJob> jobs;
    for (const auto& p : collection.poems)
        if (!p.fileName.empty()) jobs.push_back({p.fileName, poemSpeech(p, *authors.at(p.authorId))});
    return jobs;
}

// Uses the same fileName as recordingJobs, with the folder and ".mp3" added: "syn_0000010" becomes
// DIR/syn_0000010.mp3. Poems without a recording name are skipped in both.
std::vector<RecordedPoem> recordedPoems(const PoemCollection& collection, const std::filesystem::path& folder)
{
    std::vector<RecordedPoem> poems;
    for (const auto& p : collection.poems)
        if (!p.fileName.empty()) poems.push_back({p.id, folder / (p.fileName + ".mp3")});
    return poems;
}

// What main prints of an import. The counts are copied out, since the authors may have been moved
// into the database by then.
struct Imported {
    std::string summary;  // printed once the database is written
    std::size_t poems = 0, authors = 0;
};

// The public collection, streamed into the database: a bad file or record
// is refused and the rest goes on, but a collection of which nothing could be
// read is not written.
Imported importChinesePoetry(const Options& o, ContentDatabaseOptions writing)
{
    using namespace std::chrono_literals;
    ProgressLine progress(stderr, 500ms);
    // The latest counts, shared by both progress callbacks. The callbacks refer to it and to the
    // progress line, so these two are declared before db and outlive it.
    ImportCounts last;
    // Changes this function's own copy of the options, which is why writing is taken by value;
    // main's stays without a callback.
    writing.progress = [&](std::size_t written) {
        last.written = written;
        progress.update(last);
    };
    std::optional<ChildrensCanon> canon;
    if (!o.canon.empty()) {
        // The texts file is optional: the canon is read without it when it is not there.
        const auto texts = std::filesystem::path(o.canon).parent_path() / "canon-texts.json";
        canon = ChildrensCanon::read(o.canon, std::filesystem::exists(texts) ? std::optional(texts) : std::nullopt);
    }
    // Opened after the canon has been read, so a canon that cannot be read stops the run before
    // the database is touched.
    ContentDatabase db(o.db, writing);
    const auto folder = std::filesystem::path(o.db).has_parent_path() ? std::filesystem::path(o.db).parent_path()
                                                                      : std::filesystem::path(".");
    // The options hold a pointer into the local canon, or null for --no-canon, so canon has to
    // live until readChinesePoetry is done.
    ChinesePoetryOptions options{o.keepScript, o.jobs,
                                 [&](const ImportCounts& counts) {
                                     last = counts;
                                     progress.update(counts);
                                 },
                                 folder, canon ? &*canon : nullptr};
    // parse allows just one source, so an empty package name means that files were listed.
    const ChinesePoetrySources sources =
        o.chinesePoetryPackage.empty()
            ? ChinesePoetrySources{o.chinesePoetry, o.chinesePoetryAuthors, o.chinesePoetryRanks}
            : packageSources(o.chinesePoetryPackage);
    ChinesePoetryImport result = readChinesePoetry(sources, options, [&](Poem&& poem) { db.add(std::move(poem)); });
    // Taken before the authors are moved into db.finish, after which their number could no longer
    // be read from result.
    Imported imported{describeImport(result), result.poems, result.collection.authors.size()};
    if (result.poems == 0) {
        progress.finish(last);
        // Thrown before db.finish. The summary goes into the message because main prints a summary
        // only after a successful import.
        throw ContentError(imported.summary + "no poem could be imported");
    }
    db.finish(std::move(result.collection.authors));
    progress.finish(last);
    if (writing.pinyin) imported.summary += describePinyinPass(db.pinyinCounts());
    return imported;
}

// Made-up poems without recordings, streamed into the database as they are
// made, so that memory stays bounded whatever their number.
Imported importSynthetic(const Options& o, const ContentDatabaseOptions& writing)
{
    ContentDatabase db(o.db, writing);
    std::size_t poems = 0;
    std::vector<Author> authors = makeSyntheticCollection(o.synthetic, [&](Poem&& poem) {
        db.add(std::move(poem));
        ++poems;
    });
    // Must be read before the move in the next line.
    const std::size_t authorCount = authors.size();
    db.finish(std::move(authors));
    Imported imported{{}, poems, authorCount};
    if (writing.pinyin) imported.summary += describePinyinPass(db.pinyinCounts());
    return imported;
}

// The other sources are small, read whole before anything is written.
Imported importCollection(const Options& o, const ContentDatabaseOptions& writing)
{
    // Recordings need the poems again after they have been added, so with --recordings even a
    // synthetic collection takes the path below and is held whole.
    if (o.synthetic > 0 && o.recordings.empty()) return importSynthetic(o, writing);
    PoemCollection collection = load(o);
    // A poems file may list its poems in any order; sorting hands them to the database by
    // ascending id, as the synthetic source does.
    std::sort(collection.poems.begin(), collection.poems.end(),
              [](const Poem& a, const Poem& b) { return a.id < b.id; });
    ContentDatabase db(o.db, writing);
    // Passed without moving, as the recordings below still need the poems and authors.
    for (const Poem& poem : collection.poems) db.add(poem);
    db.finish(collection.authors);
    if (!o.recordings.empty()) {
        // Runs after db.finish, since storing the pauses goes by the database's path and not
        // through db. Building comes first, as the pauses are stored for the files named by
        // recordedPoems.
        buildRecordings(recordingJobs(collection), o.recordings, o.jobs);
        storeRecordingPauses(o.db, recordedPoems(collection, o.recordings));
    }
    Imported imported{{}, collection.poems.size(), collection.authors.size()};
    if (writing.pinyin) imported.summary += describePinyinPass(db.pinyinCounts());
    return imported;
}

}  // namespace

// sqlite3_config works only before SQLite is initialized, so it must stay ahead of anything that
// opens a database. The exit status is 0 on success, 1 for a failed import or file and 2 for a
// wrong command line.
int main(int argc, char** argv)
{
    // The workers' connections each write their own file; SQLite's count of
    // memory in use would make every allocation of theirs wait on one lock.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    const Options options = parse(argc, argv);
    try {
        if (!options.writeChinesePoetry.empty()) {
            const auto files = writeSyntheticChinesePoetry(options.writeChinesePoetry, options.syntheticCounts);
            std::printf("%s: %zu poem files, %zu author files, %zu repeated poems\n",
                        options.writeChinesePoetry.c_str(), files.poemFiles, files.authorFiles, files.repeats);
            return 0;
        }
        std::optional<PinyinTables> tables;
        if (options.pinyin) tables = PinyinTables::load(options.pinyinTables);
        // writing keeps a pointer into tables, so tables must outlive the import. A null pointer
        // stands for --no-pinyin, and the import functions then leave the pinyin counts out of the
        // summary.
        const ContentDatabaseOptions writing{options.jobs, tables ? &*tables : nullptr};
        const Imported imported = !options.chinesePoetry.empty() || !options.chinesePoetryPackage.empty()
                                      ? importChinesePoetry(options, writing)
                                      : importCollection(options, writing);
        // The summary goes to stderr, so that stdout carries just the one result line.
        std::fputs(imported.summary.c_str(), stderr);
        std::printf("%s: %zu poems, %zu authors\n", options.db.c_str(), imported.poems, imported.authors);
    } catch (const ContentError& e) {
        std::fprintf(stderr, "versolark_content: %s\n", e.what());
        return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        // Folder and link operations such as create_directories report through this type and not
        // ContentError, so it needs its own handler to end in the same way.
        std::fprintf(stderr, "versolark_content: %s\n", e.what());
        return 1;
    }
    return 0;
}
