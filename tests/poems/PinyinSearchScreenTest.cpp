// The poem list searched by pinyin through real typing: the count and the
// cards of the Chinese search, and a `list` event with the count each time
// a list shows it.
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "poems/PoemModules.h"
#include "tests/poems/PoemScreenFixture.h"
#include "tools/content/ContentDatabase.h"

namespace {

// Points on the screen in percent, the units app.tap takes; the three boxes and the search button
// stand in one row, so they share kBarY.
constexpr float kAuthorBoxX = 21, kTitleBoxX = 46, kLineBoxX = 71, kBarY = 73, kSearchX = 87;

class PinyinSearchScreenTest : public PoemScreenTest {
protected:
    // Writes three poems by two authors. Both poems of 李白 also hold 明月 in a verse, so the author
    // and the line searches each expect the same two titles, and the poem of 杜甫 is the one that
    // must stay out.
    void writeCollection()
    {
        versolark::content::PoemCollection collection;
        collection.authors = {{1, "李白", "lǐ bái", "唐", ""}, {2, "杜甫", "dù fǔ", "唐", ""}};
        const auto add = [&](int author, const char* title, const char* titlePinyin, const char* text,
                             const char* pinyin) {
            versolark::content::Poem poem;
            // The size is read before the push, so ids count from 1 in the order of the add calls:
            // 静夜思 is 1, 春望 is 2, 月下独酌 is 3.
            poem.id = static_cast<int>(collection.poems.size()) + 1;
            poem.authorId = author;
            poem.title = title;
            poem.titlePinyin = titlePinyin;
            poem.content = text;
            poem.contentPinyin = pinyin;
            collection.poems.push_back(poem);
        };
        add(1, "静夜思", "jìng yè sī", "床前明月光，疑是地上霜。",
            "chuáng qián míng yuè guāng, yí shì dì shàng shuāng.");
        add(2, "春望", "chūn wàng", "国破山河在，城春草木深。", "guó pò shān hé zài, chéng chūn cǎo mù shēn.");
        add(1, "月下独酌", "yuè xià dú zhuó", "举杯邀明月，对影成三人。",
            "jǔ bēi yāo míng yuè, duì yǐng chéng sān rén.");
        versolark::content::writeContentDatabase(collection, app.dataDir() + std::string(kRecitedPoemModule.dbFile));
    }
    // A fresh list (the boxes start empty) searched for `text` in one box.
    void search(float boxX, const std::string& text)
    {
        // The saved box texts are cleared between two starts, so the second scene is built from
        // empty settings. Otherwise a text left by the previous case would join the new search and
        // narrow its list.
        start(&Game638GateSence::createScene);
        for (const char* box : {"_userInput_author", "_userInput_shiming", "_userInput_shiju"})
            settings().setStringForKey(kRecitedPoemModule.named(box), "");
        start(&Game638GateSence::createScene);
        app.tap(boxX, kBarY);
        app.type(text);
        app.tap(kSearchX, kBarY);
        settle();
    }
    std::string count() { return countLabel()->getString(); }
};

}  // namespace

TEST_F(PinyinSearchScreenTest, TypedPinyinListsWhatTheChineseTextLists)
{
    writeCollection();
    const struct {
        float box;
        const char* pinyin;
        const char* chinese;
        std::vector<std::string> titles;
    } cases[] = {
        {kAuthorBoxX, "libai", "李白", {"静夜思", "月下独酌"}}, {kAuthorBoxX, "li bai", "李白", {"静夜思", "月下独酌"}},
        {kAuthorBoxX, "lb", "李白", {"静夜思", "月下独酌"}},    {kTitleBoxX, "jys", "静夜思", {"静夜思"}},
        {kLineBoxX, "mingyue", "明月", {"静夜思", "月下独酌"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pinyin);
        search(c.box, c.chinese);
        // Kept as a string because the next search builds a new scene with a new label. Comparing
        // the two texts leaves the wording of the count free to change.
        const std::string chineseCount = count();
        EXPECT_EQ(cardTitles(), c.titles);
        search(c.box, c.pinyin);
        EXPECT_EQ(count(), chineseCount);
        EXPECT_EQ(cardTitles(), c.titles);
        // The list shown on opening, then the one the search shows.
        const std::vector<std::string> counts = app.eventValues("list", "count");
        ASSERT_GE(counts.size(), 2u);
        EXPECT_EQ(counts.back(), std::to_string(c.titles.size()));
    }
}
