// Searches by pinyin at scale, on the real public collection and on
// public-like collections of 300,000 and 1,000,000 poems, given their pinyin
// by the importer's pass (written once into the build folder and reused): the list as the list screen opens it
// (its count and first cards) for whole syllables, spaced, begun, initials,
// whole then initials, Han characters then pinyin in one box and pinyin
// beside a Chinese box, each with the Chinese search of the same text as
// reference.
#include "bench/poems/DbFolder.h"
#include "data/ContentSearchIndex.h"
#include "data/PinyinSearchIndex.h"
#include "data/PoemPinyin.h"
#include "data/ResourcesDbSqliteManager.h"
#include "poems/PoemModules.h"
#include "poems/PoemQueries.h"
#include "tools/content/ChinesePoetryPackage.h"
#include "tools/content/ChinesePoetryReader.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/PinyinPass.h"
#include "tools/content/PinyinTables.h"
#include "tools/content/SyntheticCollection.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Times opening the poem list for a search typed in pinyin and for the same search in Chinese,
// through one shared loop. A run first makes or reuses a database file, links it into a temporary
// folder, and picks one of the two searches by its last benchmark argument; none of that setup is
// timed. On generated collections the searches are cut from poem 1000, on the real one they come
// from a fixed table. Both groups register during static initialisation, before the benchmarks are
// run.
constexpr int kLarge = 300000, kHuge = 1000000;

// The file name doubles as the cache key: a new count, index version or pinyin layout gives a new
// name and so a fresh build. A change in the generator or the tables alone keeps the name, and the
// old file is used until it is deleted.
fs::path collectionDb(int count)
{
    const fs::path db =
        fs::path(VERSOLARK_BENCH_DATA_DIR) /
        ("pinyin_public_like_" + std::to_string(count) + "_v" + std::to_string(content_search_index::kVersion) + "_" +
         std::to_string(pinyin_search_index::kVersion) + "_p" + std::to_string(poem_pinyin::kLayout) + ".db");
    if (!fs::exists(db)) {
        versolark::content::PoemCollection collection = versolark::content::makePublicLikeCollection(count);
        // Has to come before the write, since it fills the pinyin into the collection in memory
        // that is then stored.
        versolark::content::addPinyin(collection, versolark::content::PinyinTables::load(VERSOLARK_PINYIN_TABLES), 6);
        versolark::content::writeContentDatabase(collection, db);
    }
    return db;
}

// The digit counts the characters searched for. Line2 and Line2Initials start at the second
// character of the text, the other line cuts at the first.
enum class By {
    AuthorWhole,
    AuthorInitials,
    TitleWhole,
    TitleInitials,
    Line2,
    Line4Spaced,
    Line3Begun,
    Line5Initials,
    Line2Initials,
    Line3WholeThenInitials,
    Line3HanThenPinyin,
    Mixed
};

// Joins up to `count` syllables of the text's first phrase, starting at index `from`, with `glue`
// only between them. For the syllables jing, ye, si, from 1 and count 2 give "yesi", or "ys" with
// `initials`.
std::string toneless(const std::string& pinyin, std::size_t from, std::size_t count, const char* glue, bool initials)
{
    const auto phrases = pinyin_search_index::phrases(pinyin);
    if (phrases.empty()) return {};
    const auto& phrase = phrases.front();
    std::string text;
    // Stops at the end of the phrase, so the callers' count of 9 takes a shorter name or title
    // whole.
    for (std::size_t i = from; i < std::min(phrase.size(), from + count); ++i)
        text += (text.empty() ? "" : glue) + (initials ? phrase[i].substr(0, 1) : phrase[i]);
    return text;
}

// The pinyin search of poem 1000's texts cut as `by` asks, and the Chinese
// search of the same characters.
std::pair<PoemSearch, PoemSearch> searchesFor(const std::string& dir, By by)
{
    ResourcesDbSqliteManager db(dir);
    db.openSqliteDatebase("gushici.db");
    Rows rows = db.searchData(
        "select a.d_name, a.d_name_py, s.d_title, s.d_content from t_shici s left join t_author a on "
        "s.fk_author_id = a.id where s.id = 1000");
    // Without a poem 1000 both searches come back with all their boxes empty.
    if (rows.empty()) return {};
    Row& r = rows[0];
    // The pinyin of title and text comes through the reader, not the query above. It is put into
    // the same row so that the cases below can take everything from `r`, and it must be read
    // before the database is closed.
    poem_pinyin::Reader(db.valueScan()).each("s.id = 1000", [&](const poem_pinyin::PoemPinyin& poem) {
        r["d_title_py"] = poem.titlePinyin;
        r["d_content_py"] = poem.contentPinyin;
    });
    db.closeDataBase();
    const auto chars = [](const std::string& text, std::size_t from, std::size_t count) {
        // From 1, count 2 becomes substr(3, 6), the second and third characters. A start beyond
        // the end of the text makes substr throw.
        return text.substr(from * 3, count * 3);  // Han characters of three bytes each
    };
    switch (by) {
        case By::AuthorWhole:
            return {{toneless(r.at("d_name_py"), 0, 9, "", false), "", ""}, {r.at("d_name"), "", ""}};
        case By::AuthorInitials:
            return {{toneless(r.at("d_name_py"), 0, 9, "", true), "", ""}, {r.at("d_name"), "", ""}};
        case By::TitleWhole:
            return {{"", toneless(r.at("d_title_py"), 0, 9, "", false), ""}, {"", r.at("d_title"), ""}};
        case By::TitleInitials:
            return {{"", toneless(r.at("d_title_py"), 0, 9, "", true), ""}, {"", r.at("d_title"), ""}};
        case By::Line2:
            return {{"", "", toneless(r.at("d_content_py"), 1, 2, "", false)},
                    {"", "", chars(r.at("d_content"), 1, 2)}};
        case By::Line4Spaced:
            return {{"", "", toneless(r.at("d_content_py"), 0, 4, " ", false)},
                    {"", "", chars(r.at("d_content"), 0, 4)}};
        case By::Line3Begun: {
            std::string text = toneless(r.at("d_content_py"), 0, 3, "", false);
            // Leaves the last syllable only begun: "chuangqianming" becomes "chuangqianmin". The
            // text must not be empty here, as pop_back needs a character to remove.
            text.pop_back();
            return {{"", "", text}, {"", "", chars(r.at("d_content"), 0, 3)}};
        }
        case By::Line5Initials:
            return {{"", "", toneless(r.at("d_content_py"), 0, 5, "", true)}, {"", "", chars(r.at("d_content"), 0, 5)}};
        case By::Line2Initials:
            return {{"", "", toneless(r.at("d_content_py"), 1, 2, "", true)}, {"", "", chars(r.at("d_content"), 1, 2)}};
        // Two cuts joined: the syllables chuang, qian, ming give "chuangqm".
        case By::Line3WholeThenInitials:
            return {{"", "",
                     toneless(r.at("d_content_py"), 0, 1, "", false) + toneless(r.at("d_content_py"), 1, 2, "", true)},
                    {"", "", chars(r.at("d_content"), 0, 3)}};
        case By::Line3HanThenPinyin:
            return {{"", "", chars(r.at("d_content"), 0, 1) + toneless(r.at("d_content_py"), 1, 2, "", false)},
                    {"", "", chars(r.at("d_content"), 0, 3)}};
        case By::Mixed:
            // The title box is the same Chinese character on both sides, so only the author box
            // differs between the two runs.
            return {{toneless(r.at("d_name_py"), 0, 9, "", false), chars(r.at("d_title"), 0, 1), ""},
                    {r.at("d_name"), chars(r.at("d_title"), 0, 1), ""}};
    }
    return {};
}

// The list as the screen opens it: the count and the first cards' ids.
void openLists(benchmark::State& state, const DbFolder& folder, const PoemSearch& search)
{
    // Made once outside the loop, so all iterations share one manager, while the list itself is
    // opened anew each time.
    ResourcesDbSqliteManager db(folder.path());
    int count = 0;
    for (auto _ : state) {
        const poem_queries::PoemList list = poem_queries::openList(db, kRecitedPoemModule, search);
        // Positions count from 1, so this asks for the ids of the first 16 cards.
        benchmark::DoNotOptimize(poem_queries::listIdsAt(db, kRecitedPoemModule, list, 1, 16));
        // For a list that is read on in stretches, this is the count found at opening, which can
        // be less than the full number of matches.
        count = list.count;
    }
    state.counters["poems"] = count;
    state.SetLabel(search.author + "|" + search.title + "|" + search.line);
}

void BM_PinyinSearch(benchmark::State& state, By by)
{
    // Must outlive the timed loop, which reads the collection through the links in this folder.
    const DbFolder folder(collectionDb(static_cast<int>(state.range(0))));
    const auto [pinyin, chinese] = searchesFor(folder.path(), by);
    const PoemSearch& search = state.range(1) ? pinyin : chinese;
    openLists(state, folder, search);
}

// Gives four runs for each case: both sizes, each with pinyin (1) and then Chinese (0). The order
// of the arguments is the one BM_PinyinSearch reads as range(0) and range(1).
void sizes(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMillisecond)->ArgNames({"poems", "pinyin"});
    for (const int count : {kLarge, kHuge})
        for (const int pinyin : {1, 0}) bench->Args({count, pinyin});
}

// The real public collection, imported with its pinyin once into the build
// folder from the package where scripts/get-collection.sh keeps it.
fs::path realDb()
{
    // Named like the generated files but without a count. A changed package does not change the
    // name, so the file has to be deleted to import it again.
    const fs::path db =
        fs::path(VERSOLARK_BENCH_DATA_DIR) /
        ("pinyin_real_v" + std::to_string(content_search_index::kVersion) + "_" +
         std::to_string(pinyin_search_index::kVersion) + "_p" + std::to_string(poem_pinyin::kLayout) + ".db");
    if (!fs::exists(db)) {
        using namespace versolark::content;
        PoemCollection collection =
            readChinesePoetry(packageSources(VERSOLARK_CHINESE_POETRY_DIST), {false, 6, {}}).collection;
        addPinyin(collection, PinyinTables::load(VERSOLARK_PINYIN_TABLES), 6);
        writeContentDatabase(collection, db);
    }
    return db;
}

// A search typed in pinyin on the real collection, and the same in Chinese.
void BM_PinyinSearchReal(benchmark::State& state, PoemSearch pinyin, PoemSearch chinese)
{
    // Checked before realDb(), which would read the package. The run is also skipped when the
    // database was already built but the package has gone.
    if (!fs::exists(fs::path(VERSOLARK_CHINESE_POETRY_DIST) / "quantangshi"))
        return state.SkipWithError("the chinese-poetry collection is not there");
    const DbFolder folder(realDb());
    const PoemSearch& search = state.range(0) ? pinyin : chinese;
    openLists(state, folder, search);
}

// There is no size here, so the pinyin switch is range(0), not range(1) as in the generated cases.
void real(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMillisecond)->ArgName("pinyin")->Arg(1)->Arg(0);
}

// Each case: its name, the pinyin typed, and the Chinese of the same search.
struct RealCase {
    const char* name;
    PoemSearch pinyin, chinese;
};

// The boxes are author, title and line, in that order. Both searches of a case must spell the same
// text, as "jingys" is jing, y, s for 静夜思. Their poem counts may still differ, because other
// characters can share the same sounds or initials.
const RealCase kRealCases[] = {
    {"author_whole", {"libai", "", ""}, {"李白", "", ""}},
    {"author_spaced", {"li bai", "", ""}, {"李白", "", ""}},
    {"author_initials", {"lb", "", ""}, {"李白", "", ""}},
    {"author_han_then_pinyin", {"李bai", "", ""}, {"李白", "", ""}},
    {"title_whole", {"", "jingyesi", ""}, {"", "静夜思", ""}},
    {"title_initials", {"", "jys", ""}, {"", "静夜思", ""}},
    {"title_whole_then_initials", {"", "jingys", ""}, {"", "静夜思", ""}},
    {"title_han_then_pinyin", {"", "静yesi", ""}, {"", "静夜思", ""}},
    {"line_whole", {"", "", "chuangqianmingyue"}, {"", "", "床前明月"}},
    {"line_initials", {"", "", "cqmyg"}, {"", "", "床前明月光"}},
    {"line_two_initials", {"", "", "jw"}, {"", "", "江湾"}},
    {"line_one_syllable", {"", "", "yue"}, {"", "", "月"}},
};

// The bool exists only so that its initialiser runs the registration at start-up. It must stay
// below kRealCases, as objects in one source file are initialised in order of definition.
const bool kRealCasesRegistered = [] {
    for (const RealCase& each : kRealCases)
        benchmark::RegisterBenchmark(
            (std::string("BM_PinyinSearchReal/") + each.name).c_str(),
            [each](benchmark::State& state) { BM_PinyinSearchReal(state, each.pinyin, each.chinese); })
            ->Apply(real);
    return true;
}();

// Each By value has one line here, and its name becomes part of the benchmark's name. A new value
// needs a line here and a case in searchesFor, which otherwise returns empty searches.
BENCHMARK_CAPTURE(BM_PinyinSearch, author_whole, By::AuthorWhole)->Apply(sizes);
BENCHMARK_CAPTURE(BM_PinyinSearch, author_initials, By::AuthorInitials)->Apply(sizes);
BENCHMARK_CAPTURE(BM_PinyinSearch, title_whole, By::TitleWhole)->Apply(sizes);
BENCHMARK_CAPTURE(BM_PinyinSearch, title_initials, By::TitleInitials)->Apply(sizes);
BENCHMARK_CAPTURE(BM_PinyinSearch, line_two_syllables, By::Line2)->Apply(sizes);
BENCHMARK_CAPTURE(BM_PinyinSearch, line_four_spaced, By::Line4Spaced)->Apply(sizes);
BENCHMARK_CAPTURE(BM_PinyinSearch, line_three_begun, By::Line3Begun)->Apply(sizes);
BENCHMARK_CAPTURE(BM_PinyinSearch, line_five_initials, By::Line5Initials)->Apply(sizes);
BENCHMARK_CAPTURE(BM_PinyinSearch, line_two_initials, By::Line2Initials)->Apply(sizes);
BENCHMARK_CAPTURE(BM_PinyinSearch, line_whole_then_initials, By::Line3WholeThenInitials)->Apply(sizes);
BENCHMARK_CAPTURE(BM_PinyinSearch, line_han_then_pinyin, By::Line3HanThenPinyin)->Apply(sizes);
BENCHMARK_CAPTURE(BM_PinyinSearch, author_pinyin_title_chinese, By::Mixed)->Apply(sizes);

}  // namespace
