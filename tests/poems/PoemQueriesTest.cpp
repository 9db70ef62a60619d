/*
 * Runs the poem list search and the single-poem read against small databases written anew for each
 * test, and compares titles, rows and field lengths with what was stored. SetUp fills both files
 * with the same authors and poems, so a difference between the two modules' lists comes from the
 * module descriptor passed in. Most list tests go through titles(), which reduces the rows to
 * their titles in the order the query gave them. The other tests look at whole rows or at a loaded
 * record.
 */
#include "data/ResourcesDbSqliteManager.h"
#include "engine/testing/TempDir.h"
#include "engine/ui/Utf8.h"
#include "poems/PoemQueries.h"
#include "tests/poems/PoemFixtureDb.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Six poems in both databases; 637 lists only those with a recording.
class PoemQueriesTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<FixtureAuthor> authors = {{1, "李白", "唐代诗人"}, {2, "杜甫", "诗圣"}, {3, "O'Neil", ""}};
        // The ids are out of sequence and the file names sort differently from them, so an order
        // by id, by file name or by insertion each gives another list. Poem 2 has no recording,
        // and poem 4 names author 0, for whom there is no row.
        const std::vector<FixturePoem> poems = {
            {3, "静夜思", 1, "b_jingyesi", "床前明月光#疑是地上霜", "译文三", "注释三", "赏析三"},
            {1, "春望", 2, "a_chunwang", "国破山河在#城春草木深", "", "", ""},
            {2, "望庐山瀑布", 1, "", "日照香炉生紫烟#遥看瀑布挂前川", "", "", ""},
            {5, "Tom's song", 3, "c_tom", "it's a line", "", "", ""},
            {4, "无名", 0, "d_wuming", "月落乌啼霜满天", "", "", ""},
            {6, "月下独酌", 1, "e_duzhuo", "举杯邀明月", "", "", ""},
        };
        writePoemDb(dir_.file("gushigequ.db").string(), authors, poems);
        writePoemDb(dir_.file("gushici.db").string(), authors, poems);
    }

    std::vector<std::string> titles(const PoemModuleDescriptor& module, const PoemSearch& search)
    {
        std::vector<std::string> result;
        for (const Row& row : poem_queries::searchList(db_, module, search)) result.push_back(row.at("d_title"));
        return result;
    }

    // A folder of this process's own: a fixed name under the shared temporary
    // folder would let another run of the same test rewrite the databases
    // while this one reads them.
    lark::testing::TempDir dir_;
    // Declared after dir_ because its initializer reads dir_.path(), and members are built in the
    // order of their declaration.
    ResourcesDbSqliteManager db_{dir_.path()};
};

using Titles = std::vector<std::string>;

}  // namespace

TEST_F(PoemQueriesTest, EmptySearchListsEachModuleInItsOwnOrder)
{
    // The songs come in file name order, a_chunwang to e_duzhuo, without poem 2. The recited poems
    // come by id, 1 to 6, so "无名" (4) precedes "Tom's song" (5) there and follows it here.
    EXPECT_EQ(titles(kPoemSongModule, {}), (Titles{"春望", "静夜思", "Tom's song", "无名", "月下独酌"}));
    EXPECT_EQ(titles(kRecitedPoemModule, {}),
              (Titles{"春望", "望庐山瀑布", "静夜思", "无名", "Tom's song", "月下独酌"}));
}

TEST_F(PoemQueriesTest, EachNonEmptyTextNarrowsTheList)
{
    // Boxes match parts of a text and combine with "and": "李", "夜" and "霜" together leave poem 3.
    // With "李白" and "瀑布" the songs are empty because the one match, poem 2, has no recording.
    const struct {
        PoemSearch search;
        Titles songs, recited;
    } cases[] = {
        {{"李白", "", ""}, {"静夜思", "月下独酌"}, {"望庐山瀑布", "静夜思", "月下独酌"}},
        {{"", "望", ""}, {"春望"}, {"春望", "望庐山瀑布"}},
        {{"", "", "明月"}, {"静夜思", "月下独酌"}, {"静夜思", "月下独酌"}},
        {{"李白", "静", ""}, {"静夜思"}, {"静夜思"}},
        {{"李白", "", "瀑布"}, {}, {"望庐山瀑布"}},
        {{"李", "夜", "霜"}, {"静夜思"}, {"静夜思"}},
        {{"nobody", "", ""}, {}, {}},
        {{" ", "", ""}, {}, {}},  // a space is a text: no author name holds one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(titles(kPoemSongModule, c.search), c.songs) << c.search.author << c.search.title << c.search.line;
        EXPECT_EQ(titles(kRecitedPoemModule, c.search), c.recited) << c.search.author << c.search.title;
    }
}

TEST_F(PoemQueriesTest, QuotesAndSqlInSearchTextsAreMatchedLiterally)
{
    EXPECT_EQ(titles(kPoemSongModule, {"O'Neil", "", ""}), Titles{"Tom's song"});
    EXPECT_EQ(titles(kPoemSongModule, {"", "Tom's", "it's"}), Titles{"Tom's song"});
    EXPECT_EQ(titles(kRecitedPoemModule, {"' or 1=1 --", "", ""}), Titles{});
    EXPECT_EQ(titles(kRecitedPoemModule, {"", "'); drop table t_shici; --", ""}), Titles{});
    // The empty search still finds all six poems, which shows that the drop statement above was
    // taken as text and not run.
    EXPECT_EQ(titles(kRecitedPoemModule, {}).size(), 6u);
}

TEST_F(PoemQueriesTest, ListRowsCarryIdTitleAndAuthorEvenWithoutAuthorRow)
{
    const Rows rows = poem_queries::searchList(db_, kRecitedPoemModule, {"", "无名", ""});
    ASSERT_EQ(rows.size(), 1u);
    // Compares the whole row, so an added column fails here too. The absent author must come out
    // as an empty string under its key, since titles() and callers like it read columns with at().
    EXPECT_EQ(rows[0], (Row{{"id", "4"}, {"d_title", "无名"}, {"d_name", ""}}));
}

TEST_F(PoemQueriesTest, MissingDatabaseGivesNoRows)
{
    // Removes the recited poems' file alone; the last check shows that the songs' database still
    // answers afterwards.
    std::filesystem::remove(dir_.file("gushici.db"));
    EXPECT_TRUE(poem_queries::searchList(db_, kRecitedPoemModule, {}).empty());
    EXPECT_EQ(poem_queries::loadPoem(db_, kRecitedPoemModule, 3).title, "");
    EXPECT_EQ(titles(kPoemSongModule, {}).size(), 5u);
}

TEST_F(PoemQueriesTest, PoemQueryReadsThePoemAndItsAuthor)
{
    const PoemRecord poem = poem_queries::loadPoem(db_, kPoemSongModule, 3);
    EXPECT_EQ(poem.title, "静夜思");
    EXPECT_EQ(poem.author, "李白");
    EXPECT_EQ(poem.fileName, "b_jingyesi");
    EXPECT_EQ(poem.content, "床前明月光#疑是地上霜");
    EXPECT_EQ(poem.translation, "译文三");
    EXPECT_EQ(poem.notes, "注释三");
    EXPECT_EQ(poem.appreciation, "赏析三");
    EXPECT_EQ(poem.biography, "唐代诗人");
    // No author in SetUp gives a pinyin, so this value comes from the fixture code that writes the
    // rows.
    EXPECT_EQ(poem.authorPinyin, "py");

    const PoemRecord orphan = poem_queries::loadPoem(db_, kPoemSongModule, 4);
    EXPECT_EQ(orphan.title, "无名");
    EXPECT_EQ(orphan.author, "");
    EXPECT_EQ(poem_queries::loadPoem(db_, kPoemSongModule, 99).title, "");
}

TEST_F(PoemQueriesTest, EndlessTextsOfADamagedDatabaseAreCutAtWholeCharacters)
{
    std::string endless;
    // Each character takes three bytes in UTF-8, so the text is 600,000 bytes long and a cut at an
    // arbitrary byte could split one.
    for (int i = 0; i < 200000; ++i) endless += "月";
    FixturePoem poem{7, endless, 0, "", endless, endless, endless, endless};
    poem.titlePinyin = poem.contentPinyin = std::string(1000000, 'a');
    writePoemDb(dir_.file("gushici.db").string(), {}, {poem});

    const PoemRecord read = poem_queries::loadPoem(db_, kRecitedPoemModule, 7);
    using lark::ui::utf8::length;
    EXPECT_EQ(length(read.title), 300u);
    EXPECT_EQ(read.title.size(), 900u);  // whole three-byte characters
    for (const std::string* text : {&read.content, &read.translation, &read.notes, &read.appreciation})
        EXPECT_EQ(length(*text), 20000u);
    // The pinyin is plain ASCII, one byte a letter, so size() counts letters. Its limits are four
    // times those of the texts: 4 * 300 and 4 * 20000.
    EXPECT_EQ(read.titlePinyin.size(), 1200u);
    EXPECT_EQ(read.contentPinyin.size(), 80000u);
}
