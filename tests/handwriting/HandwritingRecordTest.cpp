// The drawing records through real input, for both modules: order, models,
// the recording of a tapped tile, delete and its failures, the drawing in
// its small frame whatever window it was drawn in, hostile drawing files,
// and tiles (with their drawings) only for the records near the view.
#include "characters/GameSence301.h"
#include "characters/GameSence301Record.h"
#include "characters/GameSence301Write.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/Transition.h"
#include "engine/testing/TempDir.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "handwriting/DeleteConfirmation.h"
#include "handwriting/RecordTile.h"
#include "pinyin/GameSence404Record.h"
#include "tests/characters/CharacterFixture.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

float midX(const lark::Rect& box)
{
    return box.minX() + box.size.width / 2;
}
float midY(const lark::Rect& box)
{
    return box.minY() + box.size.height / 2;
}

lark::Rect windowBox(const lark::Node* node)
{
    const lark::Size size = node->getContentSize();
    return node->nodeToWorldTransform().apply(lark::Rect(0, 0, size.width, size.height));
}

class HandwritingRecordTest : public CharacterScreenTest {
protected:
    void openRecords(int fromId)
    {
        start([fromId] { return GameSence301Record::createScene(fromId); });
        app.frames(3);
    }
    // The tiles bound to a record (gaps included), in the gallery's order.
    std::vector<RecordTile*> tiles()
    {
        std::vector<RecordTile*> bound;
        for (RecordTile* tile : app.findAll<RecordTile>())
            if (tile->isVisible() && tile->recordIndex() >= 0) bound.push_back(tile);
        std::sort(bound.begin(), bound.end(),
                  [](RecordTile* a, RecordTile* b) { return a->recordIndex() < b->recordIndex(); });
        return bound;
    }
    // The title as one line (a long one shows on two).
    std::string titleOf(RecordTile* tile)
    {
        std::string title = tile->title()->getString();
        std::replace(title.begin(), title.end(), '\n', ' ');
        return title;
    }
    // The ✓ (yes) or ✗ of the question shown on the tile; null when none is.
    lark::ui::Button* answerOf(RecordTile* tile, bool yes)
    {
        for (lark::Node* child : tile->overlay()->getChildren())
            if (auto* question = dynamic_cast<DeleteConfirmation*>(child))
                return yes ? question->yesButton() : question->noButton();
        return nullptr;
    }
    // The parent gate the bin asks: its latest sum tapped on its keys.
    void passGate()
    {
        const auto asked = app.eventsOf("gate");
        ASSERT_FALSE(asked.empty());
        for (const char digit : asked.back().get("answer"))
            app.tapNode(app.findByName(std::string("gate.key.") + digit));
    }
    bool gateShown() { return shownInScene(app.findByName("ParentGate")); }
    // The node and every ancestor visible.
    static bool shownInScene(const lark::Node* node)
    {
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    // The bin, the gate, then ✓.
    void deleteTile(RecordTile* tile)
    {
        app.tapNode(buttonOf(tile, true));
        passGate();
        ASSERT_NE(answerOf(tile, true), nullptr);
        app.tapNode(answerOf(tile, true));
    }
    // Whether the window pixel at (x, y), or one beside it, holds the black
    // of a stroke (a thin line in a thumbnail).
    bool inkAt(const lark::Image& shot, float x, float y)
    {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = static_cast<int>(x) + dx, py = shot.height - 1 - static_cast<int>(y) + dy;
                if (px < 0 || py < 0 || px >= shot.width || py >= shot.height) continue;
                const std::uint8_t* p = &shot.rgba[static_cast<std::size_t>((py * shot.width + px) * 4)];
                if (p[0] + p[1] + p[2] < 60) return true;
            }
        }
        return false;
    }
    // The tile's model: the sprite at 65 % of its height that is not a frame.
    std::string modelOf(RecordTile* tile)
    {
        for (lark::Node* child : tile->getChildren()) {
            auto* sprite = dynamic_cast<lark::Sprite*>(child);
            const std::string image = imageOf(sprite);
            if (sprite && sprite->getPosition().y > tile->getContentSize().height * 0.6f &&
                image != "game404write_demobg.png")
                return image;
        }
        return "";
    }
    lark::ui::Button* buttonOf(RecordTile* tile, bool del)
    {
        for (lark::Node* child : tile->getChildren()) {
            auto* button = dynamic_cast<lark::ui::Button*>(child);
            if (button && button->getName().starts_with(del ? "records.delete." : "records.tile.")) return button;
        }
        return nullptr;
    }
};

TEST_F(HandwritingRecordTest, ListsEveryCharacterDrawingNewestFirstWhateverCardOpenedIt)
{
    insert301(5, "first 5", writeDrawing("image_100_1.png"));
    insert301(9, "nine", writeDrawing("image_100_2.png"));
    insert301(5, "second 5", writeDrawing("image_100_3.png"));
    openRecords(9);
    const std::vector<RecordTile*> shown = tiles();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(titleOf(shown[0]), "second 5");
    EXPECT_EQ(titleOf(shown[1]), "nine");
    EXPECT_EQ(titleOf(shown[2]), "first 5");
    EXPECT_EQ(modelOf(shown[0]), "game301_5_anim1.png");
    EXPECT_EQ(modelOf(shown[1]), "game301_9_anim1.png");
    EXPECT_LT(windowBox(shown[0]).minX(), windowBox(shown[1]).minX());
}

// The header draws the stored title's arrow as a dot; the row keeps it.
TEST_F(HandwritingRecordTest, TheTileHeaderShowsTheStoredTitleWithItsArrowAsADot)
{
    const struct {
        std::string stored, shown;
    } cases[] = {{"写字记录-> 2027-1-3 22:48", "写字记录 · 2027-1-3 22:48"},
                 {"拼音记录->2027-1-3 9:5", "拼音记录 · 2027-1-3 9:5"},
                 {"no arrow", "no arrow"}};
    for (const auto& c : cases)
        insert301(5, c.stored, writeDrawing("image_100_" + std::to_string(&c - cases) + ".png"));
    openRecords(5);
    const std::vector<RecordTile*> shown = tiles();
    ASSERT_EQ(shown.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(titleOf(shown[i]), cases[2 - i].shown);
    std::vector<std::string> stored;
    for (const RecordRow& row : rows("t_font_game301")) stored.push_back(row.title);
    EXPECT_EQ(stored, (std::vector<std::string>{cases[0].stored, cases[1].stored, cases[2].stored}));
}

TEST_F(HandwritingRecordTest, NoRecordsShowAnEmptyListWithAHint)
{
    openRecords(5);
    EXPECT_TRUE(tiles().empty());
    EXPECT_EQ(imageOf(dynamic_cast<lark::Sprite*>(app.findByName("background"))), "game301_recordbg.png");
    std::vector<std::string> texts;
    for (lark::Label* label : app.findAll<lark::Label>())
        if (!label->getString().empty() && shownInScene(label)) texts.push_back(label->getString());
    EXPECT_EQ(texts, std::vector<std::string>{"还没有作品，去写一写吧"});
}

TEST_F(HandwritingRecordTest, ATapSpeaksTheTappedCharacterAndBackOpensTheCardItCameFrom)
{
    insert301(9, "nine", writeDrawing("image_100_1.png"));
    openRecords(5);
    app.tapNode(buttonOf(tiles().at(0), false));
    EXPECT_EQ(musicFiles(), std::vector<std::string>{"game301_9.mp3"});
    EXPECT_EQ(effectCount("ef_btn.mp3"), 0u) << "no button sound for a tap";
    EXPECT_TRUE(app.tapName("back"));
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
    const float secondX = windowBox(shown[1]).minX();
    deleteTile(shown[0]);
    // The bin and the ✓ each click.
    EXPECT_EQ(effectCount("ef_btn.mp3"), 2u);
    EXPECT_FALSE(fs::exists(newest));
    const std::vector<RecordRow> left = rows("t_font_game301");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1].title, "middle");
    EXPECT_TRUE(shown[0]->isGap());
    EXPECT_FALSE(shown[0]->tileButton()->isVisible());
    EXPECT_NEAR(windowBox(shown[1]).minX(), secondX, 0.5f) << "the others keep their places";
    EXPECT_TRUE(musicFiles().empty());
}

// Delete goes by the row's own id, all 64 bits of it, and a file leaves
// only with the last row naming it.
TEST_F(HandwritingRecordTest, DeleteTakesTheRowOfItsOwnIdAndAFileOnlyWithItsLastRow)
{
    const std::string big = writeDrawing("image_100_1.png"), shared = writeDrawing("image_100_2.png");
    insert301(1, "shared a", shared);
    insert301(2, "shared b", shared);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    const std::string rows64 = "insert into t_font_game301 values(2147483647, 3, 'low', '" + big +
                               "'); insert into t_font_game301 values(2147483648, 4, 'high', '" + big + "x');";
    ASSERT_EQ(sqlite3_exec(db, rows64.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    openRecords(1);
    const std::vector<RecordTile*> shown = tiles();
    ASSERT_EQ(shown.size(), 4u);
    ASSERT_EQ(titleOf(shown[0]), "high");
    deleteTile(shown[0]);
    std::vector<std::string> left;
    for (const RecordRow& row : rows("t_font_game301")) left.push_back(row.title);
    EXPECT_EQ(left, (std::vector<std::string>{"shared a", "shared b", "low"}));
    EXPECT_TRUE(fs::exists(big)) << "the other record's file";

    deleteTile(shown[2]);
    EXPECT_TRUE(fs::exists(shared)) << "still named by another row";
    EXPECT_TRUE(shown[2]->isGap());
    deleteTile(shown[3]);
    EXPECT_FALSE(fs::exists(shared)) << "gone with the last row naming it";
    EXPECT_EQ(rows("t_font_game301").size(), 1u);
}

TEST_F(HandwritingRecordTest, TheBinAsksFirstOnlyTheTickDeletesAndOneTileAsksAtATime)
{
    const std::string older = writeDrawing("image_100_1.png"), newer = writeDrawing("image_100_2.png");
    insert301(1, "older", older);
    insert301(2, "newer", newer);
    openRecords(1);
    const std::vector<RecordTile*> shown = tiles();
    ASSERT_EQ(shown.size(), 2u);
    app.tapNode(buttonOf(shown[0], true));
    passGate();
    ASSERT_NE(answerOf(shown[0], true), nullptr);
    EXPECT_EQ(answerOf(shown[0], true)->getNormalImage(), "record_del_yes.png");
    EXPECT_EQ(answerOf(shown[0], false)->getNormalImage(), "record_del_no.png");
    EXPECT_EQ(rows("t_font_game301").size(), 2u);

    // ✗: row, file and tile stay, and the question goes.
    app.tapNode(answerOf(shown[0], false));
    EXPECT_EQ(answerOf(shown[0], true), nullptr);
    EXPECT_EQ(rows("t_font_game301").size(), 2u);
    EXPECT_TRUE(fs::exists(newer));
    EXPECT_FALSE(shown[0]->isGap());

    // A second bin takes the question to its own tile; ✓ there deletes that one only.
    app.tapNode(buttonOf(shown[0], true));
    passGate();
    app.tapNode(buttonOf(shown[1], true));
    passGate();
    EXPECT_EQ(answerOf(shown[0], true), nullptr);
    ASSERT_NE(answerOf(shown[1], true), nullptr);
    app.tapNode(answerOf(shown[1], true));
    const std::vector<RecordRow> left = rows("t_font_game301");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].title, "newer");
    EXPECT_FALSE(fs::exists(older));
    EXPECT_TRUE(fs::exists(newer));
    EXPECT_FALSE(shown[0]->isGap());
    EXPECT_TRUE(shown[1]->isGap());
}

TEST_F(HandwritingRecordTest, TheBinAsksTheParentGateThenAsksInWordsAndTheLastDeleteShowsTheHint)
{
    const std::string drawing = writeDrawing("image_100_1.png");
    insert301(3, "three", drawing);
    openRecords(3);
    RecordTile* tile = tiles().at(0);
    // A child's bin: the gate, whose close and back key leave everything, and
    // under which no tile or bin takes a tap.
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close");
        app.tapNode(buttonOf(tile, true));
        ASSERT_TRUE(gateShown());
        EXPECT_EQ(app.eventValues("gate", "action").back(), "delete_drawing");
        app.tapNode(buttonOf(tile, true));
        EXPECT_EQ(answerOf(tile, true), nullptr);
        if (backKey)
            app.back();
        else
            app.tapNode(app.findByName("gate.close"));
        EXPECT_FALSE(gateShown());
        EXPECT_EQ(answerOf(tile, true), nullptr);
        EXPECT_EQ(screen(), "GameSence301Record");
    }
    EXPECT_EQ(rows("t_font_game301").size(), 1u);
    EXPECT_TRUE(fs::exists(drawing));

    app.tapNode(buttonOf(tile, true));
    passGate();
    lark::Node* keep = app.findByName("records.keep");
    ASSERT_NE(app.findByName("records.confirm"), nullptr);
    ASSERT_NE(keep, nullptr);
    std::vector<std::string> words;
    for (lark::Label* label : app.findAll<lark::Label>())
        if (label->getString() == "删除" || label->getString() == "保留") words.push_back(label->getString());
    EXPECT_EQ(words, (std::vector<std::string>{"删除", "保留"}));
    app.tapNode(app.findByName("records.confirm"));
    EXPECT_TRUE(rows("t_font_game301").empty());
    // The last drawing gone: the hint at once, not a row of gaps.
    bool hint = false;
    for (lark::Label* label : app.findAll<lark::Label>())
        hint |= label->getString() == "还没有作品，去写一写吧" && shownInScene(label);
    EXPECT_TRUE(hint);
}

TEST_F(HandwritingRecordTest, ARecordThatCannotBeDeletedKeepsRowFileAndTile)
{
    const std::string drawing = writeDrawing("image_100_1.png");
    insert301(4, "four", drawing);
    openRecords(4);
    breakDb();
    deleteTile(tiles().at(0));
    EXPECT_TRUE(fs::exists(drawing));
    EXPECT_FALSE(tiles().at(0)->isGap());
}

TEST_F(HandwritingRecordTest, ADatabaseThatDoesNotOpenShowsNoRecords)
{
    insert301(4, "four", writeDrawing("image_100_1.png"));
    breakDb();
    openRecords(4);
    EXPECT_TRUE(tiles().empty());
}

TEST_F(HandwritingRecordTest, ADrawingThatIsGoneOrNotOursShowsNoDrawingAndIsNeverRemoved)
{
    lark::testing::TempDir elsewhere;
    const std::string foreign = elsewhere.path() + "image_100_1.png";
    lark::Image{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)}.savePng(foreign);
    insert301(1, "gone", app.dataDir() + "image_100_9.png");
    insert301(2, "foreign", foreign);
    insert301(3, "not a drawing name", writeDrawing("notes.png"));
    // A PNG header claiming 100000 x 100000 pixels under a drawing's name.
    const unsigned char huge[] = {0x89, 'P', 'N', 'G',  '\r', '\n', 0x1a, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
                                  'R',  0,   1,   0x86, 0xa0, 0,    1,    0x86, 0xa0, 8, 6, 0,  0,   0};
    std::ofstream(app.dataDir() + "image_100_5.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(huge), sizeof huge);
    insert301(4, "huge", app.dataDir() + "image_100_5.png");
    openRecords(1);
    for (RecordTile* tile : tiles()) EXPECT_FALSE(tile->holdsDrawing()) << titleOf(tile);
    for (RecordTile* tile : tiles()) deleteTile(tile);
    EXPECT_TRUE(rows("t_font_game301").empty());
    EXPECT_TRUE(fs::exists(foreign));
    EXPECT_TRUE(fs::exists(app.dataDir() + "notes.png"));
    EXPECT_FALSE(fs::exists(app.dataDir() + "image_100_5.png")) << "ours by name: removed with its record";
}

// A data folder moved since its drawings were recorded (a renamed home, a
// restored backup): each record's file is found by its name in the folder
// of the records, shown, and removed with its record.
TEST_F(HandwritingRecordTest, DrawingsOfAMovedDataFolderAreFoundByTheirNames)
{
    const std::string moved = writeDrawing("image_200_1.png");
    insert301(1, "moved", "/home/someone-else/.local/share/versolark/image_200_1.png");
    insert301(2, "here", writeDrawing("image_200_2.png"));
    openRecords(1);
    ASSERT_EQ(tiles().size(), 2u);
    for (RecordTile* tile : tiles()) EXPECT_TRUE(tile->holdsDrawing()) << titleOf(tile);
    for (RecordTile* tile : tiles()) deleteTile(tile);
    EXPECT_TRUE(rows("t_font_game301").empty());
    EXPECT_FALSE(fs::exists(moved));
    EXPECT_FALSE(fs::exists(app.dataDir() + "image_200_2.png"));
}

// The whole road: strokes drawn on the practice screen show in the tile's
// small writing frame, at the matching place.
TEST_F(HandwritingRecordTest, TheDrawingShowsInsideTheSmallFrameWhereItWasDrawn)
{
    withoutStrokeData(7);
    start([] { return GameSence301Write::createScene(7); });
    app.drag(70, 30, 80, 50, 0.2);  // a stroke through the centre of the writing area
    EXPECT_TRUE(app.tapName("practice.save"));
    app.advance(1.6);
    settle();
    app.frames(3);
    ASSERT_EQ(screen(), "GameSence301Record");
    RecordTile* tile = tiles().at(0);
    ASSERT_TRUE(tile->holdsDrawing());
    const lark::Rect frame = windowBox(tile->writingFrame());
    EXPECT_NEAR(windowBox(tile->drawing()).minX(), frame.minX(), 1);
    EXPECT_NEAR(windowBox(tile->drawing()).maxY(), frame.maxY(), 1);
    // The stroke ran from (560, 144) to (640, 240) through the area's centre (600, 192).
    const lark::Image shot = app.screenshot();
    const float cx = midX(frame), cy = midY(frame);
    // 40 points of the practice window are 40 x 0.375 points of the frame.
    const float step = 40 * 0.375f * frame.size.width / (420 * 0.3f);
    EXPECT_TRUE(inkAt(shot, cx, cy)) << "the middle of the stroke at the frame's centre";
    EXPECT_TRUE(inkAt(shot, cx - step * 0.9f, cy - step * 1.08f)) << "towards its start";
    EXPECT_FALSE(inkAt(shot, cx - step, cy + step)) << "off the stroke";
}

// A drawing saved in another window shape sits in the frame all the same:
// here the writing area of a 1280 x 720 window, inked whole, fills it.
TEST_F(HandwritingRecordTest, ADrawingSavedInAnotherWindowSizeFillsItsFrame)
{
    const int width = 1280, height = 720;
    lark::Image drawn{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
    // The window's scale there is min(1280 / 800, 720 / 480) = 1.5 on both axes.
    const float sideX = 420 * 0.8f * 1.5f, sideY = sideX;
    const float left = 0.75f * width - sideX / 2, top = 0.6f * height - sideY / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x >= left && x < left + sideX && y >= top && y < top + sideY)
                drawn.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = 255;
    ASSERT_TRUE(drawn.savePng(app.dataDir() + "image_100_1.png"));
    insert301(3, "wide", app.dataDir() + "image_100_1.png");
    openRecords(3);
    RecordTile* tile = tiles().at(0);
    ASSERT_TRUE(tile->holdsDrawing());
    const lark::Rect frame = windowBox(tile->writingFrame()), drawing = windowBox(tile->drawing());
    EXPECT_NEAR(drawing.minX(), frame.minX(), 1);
    EXPECT_NEAR(drawing.minY(), frame.minY(), 1);
    EXPECT_NEAR(drawing.size.width, frame.size.width, 1);
    EXPECT_NEAR(drawing.size.height, frame.size.height, 1);
    const lark::Image shot = app.screenshot();
    for (const float fx : {0.05f, 0.5f, 0.95f})
        for (const float fy : {0.05f, 0.5f, 0.95f})
            EXPECT_TRUE(inkAt(shot, frame.minX() + frame.size.width * fx, frame.minY() + frame.size.height * fy))
                << fx << ", " << fy;
    EXPECT_FALSE(inkAt(shot, frame.minX() - 4, midY(frame))) << "nothing left of the frame";
    EXPECT_FALSE(inkAt(shot, midX(frame), frame.maxY() + 4)) << "nothing above it";
}

// A whole window of ink, 4096 pixels a side: the tile shows its frame's
// part only, from a thumbnail of the frame's size.
TEST_F(HandwritingRecordTest, AHugeDrawingStaysInsideItsFrameAsASmallThumbnail)
{
    const int side = 4096;
    lark::Image drawn{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4, 0)};
    for (std::size_t at = 3; at < drawn.rgba.size(); at += 4) drawn.rgba[at] = 255;
    ASSERT_TRUE(drawn.savePng(app.dataDir() + "image_100_1.png"));
    drawn = {};
    insert301(3, "huge", app.dataDir() + "image_100_1.png");
    openRecords(3);
    RecordTile* tile = tiles().at(0);
    ASSERT_TRUE(tile->holdsDrawing());
    const lark::Texture* thumbnail = tile->drawing()->getTexture();
    EXPECT_LE(static_cast<std::size_t>(thumbnail->width()) * thumbnail->height() * 4, 300u * 1024);
    const lark::Rect frame = windowBox(tile->writingFrame());
    const lark::Image shot = app.screenshot();
    EXPECT_TRUE(inkAt(shot, midX(frame), midY(frame)));
    EXPECT_FALSE(inkAt(shot, midX(frame), frame.maxY() + 4));
    EXPECT_FALSE(inkAt(shot, 3, 3)) << "not across the screen";
}

// Files a drawing's record may name that must neither stall nor swell the
// screen: each gives a tile without a drawing, at once.
TEST_F(HandwritingRecordTest, HostileDrawingFilesShowNoDrawingAndNeverStall)
{
    lark::testing::TempDir elsewhere;
    const std::string outside = elsewhere.path() + "real.png";
    lark::Image{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)}.savePng(outside);
    fs::create_symlink(outside, app.dataDir() + "image_100_1.png");
    ASSERT_EQ(::mkfifo((app.dataDir() + "image_100_2.png").c_str(), 0600), 0);
    // A PNG padded with a sparse hole to 3 GB.
    const std::string padded = writeDrawing("image_100_3.png");
    fs::resize_file(padded, std::uintmax_t{3} << 30);
    for (int i = 1; i <= 3; ++i)
        insert301(i, "hostile " + std::to_string(i), app.dataDir() + "image_100_" + std::to_string(i) + ".png");
    openRecords(1);
    app.frames(5);
    ASSERT_EQ(tiles().size(), 3u);
    for (RecordTile* tile : tiles()) EXPECT_FALSE(tile->holdsDrawing()) << titleOf(tile);
}

TEST_F(HandwritingRecordTest, TilesExistOnlyForTheRecordsInViewAndHoldTheirDrawings)
{
    sqlite3* db = nullptr;
    insert301(1, "drawing 1", writeDrawing("image_100_1.png"));
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    const std::string fill =
        "begin; with recursive n(i) as (select 2 union all select i + 1 from n where i < 2000) "
        "insert into t_font_game301 select null, i % 98 + 1, 'drawing ' || i, '" +
        writeDrawing("image_100_2.png") + "' from n; commit;";
    ASSERT_EQ(sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    openRecords(1);
    app.frames(10);
    const auto inView = [&] {
        const lark::Rect view = windowBox(app.find<lark::ui::ListView>());
        int count = 0;
        for (RecordTile* tile : tiles()) count += tile->windowBox().intersects(view);
        return count;
    };
    EXPECT_LE(app.findAll<RecordTile>().size(), static_cast<std::size_t>(inView() + 3));
    EXPECT_EQ(titleOf(tiles().front()), "drawing 2000");
    for (RecordTile* tile : tiles()) EXPECT_TRUE(tile->holdsDrawing()) << titleOf(tile);
    app.find<lark::ui::ListView>()->jumpToItem(1999, {0.5f, 0.5f}, {0.5f, 0.5f});
    app.frames(10);
    EXPECT_LE(app.findAll<RecordTile>().size(), static_cast<std::size_t>(inView() + 3));
    EXPECT_EQ(titleOf(tiles().back()), "drawing 1");
    for (RecordTile* tile : tiles()) EXPECT_TRUE(tile->holdsDrawing()) << titleOf(tile);
}

// Tiles sit whole inside the list, clear of the screen's sides.
TEST_F(HandwritingRecordTest, TilesLieWholeInsideTheListAwayFromTheScreenEdge)
{
    for (int i = 1; i <= 3; ++i) insert301(i, "drawing", writeDrawing("image_100_" + std::to_string(i) + ".png"));
    openRecords(1);
    const lark::Rect list = windowBox(app.find<lark::ui::ListView>());
    const lark::Rect first = tiles().at(0)->windowBox();
    EXPECT_GE(first.minY(), list.minY());
    EXPECT_LE(first.maxY(), list.maxY());
    EXPECT_GE(first.minX(), 10) << "inset from the left edge";
}

// A save killed while its PNG was written leaves the writer's temporary,
// which nothing lists: the records screen sweeps such files, only those,
// only regular files in the data folder, and keeps the one of a save of
// this process under way.
TEST_F(HandwritingRecordTest, TemporariesOfKilledSavesAreSweptAndNothingElse)
{
    lark::testing::TempDir elsewhere;
    const std::string target = elsewhere.file("keep.png");
    std::ofstream(target) << "x";
    const std::string dir = app.dataDir();
    enum class Kind { File, Link, Folder };
    const struct {
        const char* name;
        Kind kind;
        bool swept;
    } cases[] = {
        {"image_100_1.png.Ab12Yz", Kind::File, true},
        {"image_1700000000_42.png.000000", Kind::File, true},
        {"image_100_2.png.Ab12", Kind::File, false},
        {"image_100_3.png", Kind::File, false},
        {"photo_100_4.png.Ab12Yz", Kind::File, false},
        {"image_100_5.png.Ab12Y-", Kind::File, false},
        {"image_100_6.png.Link12", Kind::Link, false},
        {"image_100_7.png.Folder", Kind::Folder, false},
        // The save under way.
        {"image_100_8.png.Ours12", Kind::File, false},
    };
    for (const auto& c : cases) {
        const std::string path = dir + c.name;
        if (c.kind == Kind::File) std::ofstream(path) << "half a png";
        if (c.kind == Kind::Link) fs::create_symlink(target, path);
        if (c.kind == Kind::Folder) fs::create_directory(path);
    }
    std::ofstream(dir + "drawing_save.pending") << ::getpid() << " " << dir << "image_100_8.png\n";
    openRecords(1);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(fs::symlink_status(dir + c.name)), !c.swept) << c.name;
    EXPECT_TRUE(fs::exists(target));
    EXPECT_TRUE(fs::exists(dir + "drawing_save.pending")) << "the save under way is not settled";
}

TEST_F(HandwritingRecordTest, PinyinRecordsShowTheModelByTypeSpeakItAndGoBackToThePinyinCard)
{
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
    for (RecordTile* tile : shown) app.tapNode(buttonOf(tile, false));
    EXPECT_EQ(musicFiles(), (std::vector<std::string>{"game404_sm5_1.mp3", "game404_zt2_1.mp3", "game404_ym3_1.mp3"}));

    deleteTile(shown[3]);
    const std::vector<RecordRow> left = rows("t_font_game404");
    ASSERT_EQ(left.size(), 3u);
    for (const RecordRow& row : left) EXPECT_NE(row.title, "final 3");
    EXPECT_FALSE(fs::exists(app.dataDir() + "image_100_1.png"));

    app.back();
    settle();
    EXPECT_EQ(screen(), "GameSence404");
}

}  // namespace
