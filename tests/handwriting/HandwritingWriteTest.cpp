// Handwriting practice through real input, for both modules: the brush
// (slow strokes, strokes from outside the writing area), clear, the save
// with its file, picture, sequence and record, back while the file is
// written and during the sequence, one save per screen, names that never
// overwrite a drawing, unusable or locked records databases, and a save
// the app was killed in.
#include "app/DateUtils.h"
#include "characters/GameSence301Record.h"
#include "characters/GameSence301Write.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/Transition.h"
#include "engine/testing/TempDir.h"
#include "engine/ui/RenderTarget.h"
#include "pinyin/GameSence404Record.h"
#include "pinyin/GameSence404Write.h"
#include "tests/characters/CharacterFixture.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

constexpr int kClear = 1, kSave = 2;

class HandwritingWriteTest : public CharacterScreenTest {
protected:
    // Free drawing: these tests are about the brush and the save, not the stroke checking.
    void practise(int id)
    {
        withoutStrokeData(id);
        start([id] { return GameSence301Write::createScene(id); });
    }
    // A stroke across the character writing area (centred at 75 %, 40 %).
    void stroke() { app.drag(70, 30, 80, 50, 0.2); }
    // The save button, and the frame that brings the written file back.
    void pressSave()
    {
        EXPECT_TRUE(app.tapName("practice.save"));
        app.frames(1);
    }
    // Runs statements straight on the records database.
    void sql(const std::string& statements)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << statements;
        sqlite3_close(db);
    }
    std::vector<std::string> effects() { return app.eventValues("effect", "file"); }
    std::vector<int> span(int first, int count)
    {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(first + i);
        return out;
    }
};

TEST_F(HandwritingWriteTest, TheBrushPaintsOneDotAPointFromTheCurrentPointBack)
{
    practise(5);
    // From (610, 192) to (600, 192): ten 4-pixel dots at x = 600 .. 609.
    app.drag(76.25f, 40, 75, 40, 0.025);
    const std::vector<int> columns = paintedColumns();
    ASSERT_EQ(columns.size(), 13u) << "10 dots one point apart, 4 pixels wide";
    EXPECT_EQ(columns, span(columns.front(), 13)) << "one unbroken line";
    EXPECT_NEAR(columns.front(), 598, 1) << "the first dot sits at the current point";
    EXPECT_EQ(paintedRows().size(), 4u);
    EXPECT_TRUE(buttonEnabled(kClear));
    EXPECT_TRUE(buttonEnabled(kSave));
}

TEST_F(HandwritingWriteTest, WhatPaintsNothing)
{
    const struct {
        const char* what;
        float x1, y1, x2, y2;
        bool move;
    } cases[] = {
        {"a move of half a point", 75, 40, 75.0625f, 40, true},
        {"a touch down and up without a move", 75, 40, 75, 40, false},
        {"a move whose current point lies outside the area", 75, 40, 97.5f, 40, true},
        {"a move outside the area", 10, 90, 20, 90, true},
    };
    for (const auto& c : cases) {
        practise(5);
        if (c.move)
            app.drag(c.x1, c.y1, c.x2, c.y2, 0.025);
        else
            app.tap(c.x1, c.y1);
        EXPECT_TRUE(paintedColumns().empty()) << c.what;
        EXPECT_FALSE(buttonEnabled(kClear)) << c.what;
        EXPECT_FALSE(buttonEnabled(kSave)) << c.what;
        app.stop();
    }
}

// Moves shorter than a point add up from the last dot painted: a slow
// finger draws a line as a fast one does.
TEST_F(HandwritingWriteTest, ASlowStrokeDrawsItsWholeLength)
{
    practise(5);
    lark::EventDispatcher& events = app.engine().events();
    lark::Vec2 at{560, 192};
    events.touchBegan(0, at);
    for (int move = 0; move < 104; ++move) {  // 0.77 points a move, 80 points in all
        at.x += 0.77f;
        events.touchesMoved({{0, at}});
    }
    events.touchEnded(0, at);
    app.frames(1);
    const std::vector<int> columns = paintedColumns();
    ASSERT_FALSE(columns.empty()) << "a slow stroke leaves ink";
    EXPECT_EQ(columns, span(columns.front(), static_cast<int>(columns.size()))) << "one unbroken line";
    EXPECT_GE(columns.size(), 80u);
    EXPECT_TRUE(buttonEnabled(kSave));
}

// A fast move from the model into the writing area paints only its part
// inside the area, never across the model and the buttons.
TEST_F(HandwritingWriteTest, AMoveInFromOutsidePaintsOnlyInsideTheWritingArea)
{
    practise(5);
    lark::EventDispatcher& events = app.engine().events();
    events.touchBegan(0, {176, 192});  // on the model
    events.touchesMoved({{0, {600, 192}}});
    events.touchEnded(0, {600, 192});
    app.frames(1);
    const lark::Rect area = app.findByName("practice.area")->getBoundingBox();
    const std::vector<int> columns = paintedColumns();
    ASSERT_FALSE(columns.empty());
    EXPECT_GE(columns.front(), static_cast<int>(area.minX()) - 2) << "no dots left of the writing area";
    EXPECT_LE(columns.back(), 602);
}

TEST_F(HandwritingWriteTest, WithTwoFingersOnlyTheFirstTouchOfAMovePaints)
{
    practise(5);
    lark::EventDispatcher& events = app.engine().events();
    events.touchBegan(0, {600, 100});
    events.touchBegan(1, {600, 300});
    events.touchesMoved({{0, {620, 100}}, {1, {620, 300}}});
    app.frames(1);
    events.touchEnded(0, {620, 100});
    events.touchEnded(1, {620, 300});
    const std::vector<int> rows = paintedRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.back(), 110) << "nothing along the second finger";
}

TEST_F(HandwritingWriteTest, ClearEmptiesTheCanvasAndDisablesBothButtons)
{
    practise(5);
    stroke();
    ASSERT_FALSE(paintedColumns().empty());
    EXPECT_TRUE(app.tapName("practice.clear"));
    EXPECT_TRUE(paintedColumns().empty());
    EXPECT_FALSE(buttonEnabled(kClear));
    EXPECT_FALSE(buttonEnabled(kSave));
    EXPECT_EQ(effectCount("ef_btn.mp3"), 1u);
}

TEST_F(HandwritingWriteTest, ClearAndSaveBeforeAnyInkLookDisabledAndBuzz)
{
    practise(5);
    for (const auto& [x, y] : {std::pair{48.5f, 55.f}, {48.5f, 25.f}}) {
        const std::size_t buzzes = effectCount("ef_wrong.mp3");
        app.tap(x, y);
        app.frames(1);
        EXPECT_EQ(effectCount("ef_wrong.mp3"), buzzes + 1) << y;
    }
    EXPECT_EQ(effectCount("ef_btn.mp3"), 0u);
    EXPECT_TRUE(rows("t_font_game301").empty());
    // With ink they are buttons again, and nothing buzzes.
    stroke();
    EXPECT_TRUE(app.tapName("practice.clear"));
    EXPECT_EQ(effectCount("ef_btn.mp3"), 1u);
    EXPECT_EQ(effectCount("ef_wrong.mp3"), 2u);
}

TEST_F(HandwritingWriteTest, SaveWritesTheDrawingJumpsAwayRecordsItAndOpensTheRecords)
{
    practise(12);
    stroke();
    const long before = std::time(nullptr);
    pressSave();
    const long after = std::time(nullptr);

    EXPECT_EQ(effects(), (std::vector<std::string>{"ef_btn.mp3", "ef_right.mp3"}));
    ASSERT_EQ(writtenFiles().size(), 1u);
    const std::string path = writtenFiles().front();
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(app.dataDir()).parent_path()) << "in the writable folder";
    const std::string name = fs::path(path).filename().string();
    long seconds = 0;
    int part = 0;
    ASSERT_EQ(std::sscanf(name.c_str(), "image_%ld_%d.png", &seconds, &part), 2) << name;
    EXPECT_EQ(name, "image_" + std::to_string(seconds) + "_" + std::to_string(part) + ".png");
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
    EXPECT_GE(part, 1);
    EXPECT_LE(part, 100);
    const auto saved = lark::Image::decodeFile(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 800);
    EXPECT_EQ(saved->height, 480);

    // The strokes stand as the picture over the whole window, anchored at the writing area.
    EXPECT_FALSE(buttonEnabled(kSave));
    EXPECT_FALSE(buttonEnabled(kClear));
    lark::ui::RenderTarget* picture = canvas();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), lark::Size(800, 480));
    EXPECT_EQ(picture->getAnchorPoint(), lark::Vec2(0.75f, 0.4f));
    EXPECT_EQ(picture->getPosition().x, 600);
    EXPECT_GT(picture->getPosition().y, 192) << "one frame into its jump from the writing area";
    EXPECT_LT(picture->getPosition().y, 192 + 10);
    EXPECT_FALSE(paintedColumns().empty());
    app.advance(0.25);
    EXPECT_GT(picture->getPosition().y, 192 + 20) << "at the top of its first jump";
    EXPECT_EQ(rows("t_font_game301").size(), 1u) << "recorded with the file, before the sequence";
    app.advance(0.75);
    EXPECT_EQ(screen(), "GameSence301Write");
    app.advance(0.6);
    // The practice screen fades out to the records with the finish animation on it.
    auto* transition = dynamic_cast<lark::Transition*>(app.scene());
    ASSERT_NE(transition, nullptr);
    bool finishing = false;
    for (lark::Node* node : transition->outgoing()->getChildren().front()->getChildren())
        finishing |= node->getName() == "practice.finish";
    EXPECT_TRUE(finishing) << "the finish animation";

    const std::vector<RecordRow> recorded = rows("t_font_game301");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].index, 12);
    EXPECT_EQ(recorded[0].path, path);
    const std::string title = text("write_record") + "->" + " ";
    EXPECT_TRUE(recorded[0].title == title + DateUtils::getTimeStringByMills(static_cast<double>(seconds)) ||
                recorded[0].title == title + DateUtils::getTimeStringByMills(static_cast<double>(std::time(nullptr))))
        << recorded[0].title;
    settle();
    EXPECT_EQ(screen(), "GameSence301Record");
    EXPECT_EQ(GameSence301Record::fromId, 12);
}

// Back at any moment after the save press, as early as the press's own
// frame: the drawing is listed all the same, file and row.
TEST_F(HandwritingWriteTest, BackAfterTheSavePressKeepsTheDrawingWithItsRecord)
{
    for (const double wait : {0.0, 0.5, 1.2}) {
        practise(12);
        stroke();
        EXPECT_TRUE(app.tapName("practice.save"));
        if (wait > 0) app.advance(wait);
        app.back();
        app.frames(1);
        auto* transition = dynamic_cast<lark::Transition*>(app.scene());
        ASSERT_NE(transition, nullptr);
        EXPECT_EQ(transition->kind(), lark::Transition::Kind::FadeDownTiles);
        app.advance(3);
        EXPECT_EQ(screen(), "GameSence301") << wait;
        ASSERT_EQ(writtenFiles().size(), 1u) << wait;
        EXPECT_TRUE(fs::exists(writtenFiles().front())) << wait;
        const std::vector<RecordRow> recorded = rows("t_font_game301");
        ASSERT_EQ(recorded.size(), 1u) << wait;
        EXPECT_EQ(recorded[0].path, writtenFiles().front());
        app.stop();
        fs::remove(dbPath());
        fs::remove(recorded[0].path);
    }
}

TEST_F(HandwritingWriteTest, AScreenSavesOnceEvenWhenPaintedDuringTheSequence)
{
    practise(12);
    stroke();
    pressSave();
    const std::vector<int> saved = paintedColumns();
    app.drag(60, 10, 90, 70, 0.2);
    EXPECT_FALSE(buttonEnabled(kSave));
    EXPECT_EQ(paintedColumns(), saved) << "no painting after the save press";
    pressSave();
    app.advance(2);
    EXPECT_EQ(writtenFiles().size(), 1u);
    EXPECT_EQ(rows("t_font_game301").size(), 1u);
}

TEST_F(HandwritingWriteTest, ASaveNeverOverwritesAnEarlierDrawing)
{
    practise(12);
    // Every name of the next seconds but the random part 100 is taken.
    const long now = std::time(nullptr);
    for (long t = now; t < now + 5; ++t) {
        for (int r = 1; r < 100; ++r) {
            std::ofstream(app.dataDir() + "image_" + std::to_string(t) + "_" + std::to_string(r) + ".png") << "kept";
        }
    }
    stroke();
    pressSave();
    ASSERT_EQ(writtenFiles().size(), 1u);
    const std::string name = fs::path(writtenFiles().front()).filename().string();
    EXPECT_TRUE(name.starts_with("image_") && name.ends_with("_100.png")) << name;
    for (long t = now; t < now + 5; ++t) {
        std::ifstream in(app.dataDir() + "image_" + std::to_string(t) + "_1.png");
        std::string content;
        in >> content;
        EXPECT_EQ(content, "kept");
    }
}

// Whatever stands where the records database should be, the drawing is
// kept: the unusable file is set aside with its rows and a new one made.
TEST_F(HandwritingWriteTest, AnUnusableRecordsDatabaseIsSetAsideAndTheDrawingRecordedInANewOne)
{
    const auto bytes = [this](const std::string& content) { std::ofstream(dbPath(), std::ios::binary) << content; };
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"random bytes", [&] { bytes(std::string(5000, '\x5a')); }},
        {"zeroes", [&] { bytes(std::string(8192, '\0')); }},
        {"a truncated database",
         [&] {
             insert301(1, "old", "/nowhere/image_1_1.png");
             sql("create table filler(x); insert into filler select zeroblob(3000) from "
                 "(with recursive n(i) as (select 1 union all select i + 1 from n where i < 20) select i from n)");
             fs::resize_file(dbPath(), 4096 * 3 + 100);
         }},
        {"a folder", [&] { breakDb(); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(dbPath().c_str(), 0600), 0); }},
        {"another schema", [&] { sql("create table t_font_game301(a, b)"); }},
        {"a view", [&] { sql("create table t(x); create view t_font_game301 as select * from t"); }},
        {"a missing column",
         [&] {
             sql("create table t_font_game301(id integer primary key autoincrement,font_index integer,font_title "
                 "text)");
         }},
    };
    for (const auto& c : cases) {
        c.make();
        practise(12);
        stroke();
        pressSave();
        EXPECT_EQ(effectCount("ef_right.mp3"), 1u) << c.what;
        ASSERT_EQ(writtenFiles().size(), 1u) << c.what;
        EXPECT_TRUE(fs::exists(writtenFiles().front())) << c.what;
        const std::vector<RecordRow> recorded = rows("t_font_game301");
        ASSERT_EQ(recorded.size(), 1u) << c.what;
        EXPECT_EQ(recorded[0].path, writtenFiles().front()) << c.what;
        EXPECT_TRUE(fs::exists(dbPath() + ".damaged-1")) << c.what;
        app.stop();
        for (const auto& entry : fs::directory_iterator(app.dataDir())) fs::remove_all(entry.path());
    }
}

// A records database of a later version (more columns, more tables) or
// with a stars table of another layout is no damage: the drawings recorded
// before stay listed, the new one goes beside them, only the stars are made anew.
TEST_F(HandwritingWriteTest, ARecordsDatabaseWithMoreColumnsOrForeignStarsKeepsItsDrawings)
{
    const struct {
        const char* what;
        const char* make;
    } cases[] = {
        {"an extra column and table",
         "alter table t_font_game301 add column made_with text default 'pen'; create table t_albums(id, name);"},
        {"stars of another layout",
         "create table t_stars_game301(record_id text, stars, given_by);"
         "insert into t_stars_game301 values('x', 3, 'mum');"},
        {"stars as a view", "create view t_stars_game301 as select 1 as record_id, 3 as stars;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        insert301(1, "old", writeDrawing("image_1_1.png"));
        sql(c.make);
        practise(12);
        stroke();
        pressSave();
        EXPECT_EQ(effectCount("ef_right.mp3"), 1u);
        ASSERT_EQ(writtenFiles().size(), 1u);
        const std::vector<RecordRow> recorded = rows("t_font_game301");
        EXPECT_EQ(recorded.size(), 2u);
        EXPECT_EQ(recorded.back().path, writtenFiles().front());
        EXPECT_FALSE(fs::exists(dbPath() + ".damaged-1"));
        app.stop();
        for (const auto& entry : fs::directory_iterator(app.dataDir())) fs::remove_all(entry.path());
    }
}

// A database another connection keeps locked past the wait: no row can be
// written, so the file goes too and the strokes stay for another try.
TEST_F(HandwritingWriteTest, ADrawingThatCannotBeRecordedIsRemovedAndStaysOnTheCanvas)
{
    insert301(1, "old", "/nowhere/image_1_1.png");
    practise(12);
    stroke();
    const std::vector<int> painted = paintedColumns();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    pressSave();
    sqlite3_exec(holder, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(writtenFiles().empty());
    for (const auto& entry : fs::directory_iterator(app.dataDir()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("image_")) << entry.path();
    EXPECT_EQ(rows("t_font_game301").size(), 1u);
    EXPECT_FALSE(fs::exists(dbPath() + ".damaged-1")) << "a lock is no damage";
    EXPECT_EQ(effectCount("ef_wrong.mp3"), 1u);
    EXPECT_EQ(effectCount("ef_right.mp3"), 0u);
    EXPECT_EQ(paintedColumns(), painted);
    EXPECT_TRUE(buttonEnabled(kSave));
    app.advance(2);
    EXPECT_EQ(screen(), "GameSence301Write");

    pressSave();
    EXPECT_EQ(rows("t_font_game301").size(), 2u);
    EXPECT_EQ(writtenFiles().size(), 1u);
}

// A drawing file a killed save left without its row is removed when the
// next practice screen opens, and so is a half-written temporary of it;
// one with its row stays.
TEST_F(HandwritingWriteTest, ASaveCutShortByAKillIsSettledAtTheNextPractice)
{
    const std::string orphan = writeDrawing("image_100_1.png"), kept = writeDrawing("image_100_2.png");
    const std::string half = writeDrawing("image_100_1.png.Tq3x9Z");
    insert301(1, "kept", kept);
    for (const std::string& drawing : {orphan, kept}) {
        std::ofstream(app.dataDir() + "drawing_save.pending") << "999999999 " << drawing << "\n";
        practise(12);
        EXPECT_FALSE(fs::exists(app.dataDir() + "drawing_save.pending"));
        app.stop();
    }
    EXPECT_FALSE(fs::exists(half));
    EXPECT_FALSE(fs::exists(orphan));
    EXPECT_TRUE(fs::exists(kept));
    // A journal naming a file outside the folder never removes it.
    lark::testing::TempDir elsewhere;
    const std::string foreign = elsewhere.file("image_100_3.png");
    std::ofstream(foreign) << "x";
    std::ofstream(app.dataDir() + "drawing_save.pending") << "999999999 " << foreign << "\n";
    practise(12);
    EXPECT_TRUE(fs::exists(foreign));
}

// Files may grow to 1000 bytes at most while it lives: a drawing cannot be written.
class FullDisk {
public:
    FullDisk()
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit small = previous_;
        small.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

TEST_F(HandwritingWriteTest, ADrawingThatCannotBeWrittenStaysOnTheCanvasForAnotherTry)
{
    practise(12);
    stroke();
    const std::vector<int> painted = paintedColumns();
    {
        FullDisk full;
        pressSave();
    }
    EXPECT_TRUE(writtenFiles().empty());
    for (const auto& entry : fs::directory_iterator(app.dataDir()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("image_")) << entry.path();
    EXPECT_EQ(paintedColumns(), painted);
    EXPECT_TRUE(buttonEnabled(kSave));
    EXPECT_EQ(effectCount("ef_right.mp3"), 0u);
    EXPECT_EQ(effectCount("ef_wrong.mp3"), 1u);
    EXPECT_TRUE(rows("t_font_game301").empty());
    // Told plainly, once a launch, and logged with the file and the reason.
    const auto told = [this] {
        std::vector<std::string> texts;
        for (lark::Label* label : app.findAll<lark::Label>())
            if (label->getName() == "save.failed" && label->isVisible()) texts.push_back(label->getString());
        return texts;
    };
    EXPECT_EQ(told(), std::vector<std::string>{"空间不足，作品没有保存"});
    const auto failures = app.eventsOf("write_failed");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].get("path").starts_with(app.dataDir() + "image_")) << failures[0].get("path");
    EXPECT_NE(failures[0].get("reason"), "");
    app.advance(2);
    EXPECT_EQ(screen(), "GameSence301Write");
    {
        FullDisk full;
        pressSave();
    }
    EXPECT_EQ(app.eventsOf("write_failed").size(), 2u);
    EXPECT_EQ(told().size(), 1u) << "once a launch";

    pressSave();
    EXPECT_EQ(writtenFiles().size(), 1u);
    EXPECT_EQ(rows("t_font_game301").size(), 1u);
}

TEST_F(HandwritingWriteTest, DrawingNamesKeepTheSecondsWholePast2038)
{
    EXPECT_EQ(HandwritingWriteSence::drawingFileName(1700000000, 42), "image_1700000000_42.png");
    EXPECT_EQ(HandwritingWriteSence::drawingFileName(2147483648LL, 7), "image_2147483648_7.png");
    EXPECT_EQ(HandwritingWriteSence::drawingFileName(4102444800LL, 100), "image_4102444800_100.png");  // 2100
}

TEST_F(HandwritingWriteTest, BackButtonAndBackKeyReturnToTheCardWithAutoAdvanceOff)
{
    for (const bool key : {false, true}) {
        practise(21);
        if (key)
            app.back();
        else
            EXPECT_TRUE(app.tapName("back"));
        app.frames(1);
        auto* transition = dynamic_cast<lark::Transition*>(app.scene());
        ASSERT_NE(transition, nullptr);
        EXPECT_EQ(transition->kind(), lark::Transition::Kind::FadeDownTiles);
        settle();
        EXPECT_EQ(screen(), "GameSence301");
        EXPECT_EQ(effectCount("ef_btn.mp3"), 1u);
        app.stop();
    }
}

// The pinyin practice: its model by type, its writing area at 70 %, 40 %,
// its record with type and item, its records and its card.
TEST_F(HandwritingWriteTest, PinyinPracticeSavesATypedRecordAndLeadsToThePinyinScreens)
{
    start([] { return GameSence404Write::createScene(1, 3); });
    EXPECT_EQ(imageOf(dynamic_cast<lark::Sprite*>(app.findByName("practice.model"))), "game404_ym3.jpg");
    app.drag(65, 30, 75, 50, 0.2);
    ASSERT_FALSE(paintedColumns().empty());
    EXPECT_TRUE(app.tapName("practice.save"));
    app.advance(1.6);
    const std::vector<RecordRow> recorded = rows("t_font_game404");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].type, 1);
    EXPECT_EQ(recorded[0].index, 3);
    EXPECT_EQ(recorded[0].title.rfind(text("write_record2") + "-> ", 0), 0u) << recorded[0].title;
    settle();
    EXPECT_EQ(screen(), "GameSence404Record");
    EXPECT_EQ(GameSence404Record::typeId, 1);
    EXPECT_EQ(GameSence404Record::fromId, 3);
    app.stop();

    start([] { return GameSence404Write::createScene(2, 7); });
    app.back();
    settle();
    EXPECT_EQ(screen(), "GameSence404");
}

}  // namespace
