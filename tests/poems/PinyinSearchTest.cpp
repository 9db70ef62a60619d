// Search boxes holding pinyin: how a typed text is read, the list they give
// on the sample databases against the Chinese search's list (whole, spaced,
// initials, mixed with Chinese boxes), the player's steps through it, the
// same list without the pinyin tables, and random pinyin searches over a
// generated collection through the tables and without them.
#include "data/PinyinAlignment.h"
#include "data/PinyinSearchIndex.h"
#include "data/ResourcesDbSqliteManager.h"
#include "engine/testing/TempDir.h"
#include "poems/PinyinSearch.h"
#include "poems/PoemModules.h"
#include "poems/PoemNavigation.h"
#include "poems/PoemQueries.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/SyntheticCollection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// Searches run on both modules, since each reads its own database file and may list the same poems
// in another order.
const PoemModuleDescriptor* const kModules[] = {&kPoemSongModule, &kRecitedPoemModule};

std::string describe(const PoemSearch& search)
{
    return "[" + search.author + "|" + search.title + "|" + search.line + "]";
}

// Checks the reader alone, without a database. The readings are compared as whole vectors, so
// their order counts too: "xian" has to give the single syllable before "xi an".
TEST(PinyinSearchTest, TypedTextsAreReadAsSyllablesBegunSyllablesOrInitials)
{
    using pinyin_search::Reading;
    // A begun syllable (an initial among them) ends in "*".
    const auto units = [](const std::vector<Reading>& readings) {
        std::vector<std::string> out;
        for (const Reading& r : readings) {
            std::string text;
            for (std::size_t i = 0; i < r.units.size(); ++i)
                text += (i ? " " : "") + r.units[i].text + (r.units[i].begun ? "*" : "");
            out.push_back(text);
        }
        return out;
    };
    // The cases go from whole syllables to bare initials. An apostrophe or a space forces a cut,
    // so "xi'an" has one reading where "xian" has two. A typed "lue" also stands for "lve", with v
    // for ü. "iu" has no reading because no syllable begins with i, and "jingiu" fails as a whole
    // although "jing" could be read.
    const struct {
        const char* typed;
        std::vector<std::string> readings;
    } cases[] = {
        {"libai", {"li bai"}},
        {"li bai", {"li bai"}},
        {"LiBai", {"li bai"}},
        {"jingyesi", {"jing ye si"}},
        {"xian", {"xian", "xi an"}},
        {"xi'an", {"xi an"}},
        {"lib", {"li b*"}},
        {"guxian", {"gu xian", "gu xi an"}},
        {"lb", {"l* b*"}},
        {"jys", {"j* y* s*"}},
        {"lue", {"lve", "lu e"}},
        {"jingys", {"jing y* s*"}},
        {"lbai", {"l* bai"}},
        {"jing ys", {"jing y* s*"}},
        {"nuejys", {"nve j* y* s*"}},
        {"iu", {}},
        {"jingiu", {}},
        {" ' ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(units(pinyin_search::readings(c.typed)), c.readings) << c.typed;
    // Each "xian" cuts two ways; none of the 2^40 cuts reaches past the "vv".
    std::string unending;
    for (int i = 0; i < 40; ++i) unending += "xian";
    EXPECT_TRUE(pinyin_search::readings(unending + "vv").empty());
    // Without the unreadable tail the same text does have readings, but the result stops at 16 of
    // them, which bounds the work of a search.
    EXPECT_EQ(pinyin_search::readings(unending).size(), 16u);
    // Letters, spaces and apostrophes make a pinyin text, and at least one letter is needed: a
    // lone space is refused, as is a tone digit or a hyphen.
    for (const char* text : {"libai", "li bai", "xi'an", "L"}) EXPECT_TRUE(pinyin_search::isPinyin(text)) << text;
    for (const char* text : {"", " ", "李白", "li白", "li3", "a-b"})
        EXPECT_FALSE(pinyin_search::isPinyin(text)) << text;
    // A mixed text needs at least one Han character and at least one letter. Punctuation or a
    // digit between them rules it out, so "li，白" is not mixed.
    for (const char* text : {"li白", "静ye si", "a李'b"}) EXPECT_TRUE(pinyin_search::isMixed(text)) << text;
    for (const char* text : {"李白", "libai", "li，白", "li3白", ""})
        EXPECT_FALSE(pinyin_search::isMixed(text)) << text;
    // In a mixed text each Han character is a unit of its own and also a border: the letters on
    // either side are cut separately, so "li白x" becomes li, 白 and a begun x.
    EXPECT_EQ(units(pinyin_search::readings("静yesi")), std::vector<std::string>{"静 ye si"});
    EXPECT_EQ(units(pinyin_search::readings("李b")), std::vector<std::string>{"李 b*"});
    EXPECT_EQ(units(pinyin_search::readings("li白x")), (std::vector<std::string>{"li 白 x*"}));
}

// Matches typed readings against toned pinyin as it is stored. Tones do not count, the units must
// meet neighbouring syllables, and a match may start at any syllable but not run over a comma or
// the # between verses.
TEST(PinyinSearchTest, StoredPinyinHoldsAReadingWithinOnePhrase)
{
    const auto holds = [](const char* pinyin, const char* typed) {
        return pinyin_search::holds(pinyin, pinyin_search::readings(typed));
    };
    const char* poem = "chuáng qián míng yuè guāng, yí shì dì shàng shuāng.#jǔ tóu wàng míng yuè, dī tóu sī gù xiāng.";
    EXPECT_TRUE(holds(poem, "mingyue"));
    EXPECT_TRUE(holds(poem, "jutou"));
    EXPECT_TRUE(holds(poem, "cqmyg"));
    EXPECT_TRUE(holds(poem, "guxiang"));
    // "gux" reads as gu and a begun x, which xiang satisfies. One more letter makes "xia", a
    // complete syllable, and that has to equal the stored one.
    EXPECT_TRUE(holds(poem, "gux"));
    EXPECT_FALSE(holds(poem, "guxia"));     // a whole syllable stays whole
    EXPECT_FALSE(holds(poem, "guangyi"));   // across the comma
    EXPECT_FALSE(holds(poem, "shuangju"));  // across the verses
    // The letters do occur inside guang and shuang, but a match begins at the head of a syllable,
    // never in its middle.
    EXPECT_FALSE(holds(poem, "uang"));
    // The ü of the stored text is met by a typed v, whatever tone mark it carries.
    EXPECT_TRUE(holds("lǜ shuǐ", "lvshui"));
}

// Gives each test its own directory with a database file for each module. The lists are taken two
// ways, through the queries the screens use (listed) and by the plain reading of rows (unindexed),
// and the tests hold them against each other. A test has to fill the directory before its first
// query.
class PinyinSearchListTest : public testing::Test {
protected:
    void useSampleDatabases()
    {
        // Copies are used because some tests change the files; the sample databases in the assets
        // stay as they are.
        for (const char* name : {"gushigequ.db", "gushici.db"})
            fs::copy_file(fs::path(VERSOLARK_ASSETS_DIR) / name, fs::path(dir_.path()) / name);
    }
    void dropPinyinTables()
    {
        for (const char* name : {"gushigequ.db", "gushici.db"}) {
            sqlite3* db = nullptr;
            sqlite3_open((fs::path(dir_.path()) / name).c_str(), &db);
            // Only the state table goes, the pair tables stay in the file. That is enough for
            // tablesAgree to turn false, which the test asserts before it searches.
            const std::string sql = std::string("DROP TABLE ") + pinyin_search_index::kStateTable;
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
    }
    // Puts the same poems behind both modules. Call it once for a directory: copy_file without
    // options throws when its target exists, so neither a second call nor one after
    // useSampleDatabases works.
    void writeDatabases(const versolark::content::PoemCollection& collection)
    {
        versolark::content::writeContentDatabase(collection, fs::path(dir_.path()) / "gushici.db");
        fs::copy_file(fs::path(dir_.path()) / "gushici.db", fs::path(dir_.path()) / "gushigequ.db");
    }
    std::vector<long long> listed(const PoemModuleDescriptor& module, const PoemSearch& search)
    {
        poem_queries::PoemList list = poem_queries::openList(db_, module, search);
        // The list may open before all its matches are known. Reading on until readOn returns
        // false makes list.count final, and only then can positions 1 to count be asked for.
        while (poem_queries::readOn(db_, module, list)) {
        }
        return poem_queries::listIdsAt(db_, module, list, 1, list.count);
    }
    // Looks at gushici.db alone. This call works on the database opened beforehand, so it is
    // opened and closed here and the handle is free for the next query.
    bool tablesAgree()
    {
        db_.openSqliteDatebase("gushici.db");
        const bool agree = pinyin_search::tablesAgree(db_);
        db_.closeDataBase();
        return agree;
    }
    std::vector<long long> unindexed(const PoemModuleDescriptor& module, const PoemSearch& search)
    {
        // The plain search needs the module's file already open, while the poem_queries calls in
        // listed are handed the module and need no opening by the test.
        db_.openSqliteDatebase(std::string(module.dbFile));
        std::vector<long long> ids = pinyin_search::unindexedListIds(db_, module, search);
        db_.closeDataBase();
        return ids;
    }
    // The list of a pinyin search is the Chinese search's list, and the
    // player steps through it the same way.
    void expectSameList(const PoemSearch& pinyin, const PoemSearch& chinese)
    {
        for (const PoemModuleDescriptor* module : kModules) {
            const std::vector<long long> expected = listed(*module, chinese);
            // Only the recited module must find something, so that two empty lists cannot pass as
            // agreement there. For the song module an empty list is allowed, but the pinyin list
            // must then be empty as well.
            if (module == &kRecitedPoemModule) {
                ASSERT_FALSE(expected.empty()) << describe(chinese);
            }
            EXPECT_EQ(listed(*module, pinyin), expected) << module->prefix << " " << describe(pinyin);
            const int last = static_cast<int>(expected.size());
            if (last == 0) continue;
            // The two ends are the positions where one of the directions leaves the list. With a
            // single poem both positions are 1 and the steps are simply tried twice.
            for (const int position : {1, last})
                for (const bool forward : {true, false}) {
                    const auto step = poem_queries::stepFrom(db_, *module, pinyin, position, forward);
                    const auto target = forward ? poem_navigation::nextPosition(position, last)
                                                : poem_navigation::previousPosition(position, last);
                    // Both results can be empty and are dereferenced next, so the check has to be
                    // an ASSERT.
                    ASSERT_TRUE(step && target);
                    // Positions count from 1 and the vector from 0: a target position of 1 is
                    // expected[0].
                    EXPECT_EQ(step->id, expected[static_cast<std::size_t>(*target - 1)]) << describe(pinyin);
                }
        }
    }
    // Each pair gives one search in pinyin and in Chinese characters. Some boxes stay Chinese
    // beside a pinyin one, to show that the boxes are combined whatever script each is in. "dito"
    // is di and the begun syllable "to", which has to find 低头, and "lbw" finds a name of three
    // characters by its initials.
    void expectSampleSearches()
    {
        const struct {
            PoemSearch pinyin, chinese;
        } cases[] = {
            {{"libai", "", ""}, {"李白", "", ""}},
            {{"li bai", "", ""}, {"李白", "", ""}},
            {{"LI BAI", "", ""}, {"李白", "", ""}},
            {{"lbw", "", ""}, {"骆宾王", "", ""}},
            {{"", "jingyesi", ""}, {"", "静夜思", ""}},
            {{"", "jys", ""}, {"", "静夜思", ""}},
            {{"", "", "chuangqian"}, {"", "", "床前"}},
            {{"", "", "chuang qian ming yue"}, {"", "", "床前明月"}},
            {{"", "", "cqmyg"}, {"", "", "床前明月光"}},
            {{"", "", "xiangyinwugai"}, {"", "", "乡音无改"}},
            {{"libai", "静夜思", ""}, {"李白", "静夜思", ""}},
            {{"李白", "", "jutou"}, {"李白", "", "举头"}},
            {{"lb", "jys", "dito"}, {"李白", "静夜思", "低头"}},
            {{"", "jingys", ""}, {"", "静夜思", ""}},
            {{"", "jing ye s", ""}, {"", "静夜思", ""}},
            {{"", "静yesi", ""}, {"", "静夜思", ""}},
            {{"李bai", "", ""}, {"李白", "", ""}},
            {{"", "", "床qian明yue"}, {"", "", "床前明月"}},
            {{"", "", "chuang前m"}, {"", "", "床前明"}},
        };
        for (const auto& c : cases) expectSameList(c.pinyin, c.chinese);
        for (const PoemModuleDescriptor* module : kModules) {
            EXPECT_TRUE(listed(*module, {"zzz", "", ""}).empty());
            // Both boxes must hold for the same poem. The author alone finds poems, as the cases
            // above show, so the empty list comes from the line box.
            EXPECT_TRUE(listed(*module, {"libai", "", "chunxiao"}).empty());
            EXPECT_TRUE(listed(*module, {"", "静si", ""}).empty());  // 夜 stands between
        }
    }

    // dir_ stands before db_ because members are built in this order and db_ takes its path. They
    // are destroyed in reverse, so the manager goes before its directory does.
    lark::testing::TempDir dir_;
    ResourcesDbSqliteManager db_{dir_.path()};
};

TEST_F(PinyinSearchListTest, SampleDatabasesFindByPinyinWhatTheChineseSearchFinds)
{
    useSampleDatabases();
    // Without this check the test could pass by the fallback that the next test covers, and say
    // nothing about the tables.
    ASSERT_TRUE(tablesAgree());
    expectSampleSearches();
}

TEST_F(PinyinSearchListTest, WithoutThePinyinTablesTheListIsTheSame)
{
    useSampleDatabases();
    dropPinyinTables();
    // The counterpart of the check above: the tables must be out of use here, or the same searches
    // would only repeat the previous test.
    ASSERT_FALSE(tablesAgree());
    expectSampleSearches();
}

// A syllable of a source's own pinyin that no table gives ("xyz") leaves
// its poem out of the pair lists; the poem is still found, by its row.
TEST_F(PinyinSearchListTest, APoemWithASyllableOutsideTheAlphabetIsFoundByItsRow)
{
    // Only the first poem is changed, and its author and title stay as generated. In "x qiu" the
    // begun x has to match the odd syllable "xyz", so that search depends on it directly, while
    // "qiuye" only passes beside it.
    versolark::content::PoemCollection collection = versolark::content::makeSyntheticCollection(30);
    collection.poems[0].contentPinyin = "xyz qiū yè, míng yuè.";
    writeDatabases(collection);
    // One unknown syllable does not put the tables out of use. The search still goes through them
    // and has to add this poem from its row.
    ASSERT_TRUE(tablesAgree());
    const long long odd = collection.poems[0].id;
    for (const PoemSearch& search : std::vector<PoemSearch>{{"", "", "qiuye"}, {"", "", "x qiu"}})
        for (const PoemModuleDescriptor* module : kModules) {
            const std::vector<long long> ids = listed(*module, search);
            EXPECT_EQ(ids, unindexed(*module, search)) << describe(search);
            if (module == &kRecitedPoemModule) {
                EXPECT_NE(std::find(ids.begin(), ids.end(), odd), ids.end()) << describe(search);
            }
        }
}

// A database written the older way, every pinyin in its columns and no
// codes, gives the same poems and the same pinyin searches as one with codes.
TEST_F(PinyinSearchListTest, PinyinKeptInItsColumnsReadsAsCodedPinyin)
{
    const versolark::content::PoemCollection collection = versolark::content::makeSyntheticCollection(600);
    writeDatabases(collection);
    lark::testing::TempDir olderDir;
    versolark::content::ContentDatabaseOptions options;
    options.codePinyin = false;
    versolark::content::ContentDatabase older(fs::path(olderDir.path()) / "gushici.db", options);
    // The poems go in one by one and the authors last, with finish. The copy for the other module
    // is made after that, when the file is complete.
    for (const auto& poem : collection.poems) older.add(poem);
    older.finish(collection.authors);
    fs::copy_file(fs::path(olderDir.path()) / "gushici.db", fs::path(olderDir.path()) / "gushigequ.db");
    ResourcesDbSqliteManager olderDb(olderDir.path());
    for (const auto& poem : collection.poems) {
        // Both databases must give the pinyin back exactly as it was put in, tones and punctuation
        // included, since the player shows it and the search reads it.
        for (ResourcesDbSqliteManager* db : {&db_, &olderDb}) {
            const PoemRecord read = poem_queries::loadPoem(*db, kRecitedPoemModule, poem.id);
            EXPECT_EQ(read.titlePinyin, poem.titlePinyin) << poem.id;
            EXPECT_EQ(read.contentPinyin, poem.contentPinyin) << poem.id;
        }
    }
    // Covers a whole run, a lone initial in the title, three spaced syllables, a mixed text,
    // initials of the author with one of the line, and a Chinese title beside initials.
    const PoemSearch searches[] = {{"", "", "qiuye"}, {"", "q", ""},   {"", "", "qiu ye ming"},
                                   {"", "", "明yue"}, {"lb", "", "y"}, {"", "春", "ss"}};
    for (const PoemSearch& search : searches)
        for (const PoemModuleDescriptor* module : kModules) {
            const std::vector<long long> expected = listed(*module, search);
            const poem_queries::PoemList list = poem_queries::openList(olderDb, *module, search);
            EXPECT_EQ(poem_queries::listIdsAt(olderDb, *module, list, 1, list.count), expected) << describe(search);
            // The plain search of the coded database is a third witness, so a mistake shared by
            // the two indexed lists would still show.
            EXPECT_EQ(unindexed(*module, search), expected) << describe(search);
        }
}

// Pinyin boxes matching thousands of poems, put in the recording order or
// beside a Chinese box, through the list of the other boxes.
TEST_F(PinyinSearchListTest, DenseSearchesInEitherOrderAndBesideChineseGiveTheUnindexedList)
{
    writeDatabases(versolark::content::makeSyntheticCollection(6000));
    ASSERT_TRUE(tablesAgree());
    // Texts this short match a great part of the collection. The second search puts a Chinese
    // title beside the dense line box.
    const PoemSearch searches[] = {{"", "", "q"}, {"", "春", "y"}, {"", "", "yue"}, {"", "", "ss"}};
    std::size_t most = 0;
    for (const PoemSearch& search : searches)
        for (const PoemModuleDescriptor* module : kModules) {
            const std::vector<long long> ids = listed(*module, search);
            EXPECT_EQ(ids, unindexed(*module, search)) << module->prefix << " " << describe(search);
            most = std::max(most, ids.size());
        }
    // Guards the test itself: if the generated poems changed and the matches became few, the
    // comparisons would still pass without reaching the dense case. More than 4000 of the 6000
    // poems must be in at least one list.
    EXPECT_GT(most, 4000u);
}

// Lists of ids cut short or running past any poem give fewer poems or
// unknown ids, never a crash.
TEST_F(PinyinSearchListTest, DamagedPairListsAreReadSafely)
{
    writeDatabases(versolark::content::makeSyntheticCollection(30));
    for (const char* name : {"gushigequ.db", "gushici.db"}) {
        sqlite3* db = nullptr;
        sqlite3_open((fs::path(dir_.path()) / name).c_str(), &db);
        // Every row of one pair table is overwritten, with the kind of damage chosen by the
        // remainder of its code: code 6 gets the first blob, 7 the second and 8 an empty one. A
        // search over several pairs can so meet different kinds together.
        const std::string sql = std::string("UPDATE ") + pinyin_search_index::kPairTables[1].name +
                                " SET poems = CASE code % 3 WHEN 0 THEN x'ffffffff' WHEN 1 THEN "
                                "x'ffffffffffffffffff7f' ELSE x'' END";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Which poems are found is left open. The bound is the size of the collection, so ids that
    // belong to no poem or come up again must not make the list longer than that.
    for (const char* line : {"q", "qiuye", "qiu ye ming", "jys"})
        for (const PoemModuleDescriptor* module : kModules) EXPECT_LE(listed(*module, {"", "", line}).size(), 30u);
}

// Runs of syllables and initials cut from the poems' own pinyin, whole,
// spaced, with the last syllable begun, or as initials, alone or with a
// Chinese box: the tables give what the rows give.
TEST_F(PinyinSearchListTest, RandomPinyinSearchesThroughTheTablesGiveTheUnindexedList)
{
    const versolark::content::PoemCollection collection = versolark::content::makeSyntheticCollection(600);
    writeDatabases(collection);
    ASSERT_TRUE(tablesAgree());
    // The seed is fixed and the numbers are reduced with a plain remainder. The standard fixes the
    // output of mt19937 but not that of its distributions, so every platform draws the same
    // numbers and a failure can be repeated.
    std::mt19937 random(5);
    const auto pick = [&](std::size_t bound) { return static_cast<std::size_t>(random() % bound); };
    // Styles: whole, spaced, last begun, initials, whole then initials, and
    // Han characters and syllables by turns.
    const auto typed = [&](const std::string& text, const std::string& pinyin) {
        // Styles 0 to 4 need only syllables and take one phrase of the pinyin. Style 5 also needs
        // the character of each syllable and takes them from the aligned lines, with the tones
        // removed.
        const std::size_t style = pick(6);
        std::vector<std::pair<std::string, std::string>> run;
        if (style < 5) {
            const auto phrases = pinyin_search_index::phrases(pinyin);
            for (const std::string& syllable : phrases[pick(phrases.size())]) run.emplace_back("", syllable);
        } else {
            const auto lines = pinyin_alignment::alignLines(text, pinyin);
            const auto& line = lines[pick(lines.size())];
            for (const auto& cell : line) {
                if (cell.syllable.empty()) break;  // up to the first punctuation
                run.emplace_back(cell.character, pinyin_search_index::toneless(cell.syllable));
            }
        }
        // Takes one to four neighbouring syllables and a start that leaves room for them: from a
        // run of 5 with length 3 the start is 0, 1 or 2. The run must not be empty, since pick(0)
        // would divide by zero.
        const std::size_t length = 1 + pick(std::min<std::size_t>(4, run.size()));
        const std::size_t start = pick(run.size() - length + 1);
        std::string typed;
        for (std::size_t i = start; i < start + length; ++i) {
            const std::string& syllable = run[i].second;
            // From jing ye si, style 3 types "jys" and style 4 "jingys", its first syllable whole
            // and the rest as initials.
            const bool initial = style == 3 || (style == 4 && i > start);
            // Style 5 begins with a character and then alternates, so 李白 is typed as "李bai". A run
            // of one gives the character alone, which is a Chinese search.
            if (style == 5)
                typed += (i - start) % 2 ? syllable : run[i].first;
            else
                typed += initial ? syllable.substr(0, 1) : (style == 1 && i > start ? " " : "") + syllable;
        }
        // Style 2 leaves the last syllable unfinished, "mingyue" becoming "mingyu". A text of one
        // letter is kept, because an empty box would not search at all.
        if (style == 2 && typed.size() > 1) typed.pop_back();
        return typed;
    };
    // A begun syllable that is whole by itself ("xian" of "xiang") stays
    // whole, and finds other poems or none; most searches find their poem.
    int found = 0;
    for (int i = 0; i < 40; ++i) {
        const auto& poem = collection.poems[pick(collection.poems.size())];
        PoemSearch search;
        // A number from 1 to 7 read as three bits, so at least one box is filled: 5 fills the
        // author and the line.
        const std::size_t boxes = 1 + pick(7);
        // Relies on the generated authors having ids 1, 2, 3 and so on in the order of the vector.
        const auto& author = collection.authors[static_cast<std::size_t>(poem.authorId - 1)];
        if (boxes & 1) search.author = typed(author.name, author.namePinyin);
        // One time in three the title box gets the first Chinese character instead of pinyin.
        // Three bytes are one common Han character in UTF-8, so the cut does not split it.
        if (boxes & 2) search.title = pick(3) ? typed(poem.title, poem.titlePinyin) : poem.title.substr(0, 3);
        if (boxes & 4) search.line = typed(poem.content, poem.contentPinyin);
        for (const PoemModuleDescriptor* module : kModules) {
            const std::vector<long long> expected = unindexed(*module, search);
            EXPECT_EQ(listed(*module, search), expected) << module->prefix << " " << describe(search);
            if (module == &kRecitedPoemModule) found += !expected.empty();
        }
    }
    // Keeps the comparison from passing on empty lists: more than 25 of the 40 searches must find
    // a poem in the recited module.
    EXPECT_GT(found, 25);
}

}  // namespace
