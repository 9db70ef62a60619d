// The poem list at scale, on synthetic collections of 300,000 and 1,000,000
// poems of two kinds, shaped like the sample and like the public collection
// (written once by the importer into the build folder and reused):
// each kind of search through the indexes and, in the same run, the plain
// list query as reference; the list screen made ready at a remembered
// position in the middle, with the heap it holds; a drag across it and a
// drawn frame; next and previous as the player finds them; leaving it.
#include "bench/poems/DbFolder.h"
#include "data/ContentSearchIndex.h"
#include "data/ResourcesDbSqliteManager.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "engine/testing/AppHarness.h"
#include "engine/ui/ListView.h"
#include "poems/PoemModules.h"
#include "poems/PoemQueries.h"
#include "tools/content/ChinesePoetryPackage.h"
#include "tools/content/ChinesePoetryReader.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/SyntheticCollection.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kLarge = 300000, kHuge = 1000000;

// The two kinds of collection: the sample's shape (two poems in three
// recorded, 40 characters) and the public collection's (no recordings,
// thousands of characters, prolific authors).
enum Kind { kSampleLike = 0, kPublicLike = 1 };

// The real public collection, imported once into the build folder from the
// package where scripts/get-collection.sh keeps it.
constexpr int kReal = 2;
bool haveRealCollection()
{
    return fs::exists(fs::path(VERSOLARK_CHINESE_POETRY_DIST) / "quantangshi");
}
fs::path realDb()
{
    const fs::path db =
        fs::path(VERSOLARK_BENCH_DATA_DIR) / ("real_v" + std::to_string(content_search_index::kVersion) + "_p" +
                                              std::to_string(poem_pinyin::kLayout) + ".db");
    if (!fs::exists(db)) {
        using namespace versolark::content;
        writeContentDatabase(
            readChinesePoetry(packageSources(VERSOLARK_CHINESE_POETRY_DIST), {false, 6, {}}).collection, db);
    }
    return db;
}

// Every case runs at both collection sizes and on both kinds, in milliseconds.
void atBothSizes(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMillisecond)->ArgNames({"poems", "public"});
    for (const int count : {kLarge, kHuge})
        for (const int kind : {kSampleLike, kPublicLike}) bench->Args({count, kind});
}

// The synthetic collection of `count` poems of a kind, made on first use;
// the name carries the index version, so a change of the indexes makes it
// anew.
fs::path syntheticDb(int count, int kind)
{
    const fs::path db =
        fs::path(VERSOLARK_BENCH_DATA_DIR) /
        ((kind == kPublicLike ? "public_like_" : "synthetic_") + std::to_string(count) + "_v" +
         std::to_string(content_search_index::kVersion) + "_p" + std::to_string(poem_pinyin::kLayout) + ".db");
    if (!fs::exists(db))
        versolark::content::writeContentDatabase(kind == kPublicLike
                                                     ? versolark::content::makePublicLikeCollection(count)
                                                     : versolark::content::makeSyntheticCollection(count),
                                                 db);
    return db;
}

fs::path syntheticDb(const benchmark::State& state)
{
    if (state.range(1) == kReal) return realDb();
    return syntheticDb(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

bool isReal(const benchmark::State& state)
{
    return state.range(1) == kReal;
}

// The cases with common characters run on the real collection too, where
// its package is there.
void atBothSizesAndReal(benchmark::internal::Benchmark* bench)
{
    atBothSizes(bench);
    if (haveRealCollection()) bench->Args({0, kReal});
}

enum class By {
    Nothing,
    Author,
    Title1,
    Title2,
    Line1,
    Line2,
    Line3,
    Line5,
    WholeLine,
    All,
    Wildcard,
    CommonLine,
    CommonTitleLine,
    CommonAuthorLine,
    CommonAll,
    CommonWildcard,
    EveryAuthor,
    CommonAuthorCharLine,
    RarePair,
    AbsentPair
};

// The most frequent character of the titles and of the lines among the
// first poems, and the author of the most poems: on the real collection
// the well-known 春, 月 and 李白.
struct CommonTexts {
    std::string author, title, line;
};
CommonTexts commonTexts(const std::string& dir, bool real)
{
    if (real) return {"李白", "春", "月"};
    ResourcesDbSqliteManager db(dir);
    db.openSqliteDatebase("gushici.db");
    const Rows poems = db.searchData("select d_title, d_content from t_shici order by id limit 20000");
    const Rows author = db.searchData(
        "select a.d_name from t_shici s join t_author a on a.id = s.fk_author_id group by a.id order by count(*) "
        "desc, a.id limit 1");
    db.closeDataBase();
    const auto mostFrequent = [&](const char* column) {
        std::map<std::string, int> counts;
        for (const Row& poem : poems) {
            const std::string& text = poem.at(column);
            for (std::size_t i = 0; i + 2 < text.size(); ++i) {
                const auto lead = static_cast<unsigned char>(text[i]);
                // Han characters only: three bytes from U+4E00 on.
                if (lead >= 0xe4 && lead <= 0xe9) counts[text.substr(i, 3)]++;
            }
        }
        return std::max_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    };
    return {author.empty() ? "" : author.front().at("d_name"), mostFrequent("d_title"), mostFrequent("d_content")};
}

// Two-character texts of poem 1000's Han characters: the pair of its text
// that the fewest poems hold, and the first pair of two of its characters
// that no poem's text holds (the rarest, where every one is held). Found in
// one pass over the texts, once for each collection.
struct PairTexts {
    std::string rare, absent;
};
PairTexts pairTexts(const std::string& dir)
{
    static std::map<fs::path, PairTexts> found;
    const fs::path key = fs::canonical(fs::path(dir) / "gushici.db");
    if (const auto it = found.find(key); it != found.end()) return it->second;
    // Han characters only: three bytes from U+4E00 on.
    const auto han = [](std::string_view text, std::size_t at) {
        const auto lead = static_cast<unsigned char>(text[at]);
        return at + 2 < text.size() && lead >= 0xe4 && lead <= 0xe9;
    };
    ResourcesDbSqliteManager db(dir);
    db.openSqliteDatebase("gushici.db");
    const Rows poem = db.searchData("select d_content from t_shici where id = 1000");
    const std::string text = poem.empty() ? std::string() : poem.front().at("d_content");
    std::vector<std::string> own, characters;
    for (std::size_t i = 0; i + 5 < text.size(); ++i)
        if (han(text, i) && han(text, i + 3)) own.push_back(text.substr(i, 6));
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (han(text, i) && std::find(characters.begin(), characters.end(), text.substr(i, 3)) == characters.end())
            characters.push_back(text.substr(i, 3));
    std::vector<std::string> candidates = own;
    for (const std::string& first : characters)
        for (const std::string& second : characters) candidates.push_back(first + second);
    struct Count {
        long long poems = 0, lastPoem = 0;
    };
    std::map<std::string, Count, std::less<>> counts;
    for (const std::string& pair : candidates) counts[pair];
    db.scanBlobs("select id, d_content from t_shici", {},
                 [&](long long id, const unsigned char* data, std::size_t size) {
                     const std::string_view content(reinterpret_cast<const char*>(data), size);
                     for (std::size_t i = 0; i + 5 < size; ++i) {
                         if (!han(content, i)) continue;
                         const auto it = counts.find(content.substr(i, 6));
                         if (it == counts.end() || it->second.lastPoem == id) continue;
                         it->second.lastPoem = id;
                         ++it->second.poems;
                     }
                 });
    db.closeDataBase();
    const auto rarest = [&](const std::vector<std::string>& pairs) {
        std::string best;
        for (const std::string& pair : pairs)
            if (best.empty() || counts[pair].poems < counts[best].poems) best = pair;
        return best;
    };
    PairTexts texts{rarest(own), rarest(candidates)};
    found[key] = texts;
    return texts;
}

// Texts of poem 1000 of the collection, cut as `by` asks, or its common
// texts.
PoemSearch searchFor(const std::string& dir, By by, bool real = false)
{
    if (by == By::RarePair) return {"", "", pairTexts(dir).rare};
    if (by == By::AbsentPair) return {"", "", pairTexts(dir).absent};
    if (by >= By::CommonLine) {
        const CommonTexts common = commonTexts(dir, real);
        switch (by) {
            case By::CommonLine:
                return {"", "", common.line};
            case By::CommonTitleLine:
                return {"", common.title, common.line};
            case By::CommonAuthorLine:
                return {common.author, "", common.line};
            case By::CommonWildcard:
                return {"", "", common.line + "_" + common.line};
            case By::EveryAuthor:
                return {"%", "", ""};
            case By::CommonAuthorCharLine: {
                // The author's first character, which many names hold.
                std::size_t end = 1;
                while (end < common.author.size() && (static_cast<unsigned char>(common.author[end]) & 0xc0) == 0x80)
                    ++end;
                return {common.author.substr(0, end), "", common.line};
            }
            default:
                return {common.author, common.title, common.line};
        }
    }
    ResourcesDbSqliteManager db(dir);
    db.openSqliteDatebase("gushici.db");
    const Rows rows = db.searchData(
        "select a.d_name, substr(s.d_title, 1, 1) as t1, substr(s.d_title, 1, 2) as t2, substr(s.d_content, 3, 1) "
        "as l1, substr(s.d_content, 3, 2) as l2, substr(s.d_content, 2, 3) as l3, substr(s.d_content, 1, 5) as l5, "
        "substr(s.d_content, 1, instr(s.d_content, '。')) as whole from t_shici s left join t_author a on "
        "s.fk_author_id = a.id where s.id = 1000");
    db.closeDataBase();
    if (rows.empty()) return {};
    const Row& r = rows[0];
    switch (by) {
        case By::Nothing:
            return {};
        case By::Author:
            return {r.at("d_name"), "", ""};
        case By::Title1:
            return {"", r.at("t1"), ""};
        case By::Title2:
            return {"", r.at("t2"), ""};
        case By::Line1:
            return {"", "", r.at("l1")};
        case By::Line2:
            return {"", "", r.at("l2")};
        case By::Line3:
            return {"", "", r.at("l3")};
        case By::Line5:
            return {"", "", r.at("l5")};
        case By::WholeLine:
            return {"", "", r.at("whole")};
        case By::All:
            return {r.at("d_name"), r.at("t2"), r.at("l3")};
        case By::Wildcard:
            return {"", "", r.at("l1") + "_" + r.at("l1")};
        default:
            return {};
    }
}

// The list read to its end, as the list screen reads on a list found a
// stretch at a time, frame by frame.
poem_queries::PoemList wholeList(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                 const PoemSearch& search)
{
    poem_queries::PoemList list = poem_queries::openList(db, module, search);
    while (poem_queries::readOn(db, module, list)) {
    }
    return list;
}

// The search as the list screen runs it: the list (its ids in order, or its
// length for a whole list read by position, or its first stretches for a
// list read on frame by frame, "whole" = 0) and the rows of the first cards.
void BM_Search(benchmark::State& state, By by, const PoemModuleDescriptor* module)
{
    DbFolder folder(syntheticDb(state));
    const PoemSearch search = searchFor(folder.path(), by, isReal(state));
    ResourcesDbSqliteManager db(folder.path());
    std::size_t found = 0;
    bool whole = true;
    for (auto _ : state) {
        const poem_queries::PoemList list = poem_queries::openList(db, *module, search);
        benchmark::DoNotOptimize(
            poem_queries::listRows(db, *module, poem_queries::listIdsAt(db, *module, list, 1, 64)));
        found = static_cast<std::size_t>(list.count);
        whole = list.complete;
    }
    state.counters["rows"] = static_cast<double>(found);
    state.counters["whole"] = whole;
}

// The same list read to its end, stretch by stretch: what the list screen
// reads over the frames after the first cards, until it tells the count.
void BM_WholeList(benchmark::State& state, By by, const PoemModuleDescriptor* module)
{
    DbFolder folder(syntheticDb(state));
    const PoemSearch search = searchFor(folder.path(), by, isReal(state));
    ResourcesDbSqliteManager db(folder.path());
    std::size_t found = 0;
    for (auto _ : state) found = static_cast<std::size_t>(wholeList(db, *module, search).count);
    state.counters["rows"] = static_cast<double>(found);
}

// The same with the view at the middle of the list, as a remembered position
// puts it, and moved on by a block: the rows there read from an end of the
// list, or from the block before.
void BM_SearchAtMiddle(benchmark::State& state, By by, const PoemModuleDescriptor* module)
{
    DbFolder folder(syntheticDb(state));
    const PoemSearch search = searchFor(folder.path(), by, isReal(state));
    ResourcesDbSqliteManager db(folder.path());
    std::size_t found = 0;
    for (auto _ : state) {
        const poem_queries::PoemList list = poem_queries::openList(db, *module, search);
        for (const int first : {list.count / 2, list.count / 2 + 64})
            benchmark::DoNotOptimize(
                poem_queries::listRows(db, *module, poem_queries::listIdsAt(db, *module, list, first, 64)));
        found = static_cast<std::size_t>(list.count);
    }
    state.counters["rows"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_SearchAtMiddle, line_1_char, By::Line1, &kRecitedPoemModule)->Apply(atBothSizes);
BENCHMARK_CAPTURE(BM_SearchAtMiddle, line_1_char_637, By::Line1, &kPoemSongModule)->Apply(atBothSizes);

// The plain list query, every row read, as reference.
void BM_PlainQuery(benchmark::State& state, By by, const PoemModuleDescriptor* module)
{
    DbFolder folder(syntheticDb(state));
    const PoemSearch search = searchFor(folder.path(), by, isReal(state));
    ResourcesDbSqliteManager db(folder.path());
    std::size_t found = 0;
    for (auto _ : state) found = poem_queries::searchList(db, *module, search).size();
    state.counters["rows"] = static_cast<double>(found);
}

#define POEM_SEARCH(name, by, module)                                    \
    BENCHMARK_CAPTURE(BM_Search, name, by, &module)->Apply(atBothSizes); \
    BENCHMARK_CAPTURE(BM_PlainQuery, name, by, &module)->Apply(atBothSizes)

POEM_SEARCH(every_poem_638, By::Nothing, kRecitedPoemModule);
POEM_SEARCH(with_recording_637, By::Nothing, kPoemSongModule);
POEM_SEARCH(author, By::Author, kRecitedPoemModule);
POEM_SEARCH(title_1_char, By::Title1, kRecitedPoemModule);
POEM_SEARCH(title_2_chars, By::Title2, kRecitedPoemModule);
POEM_SEARCH(title_2_chars_637, By::Title2, kPoemSongModule);
POEM_SEARCH(line_1_char, By::Line1, kRecitedPoemModule);
POEM_SEARCH(line_1_char_637, By::Line1, kPoemSongModule);
POEM_SEARCH(line_2_chars, By::Line2, kRecitedPoemModule);
POEM_SEARCH(line_3_chars, By::Line3, kRecitedPoemModule);
POEM_SEARCH(line_5_chars, By::Line5, kRecitedPoemModule);
POEM_SEARCH(whole_line, By::WholeLine, kRecitedPoemModule);
POEM_SEARCH(author_title_line, By::All, kPoemSongModule);
POEM_SEARCH(wildcard_plain_scan, By::Wildcard, kRecitedPoemModule);

// Boxes of common characters, each matching a large part of the list, and
// one of them alone as the single-box reference of the same run.
#define POEM_SEARCH_COMMON(name, by, module)                                    \
    BENCHMARK_CAPTURE(BM_Search, name, by, &module)->Apply(atBothSizesAndReal); \
    BENCHMARK_CAPTURE(BM_PlainQuery, name, by, &module)->Apply(atBothSizesAndReal)

POEM_SEARCH_COMMON(common_line, By::CommonLine, kRecitedPoemModule);
POEM_SEARCH_COMMON(common_line_637, By::CommonLine, kPoemSongModule);
POEM_SEARCH_COMMON(common_title_line, By::CommonTitleLine, kRecitedPoemModule);
POEM_SEARCH_COMMON(common_title_line_637, By::CommonTitleLine, kPoemSongModule);
POEM_SEARCH_COMMON(common_author_line, By::CommonAuthorLine, kRecitedPoemModule);
POEM_SEARCH_COMMON(common_author_line_637, By::CommonAuthorLine, kPoemSongModule);
POEM_SEARCH_COMMON(common_all_three, By::CommonAll, kRecitedPoemModule);
POEM_SEARCH_COMMON(common_all_three_637, By::CommonAll, kPoemSongModule);
POEM_SEARCH_COMMON(common_wildcard, By::CommonWildcard, kRecitedPoemModule);
BENCHMARK_CAPTURE(BM_WholeList, common_wildcard, By::CommonWildcard, &kRecitedPoemModule)->Apply(atBothSizesAndReal);
// Author boxes that many or all authors' names hold.
POEM_SEARCH_COMMON(every_author, By::EveryAuthor, kRecitedPoemModule);
POEM_SEARCH_COMMON(every_author_637, By::EveryAuthor, kPoemSongModule);
POEM_SEARCH_COMMON(common_author_char_line, By::CommonAuthorCharLine, kRecitedPoemModule);
POEM_SEARCH_COMMON(common_author_char_line_637, By::CommonAuthorCharLine, kPoemSongModule);
BENCHMARK_CAPTURE(BM_WholeList, wildcard_plain_scan, By::Wildcard, &kRecitedPoemModule)->Apply(atBothSizes);
// A pair of characters that few poems hold (one, mostly), and one that none
// holds though each of its characters is there.
POEM_SEARCH_COMMON(rare_pair, By::RarePair, kRecitedPoemModule);
POEM_SEARCH_COMMON(absent_pair, By::AbsentPair, kRecitedPoemModule);

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A harness with the collection as the recited-poem database and the list
// remembered at its middle poem.
std::unique_ptr<lark::testing::AppHarness> harnessWith(const fs::path& db, int count)
{
    auto harness = std::make_unique<lark::testing::AppHarness>(VERSOLARK_ASSETS_DIR);
    fs::create_symlink(db, fs::path(harness->dataDir()) / "gushici.db");
    harness->start([] { return lark::Scene::create(); });
    harness->engine().settings().setIntegerForKey("game638_userSelectItemIndex", count / 2);
    return harness;
}

// The list screen made and shown, at the remembered middle position, ready
// for input; the heap it holds then.
void BM_ListScreenReady(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    auto harness = harnessWith(syntheticDb(state), count);
    double heap = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        harness->engine().director().replaceScene(Game638GateSence::createScene());
        harness->frames(2);
        state.PauseTiming();
        heap = static_cast<double>(heapInUse() - before);
        harness->engine().director().replaceScene(lark::Scene::create());
        harness->frames(2);
        state.ResumeTiming();
    }
    state.counters["heap_MiB"] = heap / (1024 * 1024);
    harness->engine().director().replaceScene(Game638GateSence::createScene());
    harness->frames(2);
    const auto* list = harness->find<lark::ui::ListView>();
    state.counters["items"] = list ? list->getItemCount() : 0;
    state.counters["cards"] = list ? static_cast<double>(list->getInnerContainer()->getChildren().size()) : 0;
}
BENCHMARK(BM_ListScreenReady)->Apply(atBothSizes);

std::unique_ptr<lark::testing::AppHarness> listScreen(const benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    auto harness = harnessWith(syntheticDb(state), count);
    harness->engine().director().replaceScene(Game638GateSence::createScene());
    harness->frames(2);
    return harness;
}

// A drag across the list and back, per frame of it (0.25 s each way), and
// how far the first drag moved the list.
void BM_ListDragPerFrame(benchmark::State& state)
{
    auto harness = listScreen(state);
    auto* list = harness->find<lark::ui::ListView>();
    const double seconds = 0.25;
    const double frames = seconds / harness->engine().director().getAnimationInterval();
    const float before = list->getContentOffset().x;
    harness->drag(90, 30, 10, 30, seconds);
    state.counters["moved_px"] = before - list->getContentOffset().x;
    harness->drag(10, 30, 90, 30, seconds);
    for (auto _ : state) {
        harness->drag(90, 30, 10, 30, seconds);
        harness->drag(10, 30, 90, 30, seconds);
    }
    state.counters["per_frame"] =
        benchmark::Counter(2 * frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ListDragPerFrame)->Apply(atBothSizes);

// One frame of the list drawn, as the desktop draws every frame.
void BM_ListDrawnFrame(benchmark::State& state)
{
    auto harness = listScreen(state);
    for (auto _ : state) benchmark::DoNotOptimize(harness->screenshot());
}
BENCHMARK(BM_ListDrawnFrame)->Apply(atBothSizes);

// Leaving it: the next scene takes over and the list is released.
void BM_LeaveList(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = listScreen(state);
        state.ResumeTiming();
        harness->engine().director().replaceScene(lark::Scene::create());
        harness->frames(2);
        state.PauseTiming();
        harness.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeaveList)->Apply(atBothSizes)->Iterations(3);

// Next from the middle poem and previous from the first (wrapping to the
// last), as the player finds them: the count and one neighbour.
void BM_NextPrevious(benchmark::State& state, By by, const PoemModuleDescriptor* module)
{
    DbFolder folder(syntheticDb(state));
    const PoemSearch search = searchFor(folder.path(), by, isReal(state));
    ResourcesDbSqliteManager db(folder.path());
    const int middle = wholeList(db, *module, search).count / 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(poem_queries::stepFrom(db, *module, search, middle, true));
        benchmark::DoNotOptimize(poem_queries::stepFrom(db, *module, search, 1, false));
    }
    state.counters["per_move"] =
        benchmark::Counter(2.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_NextPrevious, every_poem_638, By::Nothing, &kRecitedPoemModule)->Apply(atBothSizes);
BENCHMARK_CAPTURE(BM_NextPrevious, with_recording_637, By::Nothing, &kPoemSongModule)->Apply(atBothSizes);
BENCHMARK_CAPTURE(BM_NextPrevious, line_2_chars, By::Line2, &kRecitedPoemModule)->Apply(atBothSizes);
BENCHMARK_CAPTURE(BM_NextPrevious, line_1_char, By::Line1, &kRecitedPoemModule)->Apply(atBothSizes);
BENCHMARK_CAPTURE(BM_NextPrevious, line_1_char_637, By::Line1, &kPoemSongModule)->Apply(atBothSizes);
BENCHMARK_CAPTURE(BM_NextPrevious, author_title_line, By::All, &kPoemSongModule)->Apply(atBothSizes);

// Next at the end of a long list of common characters, as the player takes
// it from the poem it shows: to the last poem, and from the last round to
// the first; previous from the first round to the last.
void BM_NextAtEnd(benchmark::State& state, By by, const PoemModuleDescriptor* module)
{
    DbFolder folder(syntheticDb(state));
    const PoemSearch search = searchFor(folder.path(), by, isReal(state));
    ResourcesDbSqliteManager db(folder.path());
    const poem_queries::PoemList list = wholeList(db, *module, search);
    if (list.count < 2) return state.SkipWithError("the list is too short");
    const std::vector<long long> end = poem_queries::listIdsAt(db, *module, list, list.count - 1, 2);
    const std::vector<long long> first = poem_queries::listIdsAt(db, *module, list, 1, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(poem_queries::stepFrom(db, *module, search, list.count - 1, true, end.front()));
        benchmark::DoNotOptimize(poem_queries::stepFrom(db, *module, search, list.count, true, end.back()));
        benchmark::DoNotOptimize(poem_queries::stepFrom(db, *module, search, 1, false, first.front()));
    }
    state.counters["rows"] = list.count;
    state.counters["per_move"] =
        benchmark::Counter(3.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_NextAtEnd, common_line, By::CommonLine, &kRecitedPoemModule)->Apply(atBothSizesAndReal);
BENCHMARK_CAPTURE(BM_NextAtEnd, common_line_637, By::CommonLine, &kPoemSongModule)->Apply(atBothSizesAndReal);
BENCHMARK_CAPTURE(BM_NextAtEnd, common_title_line, By::CommonTitleLine, &kRecitedPoemModule)->Apply(atBothSizesAndReal);
BENCHMARK_CAPTURE(BM_NextAtEnd, common_title_line_637, By::CommonTitleLine, &kPoemSongModule)
    ->Apply(atBothSizesAndReal);
BENCHMARK_CAPTURE(BM_NextAtEnd, common_author_line, By::CommonAuthorLine, &kRecitedPoemModule)
    ->Apply(atBothSizesAndReal);
BENCHMARK_CAPTURE(BM_NextAtEnd, common_all_three_637, By::CommonAll, &kPoemSongModule)->Apply(atBothSizesAndReal);
BENCHMARK_CAPTURE(BM_NextAtEnd, common_author_line_637, By::CommonAuthorLine, &kPoemSongModule)
    ->Apply(atBothSizesAndReal);
BENCHMARK_CAPTURE(BM_NextAtEnd, common_wildcard, By::CommonWildcard, &kRecitedPoemModule)->Apply(atBothSizesAndReal);
BENCHMARK_CAPTURE(BM_NextAtEnd, every_author_637, By::EveryAuthor, &kPoemSongModule)->Apply(atBothSizesAndReal);
BENCHMARK_CAPTURE(BM_NextAtEnd, common_author_char_line, By::CommonAuthorCharLine, &kRecitedPoemModule)
    ->Apply(atBothSizesAndReal);

}  // namespace
