/*
 * Plays through the poem list screens of two modules, Game637 and Game638, with taps, typing and
 * drags, then checks the cards, the count, the stored settings and the logged events. A test that
 * needs poems writes the module's database before it starts the screen that reads it. Input is
 * followed by settle() where the next screen has to be in place first. Search texts and the chosen
 * position travel from one screen to the next through the settings store, so several tests start
 * the same screen twice: once to store, once to see what is read back.
 */
#include "data/ResourcesDbSqliteManager.h"
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "menu/GateSence.h"
#include "poems/PoemModules.h"
#include "poems/PoemQueries.h"
#include "poems/PoemSettings.h"
#include "tests/poems/PoemScreenFixture.h"
#include "tools/content/ContentDatabase.h"

#include <sqlite3.h>

#include <cmath>
#include <functional>

namespace {

using Titles = std::vector<std::string>;

// The apostrophe in O'Neil, like those in the title and line of poem 5, lets the search cases
// prove that quotes are matched as plain text.
const std::vector<FixtureAuthor> kAuthors = {{1, "李白", ""}, {2, "杜甫", ""}, {3, "O'Neil", ""}};
// Ids differ from the recording order; one poem has no recording.
const std::vector<FixturePoem> kPoems = {
    {3, "静夜思", 1, "b_jingyesi", "床前明月光#疑是地上霜"},
    {1, "春望", 2, "a_chunwang", "国破山河在#城春草木深"},
    {2, "望庐山瀑布", 1, "", "日照香炉生紫烟#遥看瀑布挂前川"},
    {5, "Tom's song", 3, "c_tom", "it's a line"},
    {4, "月下独酌", 1, "d_duzhuo", "举杯邀明月"},
};

// Tap positions of the three search boxes and the search button; they lie in one row and so share
// kBarY.
constexpr float kAuthorBoxX = 21, kTitleBoxX = 46, kLineBoxX = 71, kBarY = 73, kSearchX = 87;

// Poems 1 .. `count` by one poet, titled p1, p2, ..., each with `contentOf(id)`.
versolark::content::PoemCollection numberedCollection(int count, const std::function<std::string(int)>& contentOf)
{
    versolark::content::PoemCollection collection;
    collection.authors.push_back({1, "poet", "", "", ""});
    // Ids run from 1 without gaps, so a test can work out from `contentOf` how many poems a search
    // must find.
    for (int id = 1; id <= count; ++id) {
        versolark::content::Poem poem;
        poem.id = id;
        poem.authorId = 1;
        poem.title = "p" + std::to_string(id);
        poem.content = contentOf(id);
        collection.poems.push_back(poem);
    }
    return collection;
}

// Adds the steps of a list screen to the shared fixture: filling the search boxes, pressing
// search, and reading the list, its count and its message.
class PoemGateTest : public PoemScreenTest {
protected:
    void typeInto(float boxX, const std::string& text)
    {
        // An empty text leaves its box untouched rather than clearing it, so a text already
        // remembered there would still take part in the search.
        if (text.empty()) return;
        app.tap(boxX, kBarY);
        app.type(text);
    }
    // Fills the boxes, presses search and waits. The search opens a new list screen, so node
    // pointers taken before this call must not be used after it.
    void search(const PoemSearch& texts)
    {
        typeInto(kAuthorBoxX, texts.author);
        typeInto(kTitleBoxX, texts.title);
        typeInto(kLineBoxX, texts.line);
        app.tap(kSearchX, kBarY);
        settle();
    }
    // Looked up again on every call, because a search or a restart replaces the screen and its
    // list.
    lark::ui::ListView* list() { return app.find<lark::ui::ListView>(); }
    // Window x of the centre of card `index`.
    float cardCentreX(int index)
    {
        lark::Node* card = list()->getItem(index);
        const lark::Size size = card->getContentSize();
        return card->convertToWorldSpace({size.width / 2, size.height / 2}).x;
    }
    std::string count() { return countLabel()->getString(); }
    // The "nothing found" label in the middle of the list, or nullptr.
    lark::Label* nothingFound()
    {
        // The text is compared as well as the place, so a card's label or another message at this
        // spot does not count as "nothing found".
        lark::Label* label = labelAt(50, 30);
        return label && label->getString() == "没有找到" ? label : nullptr;
    }
};

}  // namespace

// The song module lists only poems with a recording, ordered by recording name (a_chunwang,
// b_jingyesi, c_tom, d_duzhuo), which leaves out poem 2. The recited module lists all five by id.
TEST_F(PoemGateTest, EmptyBoxesListEachModuleInItsOwnWay)
{
    writeDb(kPoemSongModule, kAuthors, kPoems);
    writeDb(kRecitedPoemModule, kAuthors, kPoems);
    start(&Game637GateSence::createScene);
    EXPECT_EQ(screenName(), "Game637GateSence");
    EXPECT_EQ(cardTitles(), (Titles{"春望", "静夜思", "Tom's song", "月下独酌"}));
    EXPECT_EQ(count(), "共 4 首");

    start(&Game638GateSence::createScene);
    EXPECT_EQ(screenName(), "Game638GateSence");
    EXPECT_EQ(cardTitles(), (Titles{"春望", "望庐山瀑布", "静夜思", "月下独酌", "Tom's song"}));
    EXPECT_EQ(count(), "共 5 首");
}

// No database is written here: the screen must still open, with a count of 0 and the message in
// the list.
TEST_F(PoemGateTest, MissingDatabaseShowsAnEmptyList)
{
    start(&Game637GateSence::createScene);
    EXPECT_TRUE(cardTitles().empty());
    EXPECT_EQ(count(), "共 0 首");
    EXPECT_NE(nothingFound(), nullptr);
}

TEST_F(PoemGateTest, ASearchWithoutResultSaysSoInTheListAndAListWithPoemsDoesNot)
{
    writeDb(kRecitedPoemModule, kAuthors, kPoems);
    start(&Game638GateSence::createScene);
    EXPECT_EQ(nothingFound(), nullptr);
    // Each text alone would find something, but 春望 is by 杜甫, so the two conditions together leave
    // no poem.
    search({"李白", "春", ""});
    EXPECT_TRUE(cardTitles().empty());
    lark::Label* label = nothingFound();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
}

// A list whose query runs into the time limit (its poems behind a view that
// never ends): the screen says the search was too slow instead of showing a
// count of what was found by then, and the log tells it incomplete.
TEST_F(PoemGateTest, AListCutShortByTheTimeLimitIsNeverShownAsComplete)
{
    writeDb(kPoemSongModule, kAuthors, kPoems);
    {
        // sqlite3_open creates a file that does not exist, so a wrong name here would show up only
        // when the alter table below fails.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((app.dataDir() + "gushigequ.db").c_str(), &db), SQLITE_OK);
        // The rows move to t_rows and the view takes over the name t_shici, so the screen's own
        // query runs unchanged but reads through the view. The count must step through
        // 100,000,000,000 rows before it can be compared with 0, which keeps the query busy past
        // its time limit.
        ASSERT_EQ(sqlite3_exec(db,
                               "alter table t_shici rename to t_rows;"
                               "create view t_shici as select * from t_rows where (with recursive n(x) as "
                               "(select 1 union all select x + 1 from n limit 100000000000) "
                               "select count(*) from n) > 0;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    start(&Game637GateSence::createScene);
    EXPECT_EQ(app.eventValues("list", "complete"), std::vector<std::string>{"false"});
    // A missing node, or one that is no label, gives "(missing)", so the comparison fails with a
    // readable text instead of a null access.
    const auto text = [this](const char* name) {
        const auto* label = dynamic_cast<lark::Label*>(app.findByName(name));
        return label ? label->getString() : std::string("(missing)");
    };
    EXPECT_EQ(text("list.count"), "仅显示部分结果");
    EXPECT_EQ(text("list.empty"), "搜索太慢，请换个词");
    // The list does show a message, but the one for a slow search: "nothing found" would claim a
    // complete result.
    EXPECT_EQ(nothingFound(), nullptr);
}

// Seven Chinese characters fit; eight become six and an ellipsis. With two Latin letters taken as
// wide as one Chinese character, the third title is eight wide and is cut to ab, five characters
// and the ellipsis, again seven wide.
TEST_F(PoemGateTest, CardTitlesAreCutAtWholeCharactersWithAnEllipsis)
{
    writeDb(kRecitedPoemModule, kAuthors,
            {{1, "一二三四五六七", 1, ""}, {2, "一二三四五六七八", 1, ""}, {3, "ab一二三四五六七", 1, ""}});
    start(&Game638GateSence::createScene);
    EXPECT_EQ(cardTitles(), (Titles{"一二三四五六七", "一二三四五六…", "ab一二三四五…"}));
}

TEST_F(PoemGateTest, AVariantsCardIsMarkedBesideItsTitle)
{
    // Same title and poet as poem 1 with one character of the text changed, so only the mark tells
    // the two cards apart.
    FixturePoem variant{2, "静夜思", 1, "", "床前看月光#疑是地上霜"};
    variant.variant = true;
    writeDb(kRecitedPoemModule, kAuthors, {{1, "静夜思", 1, "", "床前明月光#疑是地上霜"}, variant, {3, "春望", 2, ""}});
    start(&Game638GateSence::createScene);
    EXPECT_EQ(cardTitles(), (Titles{"静夜思", "静夜思", "春望"})) << "the title stays as it is";
    std::vector<bool> marked;
    for (int i = 0; i < list()->getItemCount(); ++i) {
        // Cards exist only around the visible part of the list, so each position is brought to the
        // middle before its card is read.
        list()->jumpToItem(i, {0.5f, 0.5f}, {0.5f, 0.5f});
        for (lark::Node* child : list()->getItem(i)->getChildren())
            if (child->getName() == "card.variant") {
                // One entry is added per mark found, so three entries also prove that every card
                // has the label and that plain poems merely hide it.
                marked.push_back(child->isVisible());
                EXPECT_EQ(static_cast<lark::Label*>(child)->getString(), "异文");
            }
    }
    EXPECT_EQ(marked, (std::vector<bool>{false, true, false}));
}

// One search and the titles it must list, in list order. An empty text means that its box is not
// typed into.
struct SearchCase {
    PoemSearch search;
    Titles expected;
};

class PoemSearchTest : public PoemGateTest, public testing::WithParamInterface<SearchCase> {};

// Pressing search builds the list screen a second time, hence two entries in screensCreated(). The
// new screen gets its texts from the settings, and so does the one started at the end.
TEST_P(PoemSearchTest, TypedTextsNarrowTheListAndAreRemembered)
{
    writeDb(kPoemSongModule, kAuthors, kPoems);
    start(&Game637GateSence::createScene);
    search(GetParam().search);
    EXPECT_EQ(screensCreated(), (Titles{"Game637GateSence", "Game637GateSence"}));
    EXPECT_EQ(cardTitles(), GetParam().expected);
    EXPECT_EQ(count(), "共 " + std::to_string(GetParam().expected.size()) + " 首");
    // The default "?" tells a key that was never written from a stored empty text, so boxes left
    // empty must be stored too.
    EXPECT_EQ(settings().getStringForKey("game637_userInput_author", "?"), GetParam().search.author);
    EXPECT_EQ(settings().getStringForKey("game637_userInput_shiming", "?"), GetParam().search.title);
    EXPECT_EQ(settings().getStringForKey("game637_userInput_shiju", "?"), GetParam().search.line);

    // A new list (as after a restart) shows the remembered texts and list.
    start(&Game637GateSence::createScene);
    EXPECT_EQ(cardTitles(), GetParam().expected);
}

// Texts match anywhere in a field, and filled boxes must all match. 望 finds 春望 but not 望庐山瀑布,
// which has no recording and is not in this module's list. The last case would hold for every poem
// if its quotes became part of the SQL; as plain text it finds no poet.
INSTANTIATE_TEST_SUITE_P(
    Conditions, PoemSearchTest,
    testing::Values(SearchCase{{"李白", "", ""}, {"静夜思", "月下独酌"}}, SearchCase{{"", "望", ""}, {"春望"}},
                    SearchCase{{"", "", "明月"}, {"静夜思", "月下独酌"}}, SearchCase{{"李白", "静", ""}, {"静夜思"}},
                    SearchCase{{"李白", "", "霜"}, {"静夜思"}}, SearchCase{{"杜", "春", "城春"}, {"春望"}},
                    SearchCase{{"李白", "春", ""}, {}}, SearchCase{{"O'Neil", "Tom's", "it's"}, {"Tom's song"}},
                    SearchCase{{"' or ''='", "", ""}, {}}));

// Only the search button stores what was typed. Leaving with the back key drops it, so the next
// list would not be narrowed by a text nobody searched for.
TEST_F(PoemGateTest, TypedTextIsNotUsedUntilSearchIsPressed)
{
    writeDb(kPoemSongModule, kAuthors, kPoems);
    start(&Game637GateSence::createScene);
    typeInto(kAuthorBoxX, "杜甫");
    app.back();
    settle();
    EXPECT_EQ(screenName(), "GateSence");
    EXPECT_EQ(settings().getStringForKey("game637_userInput_author", ""), "");
}

// A damaged settings file may hold megabytes where a search text was: the
// list reads only as much as a box takes, shows it in the box, and lists what
// that text finds.
TEST_F(PoemGateTest, AHugeStoredSearchIsReadAsFarAsTheBoxTakes)
{
    // Exactly as many characters as a box takes; each is three bytes in UTF-8, so a limit counted
    // in bytes would give a shorter text.
    const std::string twenty = "一二三四五六七八九十甲乙丙丁戊己庚辛壬癸";
    std::vector<FixturePoem> poems = kPoems;
    // The line goes on after the twenty characters, so it is found by the shortened text but not
    // by the stored one, which goes on with ◎ instead.
    poems.push_back({6, "长句", 2, "e_long", twenty + "子丑寅卯辰"});
    writeDb(kPoemSongModule, kAuthors, poems);
    start(&Game637GateSence::createScene);
    std::string huge = twenty;
    while (huge.size() < (1u << 20)) huge += "◎";
    settings().setStringForKey("game637_userInput_shiju", huge);
    // One Chinese character and a megabyte of Latin letters: twenty characters of this are 杜 and
    // 19 x, and no poet's name contains them.
    settings().setStringForKey("game637_userInput_author", "杜" + std::string(1u << 20, 'x'));

    start(&Game637GateSence::createScene);
    auto* line = dynamic_cast<lark::ui::EditBox*>(app.findShown("search.line"));
    auto* author = dynamic_cast<lark::ui::EditBox*>(app.findShown("search.author"));
    ASSERT_NE(line, nullptr);
    ASSERT_NE(author, nullptr);
    EXPECT_EQ(line->getText(), twenty);
    EXPECT_EQ(author->getText(), "杜" + std::string(19, 'x'));
    EXPECT_EQ(cardTitles(), Titles{});

    // With the poet's text gone only the line narrows the list, which shows that the shortened
    // line does find its poem.
    settings().setStringForKey("game637_userInput_author", "");
    start(&Game637GateSence::createScene);
    EXPECT_EQ(cardTitles(), Titles{"长句"});
    EXPECT_EQ(count(), "共 1 首");
}

// The stored position counts from 1 while list items count from 0: tapping item 4 opens poem 5 and
// stores 5. On return that card is centred; a new search puts the position back to 1.
TEST_F(PoemGateTest, ChosenCardIsRememberedUntilTheNextSearch)
{
    writeNumberedDb(kPoemSongModule, 12);
    start(&Game637GateSence::createScene);
    app.tapNode(list()->getItem(4));
    settle();
    EXPECT_EQ(screenName(), "Game637GameSence");
    EXPECT_EQ(Game637GameSence::shiCiId, 5);
    EXPECT_EQ(settings().getIntegerForKey("game637_userSelectItemIndex", 0), 5);

    app.back();
    settle();
    ASSERT_EQ(screenName(), "Game637GateSence");
    const float listCentre = app.host().percentPoint(50, 30).x;
    EXPECT_NEAR(cardCentreX(4), listCentre, 1);

    // Pressing search with nothing typed is enough to reset the position and bring the list back
    // to its start.
    app.tap(kSearchX, kBarY);
    settle();
    EXPECT_EQ(settings().getIntegerForKey("game637_userSelectItemIndex", 0), 1);
    EXPECT_EQ(list()->getContentOffset().x, 0);
}

// Both taps arrive before settle(), while the first card's player is still being opened. The
// second must change neither the poem, nor the stored position, nor the number of screens.
TEST_F(PoemGateTest, OnlyTheFirstChosenCardOpensAPlayer)
{
    writeNumberedDb(kRecitedPoemModule, 6);
    start(&Game638GateSence::createScene);
    // Fetched once before the first tap, so both taps go to cards of the same list.
    lark::ui::ListView* cards = list();
    app.tapNode(cards->getItem(1));
    app.tapNode(cards->getItem(2));
    settle();
    EXPECT_EQ(screensCreated(), (Titles{"Game638GateSence", "Game638GameSence"}));
    EXPECT_EQ(Game638GameSence::shiCiId, 2);
    EXPECT_EQ(settings().getIntegerForKey("game638_userSelectItemIndex", 0), 2);
}

TEST_F(PoemGateTest, BackButtonAndBackKeyReturnToTheModuleSelection)
{
    writeNumberedDb(kPoemSongModule, 3);
    start(&Game637GateSence::createScene);
    // A different number is stored beforehand, so the 3 expected below cannot simply be the stored
    // value.
    settings().setIntegerForKey("savedItemNo", 2);
    EXPECT_TRUE(app.tapName("back"));
    settle();
    EXPECT_EQ(screenName(), "GateSence");
    EXPECT_EQ(GateSence::itemNo, 3);  // the recited poems' card, after today's
    EXPECT_EQ(effects().front(), "ef_btn.mp3");

    start(&Game637GateSence::createScene);
    app.back();
    settle();
    EXPECT_EQ(screenName(), "GateSence");
}

// The list must not build a card per poem: with 300 poems fewer than 12 may exist, both at the
// start and after scrolling.
TEST_F(PoemGateTest, LongListHoldsCardsForTheViewOnly)
{
    writeNumberedDb(kRecitedPoemModule, 300);
    start(&Game638GateSence::createScene);
    // The positions that have a card, and how many cards exist.
    const auto shown = [&] {
        // A position without a card gives nullptr, and a card may exist but be hidden; only
        // visible ones count here.
        std::vector<int> positions;
        for (int i = 0; i < list()->getItemCount(); ++i)
            if (list()->getItem(i) && list()->getItem(i)->isVisible()) positions.push_back(i);
        return positions;
    };
    // Counts hidden cards too, so cards kept out of sight also fall under the limit.
    const auto cards = [&] { return list()->getInnerContainer()->getChildren().size(); };
    const std::vector<int> first = shown();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), 0);
    EXPECT_LT(cards(), 12u);

    // A drag to the left scrolls towards later poems; the second that follows lets the list move
    // on before it is read again.
    app.drag(80, 30, 20, 30, 0.2);
    app.advance(1);
    const std::vector<int> later = shown();
    ASSERT_FALSE(later.empty());
    EXPECT_GT(later.front(), first.front());
    EXPECT_GT(later.back(), first.back());
    EXPECT_LT(cards(), 12u);
    EXPECT_EQ(count(), "共 300 首");
    EXPECT_EQ(cardTitles().size(), 300u);
}

// Four digits make the count wide. Only the left and right edges are compared, since the text
// grows sideways.
TEST_F(PoemGateTest, LongCountStaysInsideItsBadge)
{
    writeNumberedDb(kRecitedPoemModule, 1207);
    start(&Game638GateSence::createScene);
    ASSERT_EQ(count(), "共 1207 首");
    // The badge: the smallest picture under the count.
    const lark::Rect badge = app.findByName("count.panel")->getBoundingBox();
    const lark::Rect label = countLabel()->getBoundingBox();
    EXPECT_GE(label.minX(), badge.minX());
    EXPECT_LE(label.maxX(), badge.maxX());
}

// Over an importer-built database, a search that most poems match: the
// count, every card in the plain query's order, and the card at a
// remembered position in the middle opening its poem.
TEST_F(PoemGateTest, SearchMatchingMostPoemsShowsThePlainQueryList)
{
    // Ids ending in 3 get the other text, which leaves 135 of 150 poems matching 春. The song
    // module also drops ids divisible by 7, which have no recording, and keeps 116.
    versolark::content::PoemCollection collection =
        numberedCollection(150, [](int id) { return id % 10 == 3 ? "秋月" : "春月"; });
    // Recording names run against the ids; a few poems have none.
    for (versolark::content::Poem& poem : collection.poems)
        poem.fileName = poem.id % 7 == 0 ? "" : "r" + std::to_string(1000 - poem.id);
    // `openedId` is a reference, so it reads the static member after the tap and not its value
    // when the table was built.
    const struct {
        const PoemModuleDescriptor& module;
        lark::Scene* (*createScene)();
        int& openedId;
    } modules[] = {{kPoemSongModule, &Game637GateSence::createScene, Game637GameSence::shiCiId},
                   {kRecitedPoemModule, &Game638GateSence::createScene, Game638GameSence::shiCiId}};
    for (const auto& m : modules) {
        SCOPED_TRACE(std::string(m.module.prefix));
        versolark::content::writeContentDatabase(collection, app.dataDir() + std::string(m.module.dbFile));
        ResourcesDbSqliteManager db(app.dataDir());
        // The plain query serves as the reference for count, order and ids, so the test need not
        // spell out either module's sorting.
        const Rows plain = poem_queries::searchList(db, m.module, {"", "", "春"});
        Titles titles;
        for (const Row& row : plain) titles.push_back(row.at("d_title"));

        start(m.createScene);
        search({"", "", "春"});
        EXPECT_EQ(count(), "共 " + std::to_string(plain.size()) + " 首");
        EXPECT_EQ(cardTitles(), titles);

        // For the recited module 135 / 2 gives position 67, counted from 1, which is item 66 and
        // row 66 counted from 0.
        const int middle = static_cast<int>(plain.size()) / 2;
        settings().setIntegerForKey(m.module.named("_userSelectItemIndex"), middle);
        // The list has to open at the remembered position, or the middle card would not exist to
        // be tapped.
        start(m.createScene);
        app.tapNode(list()->getItem(middle - 1));
        settle();
        EXPECT_EQ(m.openedId, std::stoi(plain[static_cast<std::size_t>(middle - 1)].at("id")));
    }
}

// A search that the indexes answer a stretch at a time (a wildcard between
// characters most poems hold; 20,000 poems): the list opens with its first cards and says
// it shows a part; it grows frame by frame as it is read, and once whole
// tells its count and holds the plain query's poems. A remembered position
// far into it is read as far as that at once, and its card opens its poem.
TEST_F(PoemGateTest, AListReadAStretchAtATimeTellsItsCountOnceWhole)
{
    // Every fifth poem has a single 月 and cannot match, so 16,000 of 20,000 remain.
    const versolark::content::PoemCollection collection =
        numberedCollection(20000, [](int id) { return id % 5 == 0 ? "春月" : "春月下月"; });
    versolark::content::writeContentDatabase(collection, app.dataDir() + "gushici.db");
    // In a LIKE pattern _ stands for exactly one character, so 月_月 matches the 月下月 in 春月下月.
    const PoemSearch search{"", "", "月_月"};
    ResourcesDbSqliteManager db(app.dataDir());
    const Rows plain = poem_queries::searchList(db, kRecitedPoemModule, search);
    ASSERT_EQ(plain.size(), 16000u);
    start(&Game638GateSence::createScene);
    // The search is written straight to the settings, and the next start reads it as a remembered
    // one.
    PoemSettings(kRecitedPoemModule, settings()).setSearch(search);

    start(&Game638GateSence::createScene);
    // Checked without settle(), which would let the list finish. Until it is whole there is no
    // number and no "list" event.
    EXPECT_EQ(count(), "仅显示部分结果");
    EXPECT_TRUE(app.eventValues("list", "complete").empty());
    EXPECT_EQ(nothingFound(), nullptr);
    const int early = list()->getItemCount();
    EXPECT_GE(early, 64);
    EXPECT_LT(early, 16000);
    app.frames(1);
    EXPECT_GT(list()->getItemCount(), early);
    settle();
    EXPECT_EQ(count(), "共 16000 首");
    EXPECT_EQ(app.eventValues("list", "complete"), std::vector<std::string>{"true"});
    EXPECT_EQ(app.eventValues("list", "count"), std::vector<std::string>{"16000"});
    EXPECT_EQ(list()->getItemCount(), 16000);

    // Position 9000 is item 8999. There is again no settle() after the start, so the list must
    // already reach that far when the screen opens.
    PoemSettings(kRecitedPoemModule, settings()).setSelectedIndex(9000);
    start(&Game638GateSence::createScene);
    ASSERT_NE(list()->getItem(8999), nullptr);
    app.tapNode(list()->getItem(8999));
    settle();
    EXPECT_EQ(Game638GameSence::shiCiId, std::stoi(plain[8999].at("id")));
}
