/*
 * Checks that the two poem modules, built from like screens, share neither stored values nor
 * static members. One test walks through search, player and settings of Game637 and compares the
 * keys of Game638 before and after. The other opens screens of both with different poem ids and
 * checks that each class keeps its own.
 */
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/RadioButton.h"
#include "poems/PoemModules.h"
#include "tests/poems/PoemScreenFixture.h"

#include <type_traits>

// Were the two names one type, they would share static members such as shiCiId, and opening a poem
// in one module would change the other.
static_assert(!std::is_same_v<Game637GameSence, Game638GameSence>);
static_assert(!std::is_same_v<Game637GateSence, Game638GateSence>);

namespace {

class PoemModulesTest : public PoemScreenTest {
protected:
    void SetUp() override
    {
        // Different sizes, 4 and 6, so a count tells which module's database was read.
        writeNumberedDb(kPoemSongModule, 4);
        writeNumberedDb(kRecitedPoemModule, 6);
    }
    // Everything one module stores, as texts. The defaults "-" and -1 stand for keys that were
    // never written, so writing one shows up as a difference.
    std::vector<std::string> keys(const char* module)
    {
        std::vector<std::string> values;
        for (const char* key : {"_userInput_author", "_userInput_shiming", "_userInput_shiju"})
            values.push_back(settings().getStringForKey(module + std::string(key), "-"));
        for (const char* key : {"_userSelectItemIndex", "_user_selected_play_type"})
            values.push_back(std::to_string(settings().getIntegerForKey(module + std::string(key), -1)));
        return values;
    }
};

}  // namespace

TEST_F(PoemModulesTest, SearchPositionAndPlayTypeStayInTheirModule)
{
    start(&Game638GateSence::createScene);
    // Taken after Game638 has started, so whatever its own start stores is already included.
    const std::vector<std::string> untouched = keys("game638");

    start(&Game637GateSence::createScene);
    EXPECT_TRUE(app.tapName("search.title"));
    app.type("poem");
    EXPECT_TRUE(app.tapName("search.go"));
    settle();
    EXPECT_TRUE(app.tapName("list.item.1"));
    settle();
    ASSERT_EQ(screenName(), "Game637GameSence");
    EXPECT_TRUE(app.tapName("player.settings"));
    settle();
    app.tapNode(app.findAll<lark::ui::RadioButton>().at(2));
    EXPECT_TRUE(app.tapName("settings.ok"));
    settle();

    EXPECT_EQ(settings().getStringForKey("game637_userInput_shiming", ""), "poem");
    EXPECT_EQ(settings().getIntegerForKey("game637_user_selected_play_type", 0), 2);
    EXPECT_EQ(keys("game638"), untouched);

    start(&Game638GateSence::createScene);
    EXPECT_EQ(cardTitles().size(), 6u);
    EXPECT_EQ(countLabel()->getString(), "共 6 首");
}

TEST_F(PoemModulesTest, EachModuleHasItsOwnStaticArguments)
{
    start([] { return Game637PlaySetSence::createScene(2); });
    start([] { return Game637GameSence::createScene(3); });
    start([] { return Game638GameSence::createScene(5); });
    EXPECT_EQ(Game637GameSence::shiCiId, 3);
    EXPECT_EQ(Game638GameSence::shiCiId, 5);
    // Leaving the settings opened for poem 4 must bring up the Game638 player on 4, while the 2
    // and 3 held by Game637 stay.
    start([] { return Game638PlaySetSence::createScene(4); });
    app.back();
    settle();
    EXPECT_EQ(Game638GameSence::shiCiId, 4);
    EXPECT_EQ(Game637PlaySetSence::id, 2);
    EXPECT_EQ(Game637GameSence::shiCiId, 3);
    EXPECT_EQ(screenName(), "Game638GameSence");
}
