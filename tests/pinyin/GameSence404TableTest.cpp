/*
 * Opens the table screen once per case and checks what it shows and where touches lead. The screen
 * comes from createScene through the fixture's start, so a loop can run several types in one test.
 * What is drawn is read back by position or node name, and what a tap does is read from the
 * running transition, the logged effects and the static fields of the next screen. Those statics
 * outlive a screen, so a case has to start from values that differ from the expected ones.
 */
#include "engine/core/Sprite.h"
#include "pinyin/Game404GateSence.h"
#include "pinyin/GameSence404.h"
#include "pinyin/GameSence404Table.h"
#include "tests/pinyin/PinyinScreenFixture.h"

namespace {

using Kind = lark::Transition::Kind;

class PinyinTableTest : public PinyinScreenTest {
protected:
    void openTable(int type)
    {
        start([&] { return GameSence404Table::createScene(type); });
    }
    // Cell i of the grid, in window percent.
    static std::pair<float, float> cell(int i) { return {14 + 10.0f * (i % 8), 59 - 20.0f * (i / 8)}; }
};

TEST_F(PinyinTableTest, EachTypeFillsItsCellsInItemOrder)
{
    const struct {
        int type;
        const char* prefix;
        int items;
    } cases[] = {{1, "game404_ym", 24}, {2, "game404_sm", 23}, {3, "game404_zt", 16}};
    for (const auto& c : cases) {
        openTable(c.type);
        EXPECT_EQ(imageOf(spriteAt(50, 50)), "game404_gametable_bg.png");
        EXPECT_EQ(imageOf(spriteAt(93, 90)), "btn_fallback.png");
        // Pictures are fetched by node name because a frame shares its picture's position, and
        // spriteAt returns just the first sprite it finds there.
        const std::vector<lark::Sprite*> pictures = spritesNamedFrom("list.item.");
        // The loops below index both lists up to the item count, so a wrong size must end the test
        // here.
        ASSERT_EQ(pictures.size(), static_cast<std::size_t>(c.items)) << c.type;
        const std::vector<lark::Sprite*> frames = spritesNamedFrom("list.frame.");
        ASSERT_EQ(frames.size(), pictures.size()) << c.type;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(imageOf(frames[i]), "game404_gametable_fontbg.png");
            EXPECT_EQ(frames[i]->getPosition(), pictures[i]->getPosition()) << "the frame around its picture";
        }
        for (int i = 0; i < c.items; ++i) {
            const auto [x, y] = cell(i);
            const std::string name = c.prefix + std::to_string(i + 1) + ".jpg";
            const lark::Vec2 at = app.host().percentPoint(x, y);
            EXPECT_NEAR(pictures[i]->getPosition().x, at.x, 0.01f) << name;
            EXPECT_NEAR(pictures[i]->getPosition().y, at.y, 0.01f) << name;
            EXPECT_EQ(imageOf(pictures[i]), name);
            EXPECT_EQ(pictures[i]->getTag(), i + 1) << name;
            // Scale 0.32 turns the 210 pixel picture into 67.2 design units.
            EXPECT_NEAR(scaleFactorX(pictures[i]), 0.32f, 1e-4) << name;
        }
        // Type 2 leaves only cell 23 at (84, 19) empty; type 3 leaves the third row, cells 16 to
        // 23.
        for (int i = c.items; i < 24; ++i) {
            const auto [x, y] = cell(i);
            EXPECT_EQ(spriteAt(x, y), nullptr) << "cell " << i << " of type " << c.type << " stays empty";
        }
    }
}

TEST_F(PinyinTableTest, ATypeOutsideOneToThreeShowsBackgroundAndBackButtonOnly)
{
    for (const int type : {0, 4, -1}) {
        openTable(type);
        std::vector<std::string> images;
        for (auto* sprite : app.findAll<lark::Sprite>()) images.push_back(imageOf(sprite));
        EXPECT_EQ(images, (std::vector<std::string>{"game404_gametable_bg.png", "btn_fallback.png"})) << type;
    }
}

TEST_F(PinyinTableTest, APictureOpensItsCardWithAutoPlayOn)
{
    const struct {
        int type, item;
    } cases[] = {{1, 1}, {1, 24}, {2, 23}, {3, 9}};
    // Item 24 is cell 23 at (84, 19), the last of the grid; item 9 is cell 8 at (14, 39), where
    // the second row begins.
    for (const auto& c : cases) {
        openTable(c.type);
        const auto [x, y] = cell(c.item - 1);
        app.tap(x, y);
        app.frames(1);
        expectTransition(Kind::SplitCols, "GameSence404");
        EXPECT_EQ(effects(), std::vector<std::string>{"ef_btn.mp3"});
        EXPECT_EQ(GameSence404::typeId, c.type);
        EXPECT_EQ(GameSence404::id, c.item);
        EXPECT_TRUE(GameSence404::isAutoPlay);
    }
}

TEST_F(PinyinTableTest, TouchesOnAFrameMarginOrTheBackgroundDoNothing)
{
    openTable(1);
    // The picture covers 0.32 of the frame's 0.25 × 300: a frame edge lies
    // outside the picture, and the background between rows outside both.
    const float frameEdgeX = 14 + 0.25f * 300 / 800 * 100 / 2 * 0.95f;
    // The first x comes to about 18.45; (19, 49) lies midway between two columns and two rows, and
    // (50, 80) above the first row.
    for (const auto& [x, y] : {std::pair{frameEdgeX, 59.0f}, {19.0f, 49.0f}, {50.0f, 80.0f}}) {
        app.tap(x, y);
        app.advance(0.1);
    }
    // Longer than a 1 s transition, so a card opened by mistake would have replaced the table by
    // now.
    app.advance(1.2);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(screenName(), "GameSence404Table");
}

TEST_F(PinyinTableTest, BackAlwaysFadesDownToTheFirstPageOfTheBrowser)
{
    for (const bool key : {false, true}) {
        start([&] {
            // Page 2 is set so that finding 1 afterwards proves that going back wrote it.
            Game404GateSence::curentPageNo = 2;
            return GameSence404Table::createScene(2);
        });
        if (key)
            app.back();
        else
            EXPECT_TRUE(app.tapName("back"));
        app.frames(1);
        expectTransition(Kind::FadeDownTiles, "Game404GateSence");
        EXPECT_EQ(effects(), std::vector<std::string>{"ef_btn.mp3"});
        EXPECT_EQ(Game404GateSence::curentPageNo, 1);
    }
}

}  // namespace
