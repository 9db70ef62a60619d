// Stroke checking on the character practice screen through real input:
// strokes dragged over the writing area are judged against the character's
// next stroke (direction, order, place, a child's wobble), a match goes into
// the drawing and fills the model in, a miss fades with a hint, the third
// miss draws the stroke for the child, the last stroke gives stars that the
// save keeps. Pinyin practice and a character without stroke data stay free
// drawing.
#include "characters/GameSence301Record.h"
#include "characters/GameSence301Write.h"
#include "data/LearnedRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/ui/RenderTarget.h"
#include "handwriting/CharacterStrokes.h"
#include "handwriting/ChildsPlacement.h"
#include "handwriting/RecordTile.h"
#include "handwriting/StrokeMatcher.h"
#include "pinyin/GameSence404Write.h"
#include "tests/characters/CharacterFixture.h"
#include "tests/handwriting/StrokePracticeTest.h"
#include "tests/handwriting/SyntheticStrokes.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using Line = std::vector<lark::Vec2>;

namespace {

// Each case opens the screen with practise(), draws with the helpers of the base class and
// compares what was reported as lists of strings, such as judged("ok"), with one entry for each
// stroke judged. The exact lists count on practise() starting with none from the case before. Rows
// in the save do add up over the cases of a test, so tests that save more than once compare with a
// count taken before or read the last row.
class StrokeCheckingTest : public StrokePracticeTest {};

TEST_F(StrokeCheckingTest, JudgesDirectionOrderPlaceAndToleratesAWobble)
{
    // The seed is fixed so that a failure can be repeated. The wobbly cases take their numbers
    // from this one generator in turn, so adding or moving one changes the strokes the later ones
    // draw.
    synthetic::Random random(11);
    // A few percent of the area: the whole stroke off by up to 4 %, a 4 % wave, 2 % jitter.
    const synthetic::Hand wobbly{.offset = 0.04f, .scale = 0.1f, .rotation = 5, .wobble = 0.04f, .jitter = 0.02f};
    // `ok` lists the verdicts in the order of drawing. For 十 swapped, the vertical is refused
    // while the horizontal is expected, and a refusal does not move the lesson on, so the
    // horizontal drawn next still matches: "false", then "true".
    const struct {
        const char* what;
        int id;
        std::function<void()> draw;
        std::vector<std::string> ok;
    } cases[] = {
        {"一 left to right", kYi, [&] { forwards(kYi, 0); }, {"true"}},
        {"一 right to left", kYi, [&] { backwards(kYi, 0); }, {"false"}},
        {"十 in order", kShi, [&] { forwards(kShi, 0), forwards(kShi, 1); }, {"true", "true"}},
        {"十 swapped", kShi, [&] { forwards(kShi, 1), forwards(kShi, 0); }, {"false", "true"}},
        {"a wobbly 一", kYi, [&] { trace(synthetic::draw(centreLine(kYi, 0), wobbly, random)); }, {"true"}},
        {"a wobbly 十",
         kShi,
         [&] {
             trace(synthetic::draw(centreLine(kShi, 0), wobbly, random));
             trace(synthetic::draw(centreLine(kShi, 1), wobbly, random));
         },
         {"true", "true"}},
        {"一 low in the box", kYi, [&] { elsewhere(kYi, 0); }, {"false"}},
    };
    // The whole list is compared, not just its last entry, so a stroke judged twice or not judged
    // at all fails as well.
    for (const auto& c : cases) {
        practise(c.id);
        c.draw();
        EXPECT_EQ(judged("ok"), c.ok) << c.what;
    }
}

TEST_F(StrokeCheckingTest, TapsAndSlipsInTheFrameAreNoStrokes)
{
    // The touches aim at the first stroke of 十, the one expected next. The tap lies exactly where
    // that stroke begins, so its place cannot be the reason for leaving it out.
    const Line across = centreLine(kShi, 0);
    const lark::Vec2 start = across.front();
    const struct {
        const char* what;
        std::function<void()> touch;
    } cases[] = {
        {"a tap where the stroke starts", [&] { app.tapAt(inWindow(start)); }},
        {"a slip shorter than a stroke",
         [&] {
             // The slip starts in the right place and goes in the right direction but ends 0.03 of
             // the box from its start. It has to be dropped before judging, or it would count as a
             // miss.
             trace({start, start + lark::Vec2{0.015f, 0}, start + lark::Vec2{0.03f, 0}});
         }},
        {"taps all over the frame",
         [&] {
             // Twelve taps are far more than the three misses that make the screen draw a stroke
             // for the child. If taps were judged, this case would end with help given.
             synthetic::Random random(5);
             for (int i = 0; i < 12; ++i) {
                 app.tapAt(inWindow({random.between(0, 1), random.between(0, 1)}));
                 // A frame runs after each tap so that the taps do not all fall into the same
                 // frame.
                 app.frames(1);
             }
         }},
    };
    for (const auto& c : cases) {
        practise(kShi);
        c.touch();
        // The checks below look for things that must not happen, so the screen first gets two
        // frames in which they could.
        app.frames(2);
        EXPECT_TRUE(judged("ok").empty()) << c.what;
        EXPECT_EQ(effectCount("ef_wrong.mp3"), 0u) << c.what;
        EXPECT_FALSE(hasInk()) << c.what;
        EXPECT_FALSE(penHasInk()) << c.what;
        // Drawing the proper first stroke now shows that the touches left no trace in the lesson:
        // it matches, and its verdict is the single entry in the list.
        forwards(kShi, 0);
        EXPECT_EQ(judged("ok"), std::vector<std::string>{"true"}) << c.what << ": the first stroke is still next";
    }
}

TEST_F(StrokeCheckingTest, AMatchStaysAndFillsTheModelInAMissFadesWithAHint)
{
    practise(kShi);
    forwards(kShi, 0);
    ASSERT_EQ(judged("ok"), std::vector<std::string>{"true"});
    EXPECT_TRUE(hasInk()) << "the match went into the drawing";
    // Kept to compare with after the miss has faded, at the end of the test.
    const std::vector<int> inkAfterMatch = paintedColumns();
    EXPECT_EQ(imageOf(dynamic_cast<lark::Sprite*>(app.findByName("practice.model"))), "game301write_modelgrid.png")
        << "the model is now the grid the strokes fill in";
    // modelStroke() and strokeImage() number the strokes from 1, while forwards(), backwards() and
    // centreLine() number them from 0. So modelStroke(kShi, 1) belongs to the stroke just drawn
    // with forwards(kShi, 0).
    ASSERT_NE(modelStroke(kShi, 1), nullptr);
    ASSERT_NE(modelStroke(kShi, 2), nullptr);
    EXPECT_NE(modelStroke(kShi, 1)->getColor(), modelStroke(kShi, 2)->getColor())
        << "the stroke written looks unlike the stroke to come";

    // The right stroke in the right place, wrong in its direction alone. The reported index is 1
    // because the first stroke is already done.
    backwards(kShi, 1);
    EXPECT_EQ(judged("ok"), (std::vector<std::string>{"true", "false"}));
    EXPECT_EQ(judged("index"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(effectCount("ef_wrong.mp3"), 1u);
    // This must be checked before time passes. The missed ink is with the pen, apart from the
    // drawing, and half a second after the blinking it has to be gone.
    EXPECT_TRUE(penHasInk()) << "the miss is still there, fading";
    auto* hint = dynamic_cast<lark::Sprite*>(app.findByName("practice.model.hint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getParent(), app.findByName("practice.model"));
    EXPECT_EQ(imageOf(hint), strokeImage(kShi, 2)) << "the expected stroke flashes on the model";
    int shown = 0;
    // Counts the frames out of 40 in which the hint is visible; the loop header runs one frame
    // after each look. A hint that stayed on would give 40 and one that never came 0, so the two
    // bounds rule out both.
    for (int frame = 0; frame < 40; ++frame, app.frames(1)) shown += hint->isVisible();
    EXPECT_GT(shown, 5);
    EXPECT_LT(shown, 35) << "it blinks";
    // Gives both the hint and the fading ink time to end before their absence is checked.
    app.advance(0.5);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(penHasInk()) << "the miss faded away";
    EXPECT_EQ(paintedColumns(), inkAfterMatch) << "and never reached the drawing";
}

TEST_F(StrokeCheckingTest, TheThirdMissOnAStrokeDrawsItIntoTheDrawingInALighterTone)
{
    practise(kShi);
    // All three misses are on the same stroke. The first two report no help, and the third reports
    // the miss and the help in one judgement.
    for (int miss = 0; miss < 3; ++miss) elsewhere(kShi, 0);
    EXPECT_EQ(judged("helped"), (std::vector<std::string>{"false", "false", "true"}));
    // Lets the given stroke be drawn and the missed ink fade, since the pixels read next must show
    // the one without the other.
    app.advance(0.7);
    const lark::Image helped = canvas()->readPixels();
    // The two measures need each other: covered() finds a stroke that is missing or broken,
    // stray() finds ink that does not belong. A canvas filled all over would pass the first alone,
    // an empty one the second.
    EXPECT_GE(covered(helped, pixelsAlong({centreLine(kShi, 0)})), 0.95f) << "the first stroke is in the drawing";
    EXPECT_LE(stray(helped, pixelsAlong({centreLine(kShi, 0)})), 0.01f) << "and nothing else: the misses faded";
    // Taken at the second point of the centre line, before the child's next stroke is drawn. Red
    // above 100 here against below 60 for the child's ink further down is what tells the two tones
    // apart.
    const lark::Color4B tone = colourAt(helped, centreLine(kShi, 0)[1]);
    EXPECT_GT(tone.r, 100) << "lighter than the brush's black";
    EXPECT_GT(tone.a, 200) << "yet plain to see";

    forwards(kShi, 1);
    // The list still holds the three judgements of the first stroke, so the last entry is the one
    // to look at. Index 1 shows that a given stroke counts as done.
    EXPECT_EQ(judged("index").back(), "1") << "the next stroke is the second";
    EXPECT_EQ(judged("ok").back(), "true");
    // Resampling to three points gives start, halfway and end, so element 1 is the middle of the
    // stroke by length.
    const lark::Vec2 middle = StrokeMatcher::resample(centreLine(kShi, 1), 3)[1];
    EXPECT_LT(colourAt(canvas()->readPixels(), middle).r, 60) << "the child's own stroke stays black";
}

// The saved drawing shows what was written: the child's strokes and the
// ones drawn for the child, and nothing of the misses.
TEST_F(StrokeCheckingTest, AHelpedCharacterIsSavedWhole)
{
    const Line across = centreLine(kShi, 0);
    // Scales by 0.5 and then shifts up by 0.5, with y pointing up: (1, 0) becomes (0.5, 0.5) and
    // (0, 1) stays (0, 1), so the full box lands in its top left quarter.
    const ScaleShift topLeft{0.5f, {0, 0.5f}};
    const Line smallAcross = topLeft.apply(Line{across.front(), across.back()});
    const struct {
        const char* what;
        int id;
        std::function<void()> draw;
        // In the character's box: a drag is straight from end to end, a given stroke its centre line.
        std::vector<Line> shape;
    } cases[] = {
        {"一 given after three misses",
         kYi,
         [&] { backwards(kYi, 0), backwards(kYi, 0), backwards(kYi, 0); },
         {centreLine(kYi, 0)}},
        {"十 written, then its second stroke given",
         kShi,
         [&] { forwards(kShi, 0), elsewhere(kShi, 1), elsewhere(kShi, 1), backwards(kShi, 1); },
         {{across.front(), across.back()}, centreLine(kShi, 1)}},
        // The given stroke goes where the child writes.
        {"十 at half size without the outline",
         kShi,
         [&] {
             // The outline has to go before the first stroke. Without it the child may write at
             // any size and place, and the small horizontal then tells where the rest of the
             // character belongs.
             showOutline(false);
             trace(smallAcross);
             // The reversed strokes have the right size and place for this small character, so
             // their direction is what makes them misses. The third one has the stroke drawn, in
             // the quarter where the child writes.
             for (int miss = 0; miss < 3; ++miss) trace(synthetic::reversed(topLeft.apply(centreLine(kShi, 1))));
         },
         {smallAcross, topLeft.apply(centreLine(kShi, 1))}},
    };
    for (const auto& c : cases) {
        practise(c.id);
        c.draw();
        // Each case ends with a given stroke, which means one star. The event also shows that the
        // character was finished before it is saved.
        ASSERT_EQ(app.eventValues("stars", "count"), std::vector<std::string>{"1"}) << c.what;
        // Worked out while the practice screen is still open, because saveAndWait() ends on the
        // record screen.
        const std::vector<lark::Vec2> shape = pixelsAlong(c.shape);
        saveAndWait();
        // The image is read back from the file of the newest row, so the check covers what was
        // stored and not just what the canvas showed.
        const auto saved = lark::Image::decodeFile(rows("t_font_game301").back().path);
        ASSERT_TRUE(saved) << c.what;
        EXPECT_GE(covered(*saved, shape), 0.95f) << c.what;
        EXPECT_LE(stray(*saved, shape), 0.01f) << c.what;
    }
}

TEST_F(StrokeCheckingTest, AHelpedFinishIsPraisedGently)
{
    // A finish with a given stroke has its own sound and a line of encouragement. A clean finish
    // has the usual sound and no such line.
    const struct {
        const char* what;
        std::function<void()> draw;
        const char* sound;
        bool praised;
    } cases[] = {
        {"a clean run", [&] { forwards(kShi, 0), forwards(kShi, 1); }, "ef_right.mp3", false},
        {"a helped run", [&] { forwards(kShi, 0), backwards(kShi, 1), backwards(kShi, 1), backwards(kShi, 1); },
         "ef_gentle.mp3", true},
    };
    for (const auto& c : cases) {
        practise(kShi);
        c.draw();
        app.advance(0.5);
        EXPECT_EQ(effectCount(c.sound), 1u) << c.what;
        // The sum makes sure that the other sound was not played on top of the expected one.
        EXPECT_EQ(effectCount("ef_right.mp3") + effectCount("ef_gentle.mp3"), 1u) << c.what;
        auto* praise = dynamic_cast<lark::Label*>(app.findByName("practice.praise"));
        // Both ways are checked here: a label missing after help and a label shown after a clean
        // run. Its text is read only where there is one.
        ASSERT_EQ(praise != nullptr, c.praised) << c.what;
        if (praise) {
            EXPECT_EQ(praise->getString(), "再试一次会更棒");
        }
    }
}

TEST_F(StrokeCheckingTest, TheLastStrokeGivesStarsFromTheMissesAndHelps)
{
    // The second case misses the last stroke twice, one short of the third miss that would give
    // it. So it stays at two stars, while the third case goes one miss further and drops to one.
    const struct {
        const char* what;
        std::function<void()> draw;
        int stars;
    } cases[] = {
        {"a clean run", [&] { forwards(kShi, 0), forwards(kShi, 1); }, 3},
        {"a run with misses", [&] { forwards(kShi, 0), backwards(kShi, 1), elsewhere(kShi, 1), forwards(kShi, 1); }, 2},
        {"a helped run", [&] { forwards(kShi, 0), backwards(kShi, 1), backwards(kShi, 1), backwards(kShi, 1); }, 1},
    };
    for (const auto& c : cases) {
        practise(kShi);
        c.draw();
        EXPECT_EQ(app.eventValues("stars", "count"), std::vector<std::string>{std::to_string(c.stars)}) << c.what;
        app.advance(1);
        // Starts from three empty stars and replaces the first ones. With two stars earned the
        // list is star, star, empty.
        std::vector<std::string> expected(3, "game301write_star_empty.png");
        std::fill_n(expected.begin(), c.stars, "game301write_star.png");
        EXPECT_EQ(starImages(), expected) << c.what;
        // Done: the frame takes no more ink, and nothing more is judged.
        const std::size_t judgements = judged("ok").size();
        // Snapshots of the finished drawing and of the number of judgements. The strokes that
        // follow must change none of them.
        const std::vector<int> columns = paintedColumns(), rowsPainted = paintedRows();
        elsewhere(kShi, 0);
        // Moved sideways by a fifth of the box, so that wrongly accepted ink would not simply
        // cover the vertical stroke already there.
        trace(synthetic::moved(centreLine(kShi, 1), {0.2f, 0}));
        EXPECT_EQ(judged("ok").size(), judgements) << c.what;
        EXPECT_EQ(paintedColumns(), columns) << c.what;
        EXPECT_EQ(paintedRows(), rowsPainted) << c.what;
        EXPECT_FALSE(penHasInk()) << c.what;
    }
}

// Each character written to its last stroke is one happening of the child's,
// with its stars and the strokes drawn for the child.
TEST_F(StrokeCheckingTest, EveryWrittenCharacterIsKeptWithItsStarsAndHelps)
{
    practise(kShi);
    forwards(kShi, 0), forwards(kShi, 1);
    // The second run starts with the button and not with practise(), so the events of both runs
    // stay in one list and give two entries each.
    app.tapNode(app.findByName("practice.again"));
    app.frames(1);
    forwards(kShi, 0), backwards(kShi, 1), backwards(kShi, 1), backwards(kShi, 1);
    EXPECT_EQ(app.eventValues("learned", "kind"), (std::vector<std::string>{"written", "written"}));
    EXPECT_EQ(app.eventValues("learned", "stars"), (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(app.eventValues("learned", "helped"), (std::vector<std::string>{"0", "1"}));
    // Opens the records anew from the data directory, so the numbers come from what was stored.
    // They sum up both runs: the best stars stay 3 although the later run earned 1, one stroke was
    // given, and the character was written twice.
    const auto practice = LearnedRecords(app.dataDir()).practiceOf("game301");
    ASSERT_EQ(practice.count(kShi), 1u);
    EXPECT_EQ(practice.at(kShi).bestStars, 3);
    EXPECT_EQ(practice.at(kShi).helped, 1);
    EXPECT_EQ(practice.at(kShi).times, 2);
}

TEST_F(StrokeCheckingTest, AgainKeepsTheWrittenCharacterAndStartsOver)
{
    practise(kShi);
    // The button exists from the start and is merely hidden until the character is written, so
    // this pointer serves the whole test.
    lark::Node* again = app.findByName("practice.again");
    ASSERT_NE(again, nullptr);
    forwards(kShi, 0);
    EXPECT_FALSE(again->isVisible()) << "not before the character is written";
    // Taps the place of the hidden button in the middle of a character. If it reacted, the first
    // stroke would be wiped out and the next one judged as a new start.
    app.tapNode(again);
    app.frames(1);
    EXPECT_TRUE(hasInk()) << "a tap where it would be does nothing";
    forwards(kShi, 1);
    app.advance(0.5);
    ASSERT_TRUE(again->isVisible());

    app.tapNode(again);
    app.frames(2);
    app.advance(0.5);
    EXPECT_EQ(screen(), "GameSence301Write") << "the child stays to write again";
    EXPECT_FALSE(hasInk());
    EXPECT_FALSE(again->isVisible());
    EXPECT_TRUE(starImages().empty());
    // Nothing has pressed save so far. The row comes from the tap on the button itself, which
    // stores the finished try before emptying the frame.
    const auto kept = rows("t_font_game301");
    ASSERT_EQ(kept.size(), 1u) << "the written try is kept";
    EXPECT_EQ(savedStars(), (std::vector<std::pair<int, int>>{{kept.back().id, 3}}));
    ASSERT_TRUE(lark::Image::decodeFile(kept.back().path));

    forwards(kShi, 0);
    // The list still holds the first try, whose last index was 1. A last entry of 0 therefore
    // belongs to the new stroke and shows the restart.
    EXPECT_EQ(judged("index").back(), "0") << "the character starts over";
    EXPECT_EQ(judged("ok").back(), "true");
    forwards(kShi, 1);
    // Saving the second try adds a row of its own beside the first one, and unlike the button it
    // leaves the practice screen.
    saveAndWait();
    EXPECT_EQ(rows("t_font_game301").size(), 2u);
    EXPECT_EQ(screen(), "GameSence301Record");
}

// Back at every moment of a run with a helped stroke and a second try: the
// card comes back (after "不保存" where half a character asks), a character
// written to its end is kept on leaving, and a try kept by "again" keeps its
// row whatever follows.
TEST_F(StrokeCheckingTest, BackAtAnyMomentOfAHelpedRunAndAgain)
{
    // Three misses on the second stroke of 十 have it drawn for the child, and that finishes the
    // character.
    const auto missThrice = [&] { backwards(kShi, 1), backwards(kShi, 1), backwards(kShi, 1); };
    // `asks` tells whether leaving brings up the question, `rows` how many rows the case adds.
    // Half a character asks and is discarded, so it adds none. A finished one, even finished by
    // help, is stored without asking.
    const struct {
        const char* what;
        std::function<void()> before;
        bool asks;
        std::size_t rows;
    } cases[] = {
        {"while the hint draws itself", [&] { forwards(kShi, 0), backwards(kShi, 1); }, true, 0},
        {"just as the stroke is drawn for the child", [&] { forwards(kShi, 0), missThrice(); }, false, 1},
        {"just after again",
         [&] {
             forwards(kShi, 0), missThrice();
             // Back follows without a frame in between. The button has already stored the try, so
             // leaving must not store it a second time.
             app.tapNode(app.findByName("practice.again"));
         },
         false, 1},
        {"in the middle of the second try",
         [&] {
             forwards(kShi, 0), forwards(kShi, 1);
             app.tapNode(app.findByName("practice.again"));
             app.frames(1);
             // The second try holds nothing but a miss, so there is no drawing to ask about, and
             // the one new row is that of the first try.
             backwards(kShi, 0);
         },
         false, 1},
    };
    // The save is kept from case to case, so each case is measured by the rows it adds.
    std::size_t rowsBefore = 0;
    for (const auto& c : cases) {
        practise(kShi);
        c.before();
        app.back();
        app.frames(1);
        lark::Node* discard = app.findByName("dialog.discard");
        EXPECT_EQ(discard != nullptr, c.asks) << c.what;
        if (discard) app.tapNode(discard);
        app.frames(1);
        // Leaving takes time, so the screen and the rows are read after it has come to rest.
        settle();
        EXPECT_EQ(screen(), "GameSence301") << c.what;
        EXPECT_EQ(rows("t_font_game301").size(), rowsBefore + c.rows) << c.what;
        rowsBefore = rows("t_font_game301").size();
    }
}

// A child tapping and swiping anywhere below the back button, buttons
// included: the screen stays whole (or has saved and moved on). Then swipes
// all over the frame of a written character: no ink, no judgement.
TEST_F(StrokeCheckingTest, RandomTapsAndSwipes)
{
    // A fixed seed, so that a run that breaks the screen can be played again with the same
    // touches.
    synthetic::Random random(31);
    const auto anywhere = [&](float left, float right) {
        return lark::Vec2{random.between(left, right), random.between(0, 80)};
    };
    practise(kShi);
    // A tap may hit the save button and lead to the record screen. The loop then stops, because
    // further touches would no longer be aimed at the practice screen.
    for (int i = 0; i < 120 && screen() == "GameSence301Write"; ++i) {
        const lark::Vec2 from = anywhere(0, 100), to = anywhere(0, 100);
        if (random.unit() < 0.5f)
            app.tap(from.x, from.y);
        else
            app.drag(from.x, from.y, to.x, to.y, 0.2);
        app.frames(2);
    }
    settle();
    EXPECT_TRUE(screen() == "GameSence301Write" || screen() == "GameSence301Record") << screen();

    // Opens a new character, since the random touches may have left the first one in any state or
    // on another screen.
    practise(kShi);
    forwards(kShi, 0), forwards(kShi, 1);
    const std::vector<int> columns = paintedColumns(), rowsPainted = paintedRows();
    const std::size_t judgements = judged("ok").size();
    for (int i = 0; i < 40; ++i) {
        const lark::Vec2 from = anywhere(55, 95), to = anywhere(55, 95);
        app.drag(from.x, from.y, to.x, to.y, 0.2);
        app.frames(1);
    }
    EXPECT_EQ(judged("ok").size(), judgements);
    EXPECT_EQ(paintedColumns(), columns);
    EXPECT_EQ(paintedRows(), rowsPainted);
}

TEST_F(StrokeCheckingTest, TheSaveKeepsTheStarsOfAFinishedCharacterOnly)
{
    practise(kShi);
    forwards(kShi, 0);
    saveAndWait();
    ASSERT_EQ(rows("t_font_game301").size(), 1u);
    EXPECT_TRUE(savedStars().empty()) << "half a character earns no stars";

    practise(kShi);
    forwards(kShi, 0);
    forwards(kShi, 1);
    saveAndWait();
    const auto records = rows("t_font_game301");
    ASSERT_EQ(records.size(), 2u);
    // Compares the whole list, so it shows two things: the finished drawing has its three stars,
    // and the unfinished one saved before it still has none.
    EXPECT_EQ(savedStars(), (std::vector<std::pair<int, int>>{{records.back().id, 3}}));

    // Strokes that never follow the character: the ink fades, the drawing is saved, no stars.
    practise(kShi);
    // The second stroke is drawn while the first is expected, and backwards too. Two misses stay
    // below the third, which would draw a stroke for the child and so change what is saved.
    backwards(kShi, 1);
    backwards(kShi, 1);
    saveAndWait();
    EXPECT_EQ(rows("t_font_game301").size(), 3u);
    EXPECT_EQ(savedStars().size(), 1u);
}

TEST_F(StrokeCheckingTest, LeavingNeverLosesWhatWasWrittenAndAsksAboutHalfADrawing)
{
    // The dialog can stay in the tree while hidden, so finding its button is not enough; its
    // parent has to be visible too.
    auto question = [this] {
        lark::Node* save = app.findByName("dialog.save");
        return save && save->getParent()->isVisible();
    };
    const auto backKey = [this] { app.back(); };
    const auto backButton = [this] { EXPECT_TRUE(app.tapName("back")); };
    const struct {
        const char* what;
        std::function<void()> write;
        std::function<void()> leave;
        const char* answer;  // the question's button; null: no question
        std::size_t kept;
        std::vector<int> stars;
    } cases[] = {
        {"a written 十, the back key", [&] { forwards(kShi, 0), forwards(kShi, 1); }, backKey, nullptr, 1, {3}},
        {"a written 十, the back button", [&] { forwards(kShi, 0), forwards(kShi, 1); }, backButton, nullptr, 1, {3}},
        {"a helped 一", [&] { backwards(kYi, 0), backwards(kYi, 0), backwards(kYi, 0); }, backKey, nullptr, 1, {1}},
        {"half a 十, 保存", [&] { forwards(kShi, 0); }, backKey, "dialog.save", 1, {}},
        {"half a 十, 不保存", [&] { forwards(kShi, 0); }, backButton, "dialog.discard", 0, {}},
        {"nothing written", [] {}, backKey, nullptr, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows and stars outlast app.stop(), so every case compares with what was there before it.
        const std::size_t before = rows("t_font_game301").size(), starsBefore = savedStars().size();
        // The label of the case picks the character here: one that contains 一 is practised as 一,
        // the others as 十. Rewording a label can therefore change what its case tests.
        practise(std::string(c.what).find("一") != std::string::npos ? kYi : kShi);
        c.write();
        app.advance(0.5);
        c.leave();
        app.frames(1);
        EXPECT_EQ(question(), c.answer != nullptr);
        // While the question is open the screen must not have changed yet. The tapped answer is
        // what lets it go on.
        if (c.answer) {
            EXPECT_EQ(screen(), "GameSence301Write");
            app.tapNode(app.findByName(c.answer));
        }
        app.frames(2);
        settle();
        EXPECT_EQ(screen(), "GameSence301");
        EXPECT_EQ(rows("t_font_game301").size(), before + c.kept);
        std::vector<int> stars;
        // Entries from starsBefore onwards are the ones this case added. An unfinished drawing
        // adds a row but no entry, hence the empty lists in the table.
        for (std::size_t i = starsBefore; i < savedStars().size(); ++i) stars.push_back(savedStars()[i].second);
        EXPECT_EQ(stars, c.stars);
        app.stop();
    }
}

TEST_F(StrokeCheckingTest, BackOverTheSaveQuestionStaysWithTheInkAndAFreeDrawingAsksToo)
{
    // Pinyin practice judges no strokes, so there is no finished state that would be stored
    // without asking. Any ink at all makes leaving ask.
    start([] { return GameSence404Write::createScene(1, 3); });
    app.drag(65, 30, 75, 50, 0.2);
    app.back();
    app.frames(1);
    lark::Node* save = app.findByName("dialog.save");
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->getParent()->isVisible());
    std::vector<std::string> texts;
    // The texts are compared as a list in the order in which the labels are found, so a missing,
    // doubled or reordered one fails.
    for (lark::Label* label : app.findAll<lark::Label>())
        if (label->getString() == "要保存吗？" || label->getString() == "保存" || label->getString() == "不保存")
            texts.push_back(label->getString());
    EXPECT_EQ(texts, (std::vector<std::string>{"要保存吗？", "保存", "不保存"}));
    // Strokes under the question paint nothing.
    const auto painted = paintedColumns();
    // The drag runs over the writing area, where it would leave ink if the question let touches
    // through.
    app.drag(60, 20, 80, 60, 0.2);
    EXPECT_EQ(paintedColumns(), painted);
    // Back again: the question goes, the child stays with the drawing.
    app.back();
    app.frames(1);
    settle();
    // The same button node is looked at again, which works because the dialog is hidden and not
    // destroyed.
    EXPECT_FALSE(save->getParent()->isVisible());
    EXPECT_EQ(screen(), "GameSence404Write");
    EXPECT_FALSE(paintedColumns().empty());
    EXPECT_TRUE(rows("t_font_game404").empty());
    // The question must also come up again after having been dismissed once, and now it is
    // answered with save, which leaves the screen and adds the one row.
    app.back();
    app.frames(1);
    app.tapNode(app.findByName("dialog.save"));
    app.frames(2);
    settle();
    EXPECT_EQ(screen(), "GameSence404");
    EXPECT_EQ(rows("t_font_game404").size(), 1u);
}

TEST_F(StrokeCheckingTest, StarsSurviveARelaunchAndShowOnTheirTile)
{
    practise(kShi);
    forwards(kShi, 0);
    backwards(kShi, 1);
    forwards(kShi, 1);  // two stars
    saveAndWait();
    practise(kShi);
    forwards(kShi, 0);  // unfinished
    saveAndWait();

    // The app is stopped and started again so that the stars on the tiles have to come from the
    // save and not from memory.
    app.stop();
    start([] { return GameSence301Record::createScene(kShi); });
    app.frames(3);
    // Keeps the visible tiles that stand for a record; a negative index means that a tile shows
    // none. They are sorted because the order of the search is not the order of the records. Index
    // 0 is the newest.
    std::vector<RecordTile*> tiles;
    for (RecordTile* tile : app.findAll<RecordTile>())
        if (tile->isVisible() && tile->recordIndex() >= 0) tiles.push_back(tile);
    std::sort(tiles.begin(), tiles.end(),
              [](RecordTile* a, RecordTile* b) { return a->recordIndex() < b->recordIndex(); });
    ASSERT_EQ(tiles.size(), 2u);
    const auto starsOn = [&](RecordTile* tile) {
        std::vector<std::string> images;
        for (lark::Node* child : tile->overlay()->getChildren())
            if (auto* sprite = dynamic_cast<lark::Sprite*>(child)) images.push_back(imageOf(sprite));
        return images;
    };
    EXPECT_TRUE(starsOn(tiles[0]).empty()) << "the newest, unfinished drawing has none";
    EXPECT_EQ(starsOn(tiles[1]), (std::vector<std::string>{"game301write_star.png", "game301write_star.png",
                                                           "game301write_star_empty.png"}));
}

TEST_F(StrokeCheckingTest, ClearStartsTheCharacterAgain)
{
    practise(kShi);
    forwards(kShi, 0);
    // Clearing must reset the lesson together with the ink. If the ink alone went, the next stroke
    // would be judged as the second one, with index 1.
    EXPECT_TRUE(app.tapName("practice.clear"));
    app.frames(1);
    // With the frame empty again there is nothing left to clear, so the button is off.
    EXPECT_FALSE(buttonEnabled(kClear));
    forwards(kShi, 0);
    EXPECT_EQ(judged("index"), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(judged("ok"), (std::vector<std::string>{"true", "true"}));
}

TEST_F(StrokeCheckingTest, WithoutStrokeDataAndInPinyinPracticeTheDrawingIsFree)
{
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::function<lark::Scene*()> make;
    } cases[] = {
        {"pinyin practice", [] {}, [] { return GameSence404Write::createScene(1, 1); }},
        {"a damaged stroke file",
         [&] {
             // The old entry is removed first and not written over, so that if it is a link, the
             // file behind it stays as it was.
             const fs::path file = fs::path(assets.path()) / "game301_1_strokes.txt";
             fs::remove(file);
             // The first line is a valid stroke and the second is not. The file is refused as a
             // whole, so 一 is not judged by the good line alone.
             std::ofstream(file) << "1 2 3 4\nnot a stroke\n";
         },
         [] { return GameSence301Write::createScene(kYi); }},
        {"a missing stroke file", [&] { withoutStrokeData(kYi); }, [] { return GameSence301Write::createScene(kYi); }},
    };
    for (const auto& c : cases) {
        // The files have to be changed before the scene is created, as the scene is made for the
        // character whose file this is.
        c.prepare();
        start(c.make);
        // For 一 this direction would be a miss if strokes were judged. Here it must stay as ink,
        // with no verdict, and be ready to save.
        app.drag(70, 40, 60, 40, 0.3);  // right to left
        app.frames(1);
        EXPECT_TRUE(judged("ok").empty()) << c.what;
        EXPECT_TRUE(hasInk()) << c.what;
        EXPECT_TRUE(buttonEnabled(kSave)) << c.what;
    }
}

}  // namespace
