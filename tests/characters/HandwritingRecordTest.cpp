// The drawing records through real input, for both modules: order, models,
// the recording of a tapped tile, delete and its failures, the drawing in
// its small frame, and drawings held only for the tiles near the view.
#include "characters/DeleteConfirmation.h"
#include "characters/GameSence301.h"
#include "characters/GameSence301Record.h"
#include "characters/GameSence301Write.h"
#include "characters/RecordTile.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/Transition.h"
#include "engine/testing/TempDir.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "pinyin/GameSence404Record.h"
#include "tests/characters/CharacterFixture.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Carries the node's own rectangle, from (0, 0) to its content size, through its transform to the
// window, so that nodes under different parents can be compared.
lark::Rect windowBox(const lark::Node* node)
{
    const lark::Size size = node->getContentSize();
    return node->nodeToWorldTransform().apply(lark::Rect(0, 0, size.width, size.height));
}

// The helpers find what they need by walking the running scene's tree. The pointers they return
// belong to that scene and are good only while it lives.
class HandwritingRecordTest : public CharacterScreenTest {
protected:
    // Starts the record screen as if it was opened from card fromId, then runs three frames before
    // a test looks at the tiles.
    void openRecords(int fromId)
    {
        start([fromId] { return GameSence301Record::createScene(fromId); });
        app.frames(3);
    }
    std::vector<RecordTile*> tiles() { return app.findAll<RecordTile>(); }
    // Takes the first label among the tile's direct children; a tile without one gives an empty
    // string, which also serves in failure messages.
    std::string titleOf(RecordTile* tile)
    {
        for (lark::Node* child : tile->getChildren())
            if (auto* label = dynamic_cast<lark::Label*>(child)) return label->getString();
        return "";
    }
    // The tile's model: the sprite at 65 % of its height that is not a frame.
    std::string modelOf(RecordTile* tile)
    {
        for (lark::Node* child : tile->getChildren()) {
            auto* sprite = dynamic_cast<lark::Sprite*>(child);
            const std::string image = imageOf(sprite);
            // Positions count from the tile's bottom, so in a tile 200 high the model at 130
            // passes the limit of 120. The background frame can sit as high, so it is ruled out by
            // its image.
            if (sprite && sprite->getPosition().y > tile->getContentSize().height * 0.6f &&
                image != "game404write_demobg.png")
                return image;
        }
        return "";
    }
    // Tells the tile's buttons apart by image name: del = true gives the first one with "_del" in
    // it, the bin, and false the first one without. Only direct children are searched; null means
    // there is no such button.
    lark::ui::Button* buttonOf(RecordTile* tile, bool del)
    {
        for (lark::Node* child : tile->getChildren()) {
            auto* button = dynamic_cast<lark::ui::Button*>(child);
            if (button && (button->getNormalImage().find("_del") != std::string::npos) == del) return button;
        }
        return nullptr;
    }
    // The ✓ (yes) or ✗ of the question shown on the tile; null when none is.
    lark::ui::Button* answerOf(RecordTile* tile, bool yes)
    {
        for (lark::Node* child : tile->getChildren())
            if (auto* question = dynamic_cast<DeleteConfirmation*>(child))
                return yes ? question->yesButton() : question->noButton();
        return nullptr;
    }
    // A node's visible flag covers only itself, so each parent up to the root is asked too: a
    // button under a hidden tile is not seen. A null node counts as seen, so check for null first.
    static bool seen(const lark::Node* node)
    {
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    // The bin, then ✓.
    void deleteTile(RecordTile* tile)
    {
        app.tapNode(buttonOf(tile, true));
        // A failed ASSERT leaves only this helper. The calling test goes on, and its own checks
        // then show that nothing was deleted.
        ASSERT_NE(answerOf(tile, true), nullptr);
        app.tapNode(answerOf(tile, true));
    }
};

TEST_F(HandwritingRecordTest, ListsEveryCharacterDrawingNewestFirstWhateverCardOpenedIt)
{
    // Character 5 is drawn twice with 9 in between, so sorting by character instead of by age
    // would give another order.
    insert301(5, "first 5", writeDrawing("image_100_1.png"));
    insert301(9, "nine", writeDrawing("image_100_2.png"));
    insert301(5, "second 5", writeDrawing("image_100_3.png"));
    // Opened from card 9, the list must still show the drawings of character 5.
    openRecords(9);
    const std::vector<RecordTile*> shown = tiles();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(titleOf(shown[0]), "second 5");
    EXPECT_EQ(titleOf(shown[1]), "nine");
    EXPECT_EQ(titleOf(shown[2]), "first 5");
    EXPECT_EQ(modelOf(shown[0]), "game301_5_anim1.png");
    EXPECT_EQ(modelOf(shown[1]), "game301_9_anim1.png");
    // The list runs from left to right, so the newest drawing is the leftmost.
    EXPECT_LT(windowBox(shown[0]).minX(), windowBox(shown[1]).minX());
}

TEST_F(HandwritingRecordTest, NoRecordsShowAnEmptyList)
{
    openRecords(5);
    EXPECT_TRUE(tiles().empty());
    // Shows that the screen itself was built, so the missing tiles do not come from a start that
    // failed.
    EXPECT_NE(spriteWithImage("game301_recordbg.png"), nullptr);
}

TEST_F(HandwritingRecordTest, ATapSpeaksTheTappedCharacterAndBackOpensTheCardItCameFrom)
{
    insert301(9, "nine", writeDrawing("image_100_1.png"));
    // The card and the record differ on purpose: the sound has to follow the tile's character, 9,
    // and the way back the opening card, 5.
    openRecords(5);
    app.tapNode(buttonOf(tiles().at(0), false));
    EXPECT_EQ(musicFiles(), std::vector<std::string>{"game301_9.mp3"});
    EXPECT_EQ(effectCount("ef_btn.mp3"), 0u) << "no button sound for a tap";
    app.tap(93, 90);
    // One frame only, to catch the fade while it is still the running scene; settle() then lets it
    // finish.
    app.frames(1);
    auto* transition = dynamic_cast<lark::Transition*>(app.scene());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->kind(), lark::Transition::Kind::Fade);
    settle();
    EXPECT_EQ(screen(), "GameSence301");
    EXPECT_EQ(GameSence301::id, 5);
    EXPECT_FALSE(GameSence301::isAutoPlay);
}

TEST_F(HandwritingRecordTest, DeleteRemovesRowAndFileAndLeavesAGap)
{
    const std::string newest = writeDrawing("image_100_3.png");
    insert301(1, "old", writeDrawing("image_100_1.png"));
    insert301(2, "middle", writeDrawing("image_100_2.png"));
    insert301(3, "new", newest);
    openRecords(1);
    const std::vector<RecordTile*> shown = tiles();
    // Measured before the delete, since the check below compares it with the place after it.
    const float secondX = windowBox(shown[1]).minX();
    deleteTile(shown[0]);
    // The bin and the ✓ each click.
    EXPECT_EQ(effectCount("ef_btn.mp3"), 2u);
    EXPECT_FALSE(fs::exists(newest));
    // The rows come oldest first, the reverse of the tiles: "old" is at 0 and "middle" at 1.
    const std::vector<RecordRow> left = rows("t_font_game301");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1].title, "middle");
    // The deleted tile is hidden and stays in the tree, so the pointers in shown remain usable and
    // its place stays empty.
    EXPECT_FALSE(shown[0]->isVisible());
    EXPECT_NEAR(windowBox(shown[1]).minX(), secondX, 0.5f) << "the others keep their places";
    // Neither the bin nor the ✓ may reach the tile's other button, which would speak the
    // character.
    EXPECT_TRUE(musicFiles().empty());
}

TEST_F(HandwritingRecordTest, TheBinAsksFirstOnlyTheTickDeletesAndOneTileAsksAtATime)
{
    const std::string older = writeDrawing("image_100_1.png"), newer = writeDrawing("image_100_2.png");
    insert301(1, "older", older);
    insert301(2, "newer", newer);
    openRecords(1);
    // Newest first: shown[0] is "newer" and shown[1] is "older".
    const std::vector<RecordTile*> shown = tiles();
    ASSERT_EQ(shown.size(), 2u);
    app.tapNode(buttonOf(shown[0], true));
    ASSERT_NE(answerOf(shown[0], true), nullptr);
    EXPECT_TRUE(seen(answerOf(shown[0], true)) && seen(answerOf(shown[0], false)));
    EXPECT_EQ(answerOf(shown[0], true)->getNormalImage(), "record_del_yes.png");
    EXPECT_EQ(answerOf(shown[0], false)->getNormalImage(), "record_del_no.png");
    // Asking alone changes nothing in the table.
    EXPECT_EQ(rows("t_font_game301").size(), 2u);

    // ✗: row, file and tile stay, and the question goes.
    app.tapNode(answerOf(shown[0], false));
    EXPECT_EQ(answerOf(shown[0], true), nullptr);
    EXPECT_EQ(rows("t_font_game301").size(), 2u);
    EXPECT_TRUE(fs::exists(newer));
    EXPECT_TRUE(shown[0]->isVisible());

    // A second bin takes the question to its own tile; ✓ there deletes that one only.
    app.tapNode(buttonOf(shown[0], true));
    // The first tile's question is still open here and has not been answered.
    app.tapNode(buttonOf(shown[1], true));
    EXPECT_EQ(answerOf(shown[0], true), nullptr);
    ASSERT_NE(answerOf(shown[1], true), nullptr);
    app.tapNode(answerOf(shown[1], true));
    const std::vector<RecordRow> left = rows("t_font_game301");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].title, "newer");
    EXPECT_FALSE(fs::exists(older));
    EXPECT_TRUE(fs::exists(newer));
    EXPECT_TRUE(shown[0]->isVisible());
    EXPECT_FALSE(shown[1]->isVisible());
}

TEST_F(HandwritingRecordTest, ARecordThatCannotBeDeletedKeepsRowFileAndTile)
{
    const std::string drawing = writeDrawing("image_100_1.png");
    insert301(4, "four", drawing);
    openRecords(4);
    // Broken only after the tiles are built, so that there is a bin to tap and the delete itself
    // fails.
    breakDb();
    deleteTile(tiles().at(0));
    // The row has to go before the file: the other way round, a failed delete would leave a record
    // whose drawing is lost.
    EXPECT_TRUE(fs::exists(drawing));
    EXPECT_TRUE(tiles().at(0)->isVisible());
    repairDb();
    EXPECT_TRUE(tiles().at(0)->isVisible());
}

TEST_F(HandwritingRecordTest, ADatabaseThatDoesNotOpenShowsNoRecords)
{
    insert301(4, "four", writeDrawing("image_100_1.png"));
    // The row is written first, so an empty list can only come from the database that does not
    // open, not from an empty table.
    breakDb();
    openRecords(4);
    EXPECT_TRUE(tiles().empty());
}

TEST_F(HandwritingRecordTest, ADrawingThatIsGoneOrNotOursShowsNoDrawingAndIsNeverRemoved)
{
    lark::testing::TempDir elsewhere;
    // A sound PNG under a drawing's name; only its folder sets it apart from the app's own
    // drawings.
    const std::string foreign = elsewhere.path() + "image_100_1.png";
    lark::Image{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)}.savePng(foreign);
    // Right folder and right name, but no such file was written.
    insert301(1, "gone", app.dataDir() + "image_100_9.png");
    insert301(2, "foreign", foreign);
    // The opposite of the foreign one: it lies in the data folder, but its name is not a
    // drawing's.
    insert301(3, "not a drawing name", writeDrawing("notes.png"));
    // A PNG header claiming 100000 x 100000 pixels under a drawing's name.
    const unsigned char huge[] = {0x89, 'P', 'N', 'G',  '\r', '\n', 0x1a, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
                                  'R',  0,   1,   0x86, 0xa0, 0,    1,    0x86, 0xa0, 8, 6, 0,  0,   0};
    // Each side is written as the bytes 0, 1, 0x86, 0xa0, which is 65536 + 34464 = 100000. At four
    // bytes a pixel, a loader that believed the header would ask for 40 GB.
    std::ofstream(app.dataDir() + "image_100_5.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(huge), sizeof huge);
    insert301(4, "huge", app.dataDir() + "image_100_5.png");
    openRecords(1);
    for (RecordTile* tile : tiles()) EXPECT_FALSE(tile->holdsDrawing()) << titleOf(tile);
    // Every record can be deleted, even where its file must be left alone. The list of tiles is
    // taken once, before the first delete.
    for (RecordTile* tile : tiles()) deleteTile(tile);
    EXPECT_TRUE(rows("t_font_game301").empty());
    EXPECT_TRUE(fs::exists(foreign));
    EXPECT_TRUE(fs::exists(app.dataDir() + "notes.png"));
    EXPECT_FALSE(fs::exists(app.dataDir() + "image_100_5.png")) << "ours by name: removed with its record";
}

// The whole road: strokes drawn on the practice screen show in the tile's
// small writing frame, at the matching place.
TEST_F(HandwritingRecordTest, TheDrawingShowsInsideTheSmallFrameWhereItWasDrawn)
{
    withoutStrokeData(7);
    start([] { return GameSence301Write::createScene(7); });
    // The middle of the drag is (75, 40), the window point (600, 192) used below: 8 points to a
    // unit across and 4.8 up.
    app.drag(70, 30, 80, 50, 0.2);  // a stroke through the centre of the writing area
    // The last input of the test: after this tap, time alone has to bring up the record screen
    // with the new drawing.
    app.tap(48.5f, 25);
    app.advance(1.6);
    settle();
    app.frames(3);
    ASSERT_EQ(screen(), "GameSence301Record");
    RecordTile* tile = tiles().at(0);
    ASSERT_TRUE(tile->holdsDrawing());
    // The tile has more than one frame sprite; the image name picks the one that belongs to the
    // user's drawing.
    lark::Sprite* frame = nullptr;
    for (lark::Node* child : tile->getChildren())
        if (auto* sprite = dynamic_cast<lark::Sprite*>(child); imageOf(sprite) == "game301write_userbg.png")
            frame = sprite;
    ASSERT_NE(frame, nullptr);
    // The middle of the stroke, (600, 192) in the practice window, maps to the frame's centre.
    const lark::Vec2 at = tile->drawing()->convertToWorldSpace({600, 192});
    const lark::Rect frameBox = windowBox(frame);
    // One point of play allows for rounding when the drawing is scaled down.
    EXPECT_NEAR(at.x, frameBox.minX() + frameBox.size.width / 2, 1);
    EXPECT_NEAR(at.y, frameBox.minY() + frameBox.size.height / 2, 1);
    const lark::Image shot = app.screenshot();
    const auto pixel = [&](float x, float y) {
        // The screenshot's rows count from the top and window y from the bottom, so y = 0 in a
        // picture 480 high is row 479.
        const int px = static_cast<int>(x), py = shot.height - 1 - static_cast<int>(y);
        return &shot.rgba[static_cast<std::size_t>((py * shot.width + px) * 4)];
    };
    const std::uint8_t* ink = pixel(at.x, at.y);
    // The three colours add up to 765 on white paper and to 0 in pure black.
    EXPECT_LT(ink[0] + ink[1] + ink[2], 100) << "a stroke pixel is dark";
}

TEST_F(HandwritingRecordTest, OnlyTilesInViewHoldTheirDrawings)
{
    // Far more drawings than fit in the view, each with its own file. As the newest comes first,
    // drawing 40 is on tile 1.
    for (int i = 1; i <= 40; ++i)
        insert301(i, "drawing " + std::to_string(i), writeDrawing("image_100_" + std::to_string(i) + ".png"));
    openRecords(1);
    app.frames(10);
    // Gives the places of the tiles that hold a drawing, counted from 1 in list order; these are
    // not the numbers in the titles.
    const auto held = [&] {
        std::vector<int> numbers;
        const std::vector<RecordTile*> all = tiles();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i]->holdsDrawing()) numbers.push_back(static_cast<int>(i) + 1);
        return numbers;
    };
    // Works out the expected places from the boxes on the window alone, without asking the tiles
    // what they loaded.
    const auto inView = [&] {
        const lark::Rect view = windowBox(app.find<lark::ui::ListView>());
        std::vector<int> numbers;
        const std::vector<RecordTile*> all = tiles();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i]->windowBox().intersects(view)) numbers.push_back(static_cast<int>(i) + 1);
        return numbers;
    };
    std::vector<int> first = held();
    // Without this, two empty lists would pass as equal, and front() needs an element.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, inView());
    EXPECT_EQ(first.front(), 1);
    // Items count from 0, so 39 is tile 40, the oldest drawing.
    app.find<lark::ui::ListView>()->jumpToItem(39, {0.5f, 0.5f}, {0.5f, 0.5f});
    app.frames(10);
    std::vector<int> last = held();
    // Equal lists demand both halves: the tiles now in view have loaded, and those that left it
    // have let go.
    EXPECT_EQ(last, inView()) << "the first tiles let their drawings go";
    EXPECT_EQ(last.back(), 40);
}

TEST_F(HandwritingRecordTest, PinyinRecordsShowTheModelByTypeSpeakItAndGoBackToThePinyinCard)
{
    // The first number is the type and the second the number within it: type 1 shows an "ym"
    // picture, 2 "sm" and 3 "zt", so (2, 5) gives game404_sm5.jpg. Type 7 has no picture but is
    // listed all the same.
    insert404(1, 3, "final 3", writeDrawing("image_100_1.png"));
    insert404(3, 2, "syllable 2", writeDrawing("image_100_2.png"));
    insert404(2, 5, "initial 5", writeDrawing("image_100_3.png"));
    insert404(7, 1, "no such type", writeDrawing("image_100_4.png"));
    start([] { return GameSence404Record::createScene(2, 4); });
    app.frames(3);
    const std::vector<RecordTile*> shown = tiles();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(modelOf(shown[0]), "");
    EXPECT_EQ(modelOf(shown[1]), "game404_sm5.jpg");
    EXPECT_EQ(modelOf(shown[2]), "game404_zt2.jpg");
    EXPECT_EQ(modelOf(shown[3]), "game404_ym3.jpg");
    // Four tiles are tapped but three sounds are expected: the one of unknown type stays silent.
    for (RecordTile* tile : shown) app.tapNode(buttonOf(tile, false));
    EXPECT_EQ(musicFiles(), (std::vector<std::string>{"game404_sm5_1.mp3", "game404_zt2_1.mp3", "game404_ym3_1.mp3"}));

    // The last tile is the oldest record, "final 3", whose file is image_100_1.png.
    deleteTile(shown[3]);
    const std::vector<RecordRow> left = rows("t_font_game404");
    ASSERT_EQ(left.size(), 3u);
    for (const RecordRow& row : left) EXPECT_NE(row.title, "final 3");
    EXPECT_FALSE(fs::exists(app.dataDir() + "image_100_1.png"));

    // Leaves by the back key here, where the character test taps the screen.
    app.back();
    settle();
    EXPECT_EQ(screen(), "GameSence404");
}

}  // namespace
