// The list query through the search indexes against the plain list query:
// the same ids in the same order on many random searches over a generated
// collection and over the sample databases, the plain query on a database
// without indexes, and indexes that no longer agree with their tables
// ignored.
#include "data/ContentSearchIndex.h"
#include "data/ResourcesDbSqliteManager.h"
#include "engine/testing/TempDir.h"
#include "poems/PinyinSearch.h"
#include "poems/PoemModules.h"
#include "poems/PoemNavigation.h"
#include "poems/PoemQueries.h"
#include "poems/PoemSearchPlan.h"
#include "tests/poems/PoemFixtureDb.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/SyntheticCollection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using versolark::content::PoemCollection;

namespace {

const PoemModuleDescriptor* const kModules[] = {&kPoemSongModule, &kRecitedPoemModule};

std::vector<long long> plainIds(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                const PoemSearch& search)
{
    // A box of letters also finds poems by their pinyin, which the plain
    // query does not read.
    if (pinyin_search::readsPinyin(search.author) || pinyin_search::readsPinyin(search.title) ||
        pinyin_search::readsPinyin(search.line)) {
        if (!db.openSqliteDatebase(std::string(module.dbFile))) return {};
        std::vector<long long> ids = pinyin_search::unindexedListIds(db, module, search);
        db.closeDataBase();
        return ids;
    }
    std::vector<long long> ids;
    for (const Row& row : poem_queries::searchList(db, module, search))
        ids.push_back(std::strtoll(row.at("id").c_str(), nullptr, 10));
    return ids;
}

// The list as the list screen reads it: read on to its end (a list found a
// stretch at a time grows, never holding an id out of place), then every
// position in turn.
poem_queries::PoemList wholeList(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                 const PoemSearch& search)
{
    poem_queries::PoemList list = poem_queries::openList(db, module, search);
    std::vector<long long> before = list.ids;
    while (poem_queries::readOn(db, module, list)) {
        EXPECT_FALSE(list.complete);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), list.ids.begin()));
        before = list.ids;
    }
    EXPECT_TRUE(list.complete);
    EXPECT_FALSE(list.readFrom);
    return list;
}

std::vector<long long> listedIds(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                 const PoemSearch& search)
{
    const poem_queries::PoemList list = wholeList(db, module, search);
    return poem_queries::listIdsAt(db, module, list, 1, list.count);
}

std::vector<std::string> characters(const std::string& text)
{
    std::vector<std::string> result;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80 || result.empty())
            result.emplace_back(1, c);
        else
            result.back() += c;
    }
    return result;
}

// The synthetic poems and a few that mix cases, quotes, wildcards, very
// short or empty texts and characters beyond the basic plane.
PoemCollection testCollection(int count)
{
    PoemCollection collection = versolark::content::makeSyntheticCollection(count);
    const int author = static_cast<int>(collection.authors.size()) + 1;
    collection.authors.push_back({author, "O'Neil", "", "", ""});
    const auto add = [&](std::string title, std::string content, std::string file) {
        versolark::content::Poem poem;
        poem.id = static_cast<int>(collection.poems.size()) + 1;
        poem.title = std::move(title);
        poem.content = std::move(content);
        poem.fileName = std::move(file);
        poem.authorId = author;
        collection.poems.push_back(poem);
    };
    add("Tom's Song", "It's a LINE, 100% sure_", "zz_tom");
    add("春", "月", "zz_chun");
    add("😀花", "a\"b", "");
    add("ab", "AB", "zz_ab");
    add("broken \xe6\x98", "x\xe6\x98y\x98", "zz_broken");
    add("", "无题", "zz_untitled");
    return collection;
}

// The collection without the poems whose ids end in 5, when `gaps`.
PoemCollection withGaps(PoemCollection collection, bool gaps)
{
    if (gaps) std::erase_if(collection.poems, [](const versolark::content::Poem& poem) { return poem.id % 10 == 5; });
    return collection;
}

class PoemSearchPlanTest : public testing::Test {
protected:
    void write(const PoemCollection& collection, versolark::content::ContentDatabaseOptions options = {})
    {
        versolark::content::writeContentDatabase(collection, fs::path(dir_.path()) / "gushici.db", std::move(options));
        fs::copy_file(fs::path(dir_.path()) / "gushici.db", fs::path(dir_.path()) / "gushigequ.db");
    }
    void run(const std::string& sql)
    {
        for (const char* name : {"gushici.db", "gushigequ.db"}) {
            sqlite3* db = nullptr;
            sqlite3_open((fs::path(dir_.path()) / name).c_str(), &db);
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            sqlite3_close(db);
        }
    }
    bool indexed(const PoemModuleDescriptor& module)
    {
        db_.openSqliteDatebase(std::string(module.dbFile));
        const bool agree = poem_search_plan::indexesAgree(db_);
        db_.closeDataBase();
        return agree;
    }
    // Both modules, both ways, and the player's steps from both ends, the middle
    // and beyond the end (a list that has shrunk since).
    void expectSameAsPlain(const PoemSearch& search)
    {
        for (const PoemModuleDescriptor* module : kModules) {
            const std::vector<long long> plain = plainIds(db_, *module, search);
            ASSERT_EQ(listedIds(db_, *module, search), plain)
                << module->prefix << " [" << search.author << "|" << search.title << "|" << search.line << "]";
            const int last = static_cast<int>(plain.size());
            for (const int position : {1, (last + 1) / 2, last, last + 3}) {
                for (const bool forward : {true, false}) {
                    const std::optional<int> target = forward ? poem_navigation::nextPosition(position, last)
                                                              : poem_navigation::previousPosition(position, last);
                    // As the player steps: from the poem it shows, where there is one.
                    std::optional<long long> current;
                    if (position >= 1 && position <= last) current = plain[static_cast<std::size_t>(position - 1)];
                    for (const std::optional<long long> from : {std::optional<long long>(), current}) {
                        const std::optional<poem_queries::PoemStep> step =
                            poem_queries::stepFrom(db_, *module, search, position, forward, from);
                        ASSERT_EQ(step.has_value(), target.has_value());
                        if (!step) continue;
                        EXPECT_EQ(step->position, *target) << position << (from ? " from its id" : "");
                        EXPECT_EQ(step->id, plain[static_cast<std::size_t>(*target - 1)]);
                    }
                }
            }
        }
    }
    // How SQLite runs the queries that the indexes answer a search with.
    std::vector<std::string> plan(const PoemModuleDescriptor& module, const PoemSearch& search)
    {
        const poem_search_plan::BoxPlan boxes = poem_search_plan::planBoxes(search);
        std::vector<SqlQuery> queries;
        if (!boxes.author.empty()) queries.push_back(poem_search_plan::authorPoemsQuery(module, boxes.author));
        if (!boxes.tokens.empty())
            queries.push_back(poem_search_plan::matchedRowsQuery(*poem_search_plan::keyTable(module), boxes));
        db_.openSqliteDatebase(std::string(module.dbFile));
        std::vector<std::string> details;
        for (const SqlQuery& query : queries)
            for (const Row& row : db_.searchData("explain query plan " + query.text, query.parameters))
                details.push_back(row.at("detail"));
        db_.closeDataBase();
        return details;
    }

    lark::testing::TempDir dir_;
    ResourcesDbSqliteManager db_{dir_.path()};
};

// Texts cut from the collection's own names, titles and lines (1 to 8
// characters, any mix of the three boxes), some changed so they match
// nothing, some holding a wildcard.
std::vector<PoemSearch> randomSearches(const PoemCollection& collection, int count)
{
    std::mt19937 random(7);
    const auto pick = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
    const auto cut = [&](const std::string& text) {
        const std::vector<std::string> chars = characters(text);
        if (chars.empty()) return std::string();
        const int length = 1 + pick(std::min<int>(8, static_cast<int>(chars.size())));
        const int start = pick(static_cast<int>(chars.size()) - length + 1);
        std::string piece;
        for (int i = start; i < start + length; ++i) piece += chars[static_cast<std::size_t>(i)];
        if (pick(10) == 0) piece += "雪雪雪";
        if (pick(20) == 0) piece.insert(0, pick(2) ? "%" : "_");
        return piece;
    };
    std::vector<PoemSearch> searches;
    for (int i = 0; i < count; ++i) {
        const auto& poem = collection.poems[static_cast<std::size_t>(pick(static_cast<int>(collection.poems.size())))];
        const int boxes = 1 + pick(7);
        PoemSearch search;
        if (boxes & 1) search.author = cut(collection.authors[static_cast<std::size_t>(poem.authorId - 1)].name);
        if (boxes & 2) search.title = cut(poem.title);
        if (boxes & 4) search.line = cut(poem.content);
        searches.push_back(search);
    }
    return searches;
}

}  // namespace

TEST_F(PoemSearchPlanTest, IndexedSearchesGiveThePlainQueryResultsInItsOrder)
{
    const PoemCollection collection = testCollection(3000);
    write(collection);
    ASSERT_TRUE(indexed(kPoemSongModule));
    expectSameAsPlain({});
    for (const PoemSearch& search : randomSearches(collection, 150)) expectSameAsPlain(search);
    const PoemSearch crafted[] = {
        {"", "tom", ""},
        {"", "TOM'S", ""},
        {"", "", "line"},
        {"", "", "100%"},
        {"", "", "e_"},
        {"o'n", "", ""},
        {"", "春", ""},
        {"", "", "月"},
        {"", "😀", ""},
        {"", "😀花", ""},
        {"", "", "a\"b"},
        {"", "", "\""},
        {"", "Ab", "ab"},
        {"", "", "，"},
        {" ", "", ""},
        {"", "", "#"},
        {"", "", "\xe6\x98"},
        {"", "", "\x98y"},
        {"", "n \xe6", ""},
        // Wildcards alone, between characters, beside other boxes.
        {"", "", "%"},
        {"", "_", ""},
        {"", "", "__"},
        {"%", "", ""},
        {"", "春_", "月%风"},
        {"", "%s", ""},
        {"o%n", "", "月"},
        {"", "", "1_0%"},
        {"", "春", "_月"},
    };
    for (const PoemSearch& search : crafted) expectSameAsPlain(search);
}

// Pairs held by up to a hundred poems share five bucket tokens (about half
// of the generated pairs, most titles' pairs and a few crafted ones, one
// of them in one poem only): their searches, those of pairs no poem holds
// although both characters are there, and the random ones give the plain
// query's lists, whose rows the buckets' tokens only narrow down.
TEST_F(PoemSearchPlanTest, RarePairsInSharedBucketsGiveThePlainQueryResults)
{
    PoemCollection collection = testCollection(3000);
    const auto add = [&](std::string title, std::string content) {
        versolark::content::Poem poem;
        poem.id = static_cast<int>(collection.poems.size()) + 1;
        poem.title = std::move(title);
        poem.content = std::move(content);
        poem.fileName = "zz_rare_" + std::to_string(poem.id);
        poem.authorId = static_cast<int>(collection.authors.size());
        collection.poems.push_back(poem);
    };
    add("甲乙歌", "甲乙丙，春风。");
    for (int i = 0; i < 3; ++i) add("丁", "乙丙丁。");
    write(collection, {.rarePairPoems = 100, .pairBuckets = 5});
    ASSERT_TRUE(indexed(kRecitedPoemModule));
    // The rare pair has no token of its own.
    const std::string rare = content_search_index::textTokens("d_content", content_search_index::charNames("甲乙"))[0];
    db_.openSqliteDatebase("gushici.db");
    EXPECT_TRUE(db_.searchIntegers("select rowid from t_search_chars where t_search_chars match ?",
                                   {content_search_index::allOf({rare})})
                    .empty());
    db_.closeDataBase();
    EXPECT_EQ(plainIds(db_, kRecitedPoemModule, {"", "", "甲乙"}).size(), 1u);

    const PoemSearch crafted[] = {
        {"", "", "甲乙"},       {"", "", "乙丙"},      {"", "", "丙甲"},     {"", "", "丁甲"},
        {"", "甲乙", ""},       {"", "乙甲", ""},      {"", "", "甲乙丙"},   {"", "", "丙甲乙"},
        {"", "", "甲_丙"},      {"", "", "乙丙%"},     {"", "甲乙", "乙丙"}, {"", "丁", "乙丙"},
        {"O'Neil", "", "乙丙"}, {"O'N", "丁", "丙丁"}, {"", "", "春风"},     {"", "春风", "乙丙"},
    };
    for (const PoemSearch& search : crafted) expectSameAsPlain(search);
    for (const PoemSearch& search : randomSearches(collection, 150)) expectSameAsPlain(search);
}

// A line of a poem whose 2,099 pairs are each in that poem alone, all in
// buckets, searched whole: more pairs than a result row has columns for
// their lookup (a search text that a damaged settings file can hold).
TEST_F(PoemSearchPlanTest, ALineOfThousandsOfRarePairsGivesThePlainQueryResults)
{
    PoemCollection collection = testCollection(300);
    std::string line;
    for (char32_t c = 0x4e00; c < 0x4e00 + 2100; ++c)
        line += {static_cast<char>(0xe0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3f)),
                 static_cast<char>(0x80 | (c & 0x3f))};
    versolark::content::Poem poem;
    poem.id = static_cast<int>(collection.poems.size()) + 1;
    poem.title = "长";
    poem.content = "。" + line + "。";
    poem.fileName = "zz_long";
    poem.authorId = 1;
    collection.poems.push_back(poem);
    write(collection);
    ASSERT_TRUE(indexed(kRecitedPoemModule));
    const PoemSearch search{"", "", line};
    ASSERT_EQ(plainIds(db_, kRecitedPoemModule, search), std::vector<long long>{poem.id});
    expectSameAsPlain(search);
}

// One character in nine poems of ten, in titles and in lines, a few
// thousand times, so that its matches carry marks: lists read a stretch at
// a time from wherever the view is, in any order of moves, give the plain
// query's ids at every position.
TEST_F(PoemSearchPlanTest, SearchesMatchingMostPoemsGiveThePlainQueryResults)
{
    PoemCollection collection = testCollection(3000);
    for (std::size_t i = 0; i < collection.poems.size(); ++i) {
        if (i % 10 == 3) continue;
        collection.poems[i].content.insert(0, "春");
        if (i % 10 != 5) collection.poems[i].title += "春";
    }
    write(collection);
    // The marks along the lines' matches: every 1024th and the last.
    const std::vector<long long> lines = plainIds(db_, kRecitedPoemModule, {"", "", "春"});
    std::vector<long long> expected;
    for (std::size_t n = content_search_index::kMarkEvery; n <= lines.size(); n += content_search_index::kMarkEvery)
        expected.insert(expected.end(), {static_cast<long long>(n), lines[n - 1]});
    expected.insert(expected.end(), {static_cast<long long>(lines.size()), lines.back()});
    db_.openSqliteDatebase("gushici.db");
    std::vector<long long> marks;
    for (const Row& row : db_.searchData("select position, match_rowid from t_search_marks where name = "
                                         "'t_search_chars' and token = 'u6625' order by position"))
        for (const char* column : {"position", "match_rowid"}) marks.push_back(std::stoll(row.at(column)));
    db_.closeDataBase();
    ASSERT_GE(lines.size(), 2u * content_search_index::kMarkEvery);
    EXPECT_EQ(marks, expected);

    // An author's few poems beside a dense token are tested on their rows.
    const std::string& author = collection.authors[1].name;
    const PoemSearch searches[] = {{"", "", "春"},     {"", "春", ""},     {"", "", "春风"},
                                   {"", "春", "春"},   {"", "春", "_春"},  {"", "%", "春"},
                                   {author, "", "春"}, {author, "春", ""}, {author, "春", "春风"}};
    std::mt19937 random(11);
    for (const PoemSearch& search : searches) {
        expectSameAsPlain(search);
        for (const PoemModuleDescriptor* module : kModules) {
            SCOPED_TRACE(std::string(module->prefix) + " " + search.title + "|" + search.line);
            const std::vector<long long> plain = plainIds(db_, *module, search);
            const poem_queries::PoemList list = wholeList(db_, *module, search);
            ASSERT_EQ(list.count, static_cast<int>(plain.size()));
            const int last = list.count;
            std::vector<int> starts = {last - 63, last, last - 1, 1, last / 2, last / 2 - 64, last / 2 + 64, 2};
            for (int i = 0; i < 12; ++i) starts.push_back(1 + static_cast<int>(random() % static_cast<unsigned>(last)));
            for (const int first : starts) {
                const std::vector<long long> ids = poem_queries::listIdsAt(db_, *module, list, first, 64);
                const int from = std::max(first, 1), to = std::min(first + 63, last);
                const std::vector<long long> expected =
                    from > to ? std::vector<long long>()
                              : std::vector<long long>(plain.begin() + from - 1, plain.begin() + to);
                EXPECT_EQ(ids, expected) << first;
            }
        }
    }
}

// An author box matching most authors (their poems a small part of all,
// sorted; or all poems, met along the list's order), or one author of most
// poems among which the other boxes keep a few far apart: steps from each poem pass many of the
// author's poems, and the lists longer than one query's share of ids are
// tested a part at a time.
TEST_F(PoemSearchPlanTest, AuthorBoxesOfManyAuthorsOrManyPoemsGiveThePlainQueryResults)
{
    PoemCollection collection = testCollection(3000);
    for (std::size_t i = 1; i < collection.authors.size(); ++i)
        if (i % 4 != 3) collection.authors[i].name.insert(0, "王");
    for (std::size_t i = 0; i < 2300; ++i) {
        versolark::content::Poem& poem = collection.poems[i];
        poem.authorId = 1;
        if (i % 150 == 7) poem.content += "雪山";
        if (i % 3 == 0) poem.fileName = "zz_" + std::to_string(1000 - i);
    }
    write(collection);
    const std::string& prolific = collection.authors[0].name;
    const std::string line = characters(collection.poems[10].content).at(2);
    const PoemSearch searches[] = {{"王", "", ""},         {"%", "", ""},        {"%", "", line},
                                   {"王", "", line},       {"王", "", "雪山"},   {"王", "", line + "%"},
                                   {prolific, "", ""},     {prolific, "", "雪"}, {prolific, "", "雪山"},
                                   {prolific, "春", line}, {"王", "_", ""}};
    for (const PoemSearch& search : searches) expectSameAsPlain(search);
}

// A list read a stretch at a time stops once its reading has taken the
// query budget: what it found by then, in order, the list saying it is
// incomplete.
TEST_F(PoemSearchPlanTest, AListReadAStretchAtATimeStopsAtTheTimeLimitIncomplete)
{
    PoemCollection collection = testCollection(4000);
    for (versolark::content::Poem& poem : collection.poems) poem.content.insert(0, "春风");
    write(collection);
    const PoemSearch search{"", "", "_风"};
    for (const PoemModuleDescriptor* module : kModules) {
        const std::vector<long long> plain = plainIds(db_, *module, search);
        poem_queries::PoemList list = poem_queries::openList(db_, *module, search);
        ASSERT_TRUE(list.readFrom) << module->prefix;
        EXPECT_FALSE(list.complete);
        list.readTime = ResourcesDbSqliteManager::kQueryBudget;
        EXPECT_FALSE(poem_queries::readOn(db_, *module, list));
        EXPECT_FALSE(list.complete);
        EXPECT_FALSE(list.readFrom);
        EXPECT_FALSE(poem_queries::readOn(db_, *module, list));
        ASSERT_LT(list.ids.size(), plain.size());
        EXPECT_EQ(list.count, static_cast<int>(list.ids.size()));
        EXPECT_TRUE(std::equal(list.ids.begin(), list.ids.end(), plain.begin()));
    }
}

TEST_F(PoemSearchPlanTest, SampleDatabasesGiveThePlainQueryResults)
{
    for (const char* name : {"gushigequ.db", "gushici.db"})
        fs::copy_file(fs::path(VERSOLARK_ASSETS_DIR) / name, fs::path(dir_.path()) / name);
    ASSERT_TRUE(indexed(kPoemSongModule));
    ASSERT_TRUE(indexed(kRecitedPoemModule));
    db_.openSqliteDatebase("gushici.db");
    const Rows poems = db_.searchData(
        "select a.d_name, s.d_title, s.d_content from t_shici s left join t_author a on s.fk_author_id = a.id");
    db_.closeDataBase();
    PoemCollection collection;
    for (std::size_t i = 0; i < poems.size(); ++i) {
        collection.authors.push_back({static_cast<int>(i + 1), poems[i].at("d_name"), "", "", ""});
        versolark::content::Poem poem;
        poem.authorId = static_cast<int>(i + 1);
        poem.title = poems[i].at("d_title");
        poem.content = poems[i].at("d_content");
        collection.poems.push_back(poem);
    }
    expectSameAsPlain({});
    for (const PoemSearch& search : randomSearches(collection, 60)) expectSameAsPlain(search);
}

TEST_F(PoemSearchPlanTest, SearchesReadTheIndexesNotEveryPoem)
{
    write(testCollection(500));
    const struct {
        PoemSearch search;
        const char* expected;
    } cases[] = {
        {{"", "", "春风花"}, "VIRTUAL TABLE"},      {{"", "", "春"}, "VIRTUAL TABLE"},
        {{"", "春风", ""}, "VIRTUAL TABLE"},        {{"春", "花月", "风花雪月"}, "VIRTUAL TABLE"},
        {{"春风", "", ""}, "INDEX i_shici_author"}, {{"春风", "", ""}, "COVERING INDEX i_search_author_name"},
    };
    for (const auto& c : cases) {
        for (const PoemModuleDescriptor* module : kModules) {
            const std::vector<std::string> details = plan(*module, c.search);
            bool uses = false;
            for (const std::string& detail : details) {
                uses = uses || detail.find(c.expected) != std::string::npos;
                EXPECT_NE(detail.rfind("SCAN s", 0), 0u) << detail;
            }
            EXPECT_TRUE(uses) << c.search.line << c.search.title << c.search.author;
        }
    }
}

// A collection without recordings (the public one) leaves the tables of
// the recording order empty, one where every poem has a recording leaves
// none out: the indexes hold on each, and every search reads them.
TEST_F(PoemSearchPlanTest, IndexesHoldWithNoneAllOrSomePoemsRecorded)
{
    const struct {
        const char* name;
        int recordedEvery;  // 0: none
    } kinds[] = {{"none", 0}, {"all", 1}, {"mixed", 3}};
    const PoemSearch searches[] = {{},
                                   {"", "", "春风花"},
                                   {"", "", "春"},
                                   {"", "春风", ""},
                                   {"春", "", ""},
                                   {"", "", "😀"},
                                   {"春", "花月", "风花雪月"}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        PoemCollection collection = testCollection(400);
        for (versolark::content::Poem& poem : collection.poems)
            poem.fileName = kind.recordedEvery && poem.id % kind.recordedEvery == 0
                                ? "rec_" + std::to_string(100000 - poem.id)
                                : "";
        for (const char* name : {"gushici.db", "gushigequ.db"}) fs::remove(fs::path(dir_.path()) / name);
        write(collection);
        ASSERT_TRUE(indexed(kPoemSongModule));
        for (const PoemSearch& search : searches) {
            expectSameAsPlain(search);
            for (const PoemModuleDescriptor* module : kModules) {
                // The whole list is read by position from its order table.
                if (search.author.empty() && search.title.empty() && search.line.empty()) {
                    EXPECT_FALSE(poem_search_plan::orderTable(*module, search, true).empty());
                    continue;
                }
                const std::vector<std::string> details = plan(*module, search);
                bool usesIndex = false;
                for (const std::string& detail : details) {
                    EXPECT_NE(detail.rfind("SCAN s", 0), 0u) << module->prefix << " " << detail;
                    usesIndex = usesIndex || detail.find("VIRTUAL TABLE") != std::string::npos ||
                                detail.find("INDEX i_shici_author") != std::string::npos;
                }
                EXPECT_TRUE(usesIndex) << module->prefix;
            }
        }
    }
}

TEST_F(PoemSearchPlanTest, DatabaseWithoutIndexesRunsThePlainQuery)
{
    const std::vector<FixtureAuthor> authors = {{1, "李白", ""}, {2, "杜甫", ""}};
    const std::vector<FixturePoem> poems = {
        {3, "静夜思", 1, "b", "床前明月光"}, {1, "春望", 2, "a", "国破山河在"}, {2, "望庐山", 1, "", "日照香炉"}};
    for (const char* name : {"gushici.db", "gushigequ.db"})
        writePoemDb((fs::path(dir_.path()) / name).string(), authors, poems);
    EXPECT_FALSE(indexed(kRecitedPoemModule));
    for (const PoemSearch& search : {PoemSearch{}, PoemSearch{"李", "", ""}, PoemSearch{"", "望", ""},
                                     PoemSearch{"", "", "明月光"}, PoemSearch{"", "", "x"}})
        expectSameAsPlain(search);
    EXPECT_EQ(listedIds(db_, kRecitedPoemModule, {}), (std::vector<long long>{1, 2, 3}));
    EXPECT_EQ(listedIds(db_, kPoemSongModule, {}), (std::vector<long long>{1, 3}));
}

// Each change leaves the indexes behind their tables, or their stamp in
// doubt: they are ignored and the answer stays that of the plain query.
TEST_F(PoemSearchPlanTest, IndexesThatDisagreeWithTheirTablesAreIgnored)
{
    const char* const changes[] = {
        "update t_shici set d_content = '新写的诗句' where id = 7",
        "update t_author set d_name = '新名字' where id = 2",
        "drop trigger tr_search_stale_t_shici_delete; delete from t_shici where id = 8",
        "drop trigger tr_search_stale_t_shici_insert; insert into t_shici (id, d_title, d_content, fk_author_id) "
        "values (9999, '新写的诗句', '新写的诗句', 1)",
        "insert into t_search_chars (t_search_chars, rowid, text) values ('delete', 9, 'u6625')",
        "insert into t_search_chars_file (t_search_chars_file, rowid, text) values ('delete', 2, 'u6625')",
        "drop trigger tr_search_stale_t_search_order_file_delete; delete from t_search_order_file where pos = "
        "(select max(pos) from t_search_order_file)",
        "insert into t_search_chars (t_search_chars) values ('delete-all')",
        "update t_search_chars_data set block = x'' where id = 1",
        "insert into t_search_state select * from t_search_state",
        "update t_search_state set version = 99",
        "drop trigger tr_search_stale_t_search_rows_update; update t_search_rows set row_count = row_count + 1",
        "drop trigger tr_search_stale_t_search_rows_delete; delete from t_search_rows where name = "
        "'t_search_chars_file'",
        "drop trigger tr_search_stale_t_author_update; create trigger tr_search_stale_t_author_update after update "
        "on t_author begin select 1; end",
        "drop table t_search_chars",
        "delete from t_search_order_file where pos = 3",
        "insert into t_search_marks values ('t_search_chars', 'tu6625', 1, 1)",
        "drop table t_search_marks",
    };
    // The order by id: the view of ids without gaps, or the table of ids with them.
    const char* const orderByIdChanges[] = {
        "drop view t_search_order_id; create view t_search_order_id as select id + 1 as pos, id from t_shici",
        "drop trigger tr_search_stale_t_search_order_id_update; update t_search_order_id set id = 1 where pos = 2",
    };
    for (const bool gaps : {false, true}) {
        const PoemCollection collection = withGaps(testCollection(300), gaps);
        std::vector<const char*> all(std::begin(changes), std::end(changes));
        all.push_back(orderByIdChanges[gaps]);
        for (const char* change : all) {
            SCOPED_TRACE(change);
            for (const char* name : {"gushici.db", "gushigequ.db"}) fs::remove(fs::path(dir_.path()) / name);
            write(collection);
            ASSERT_TRUE(indexed(kRecitedPoemModule));
            run(change);
            EXPECT_FALSE(indexed(kRecitedPoemModule));
            for (const PoemSearch& search : {PoemSearch{}, PoemSearch{"", "", "新写的诗句"}, PoemSearch{"", "新写", ""},
                                             PoemSearch{"新名字", "", ""}, PoemSearch{"", "", "春"}})
                expectSameAsPlain(search);
        }
    }
}

// Ids 1, 2, ... without a gap are their own positions in id order, which
// the database then does not store; ids with gaps keep their table. Both
// give the plain query's lists and steps.
TEST_F(PoemSearchPlanTest, TheOrderByIdIsStoredOnlyWhereTheIdsHaveGaps)
{
    for (const bool gaps : {false, true}) {
        SCOPED_TRACE(gaps ? "with gaps" : "without gaps");
        for (const char* name : {"gushici.db", "gushigequ.db"}) fs::remove(fs::path(dir_.path()) / name);
        const PoemCollection collection = withGaps(testCollection(1000), gaps);
        write(collection);
        db_.openSqliteDatebase("gushici.db");
        const Rows order = db_.searchData("select type from sqlite_master where name = 't_search_order_id'");
        db_.closeDataBase();
        ASSERT_EQ(order.size(), 1u);
        EXPECT_EQ(order.front().at("type"), gaps ? "table" : "view");
        ASSERT_TRUE(indexed(kRecitedPoemModule));
        expectSameAsPlain({});
        for (const PoemSearch& search : randomSearches(collection, 30)) expectSameAsPlain(search);
        // The pinyin tables stand on the same count of poems.
        for (const PoemSearch& search : {PoemSearch{"", "", "qiu"}, PoemSearch{"", "", "qiuye"},
                                         PoemSearch{"", "qy", ""}, PoemSearch{"", "", "xue"}}) {
            EXPECT_FALSE(plainIds(db_, kRecitedPoemModule, search).empty());
            expectSameAsPlain(search);
        }
        db_.openSqliteDatebase("gushici.db");
        EXPECT_TRUE(pinyin_search::tablesAgree(db_));
        db_.closeDataBase();
    }
}
