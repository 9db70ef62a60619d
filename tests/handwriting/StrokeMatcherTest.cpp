// Stroke checking without a screen: the centre lines shipped with the
// assets, damaged files refused whole, the matcher on strokes synthesised
// from all 98 characters as a child would draw them (and as a child would
// get them wrong), and a lesson's stars.
#include "engine/testing/TempDir.h"
#include "handwriting/CharacterStrokes.h"
#include "handwriting/ChildsPlacement.h"
#include "handwriting/StrokeLesson.h"
#include "handwriting/StrokeMatcher.h"
#include "tests/handwriting/SyntheticStrokes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;
using Line = StrokeMatcher::Line;

namespace {

// Builds the path of one character's centre lines from its card number; 10 gives
// game301_10_strokes.txt. The directory is a string macro that the build has to define.
std::string strokesFile(int character)
{
    return std::string(VERSOLARK_ASSETS_DIR) + "/game301_" + std::to_string(character) + "_strokes.txt";
}

// A child's unsteady hand: moved, scaled, slanted, wobbling, its ends cut
// or stretched, and fewer points from the finger.
const synthetic::Hand kWobblyHand{
    .offset = 0.08f, .scale = 0.2f, .rotation = 10, .wobble = 0.035f, .jitter = 0.01f, .trim = 0.12f, .samples = 25};

// Loads cards 1 to 98. It uses EXPECT because ASSERT cannot be used in a function that returns a
// value, so a file that fails to load is reported and left out, and the caller goes on with a
// shorter list.
std::vector<CharacterStrokes> allCharacters()
{
    std::vector<CharacterStrokes> all;
    for (int n = 1; n <= 98; ++n) {
        auto strokes = CharacterStrokes::load(strokesFile(n));
        EXPECT_TRUE(strokes) << strokesFile(n);
        if (strokes) all.push_back(std::move(*strokes));
    }
    return all;
}

}  // namespace

TEST(CharacterStrokes, ReadsTheCentreLinesInTheUnitBox)
{
    // 十 (card 10): the horizontal stroke from the left, then the vertical from the top.
    const auto ten = CharacterStrokes::load(strokesFile(10));
    ASSERT_TRUE(ten);
    ASSERT_EQ(ten->count(), 2u);
    const Line& across = ten->lines()[0];
    // File units are divided by 1024 to reach the unit box, and y is first raised by 124: the
    // start (109, 442) becomes about (0.106, 0.553).
    EXPECT_NEAR(across.front().x, 109 / 1024.0f, 1e-6);
    EXPECT_NEAR(across.front().y, (442 + 124) / 1024.0f, 1e-6);
    // With x to the right and y up, a stroke written from left to right has a growing x and one
    // written downwards a falling y. The order of the points is the direction the matcher goes by.
    EXPECT_LT(across.front().x, across.back().x);
    EXPECT_GT(ten->lines()[1].front().y, ten->lines()[1].back().y) << "written downwards";
}

TEST(CharacterStrokes, RefusesADamagedFileWhole)
{
    // One valid stroke of two points. Some cases are made from it, so that what refuses them is
    // the fault added and not this line.
    const std::string good = "1 2 3 4\n";
    // Each text must give no strokes at all. A reader that skipped the bad lines would shorten the
    // character and shift the order in which strokes are expected.
    const std::string cases[] = {
        "",
        "# only a comment\n",
        "1 2\n",                      // a stroke of one point
        "1 2 3\n",                    // half a point
        "1 2 3 x\n",                  // not a number
        "1 2 3 4.5\n",                // not a whole unit
        "1 2 3 99999\n",              // far outside the box
        "1 2 3 99999999999999999\n",  // beyond any integer
        good + "1 2 3 4,\n",
        [&] {
            std::string tooMany;
            // Runs up to and including the limit, which makes one stroke too many.
            for (std::size_t i = 0; i <= CharacterStrokes::kMaxStrokes; ++i) tooMany += good;
            return tooMany;
        }(),
        [] {
            std::string longLine;
            // Each round adds one point, so the line ends up one point over the limit.
            for (std::size_t i = 0; i <= CharacterStrokes::kMaxPoints; ++i) longLine += "5 6 ";
            return longLine + "\n";
        }(),
        "# pad\n" + std::string(CharacterStrokes::kMaxFileBytes, '#'),
    };
    // The message shows the first 60 characters, since some of the texts are very long.
    for (const std::string& text : cases)
        EXPECT_FALSE(CharacterStrokes::parse(text)) << '"' << text.substr(0, 60) << '"';
    // The counterpart to the refusals: blank lines, comments and Windows line ends between and
    // after valid strokes are accepted.
    EXPECT_TRUE(CharacterStrokes::parse(good + "\n# comment\n\r\n7 8 9 10\r\n")) << "blank lines, comments, CRLF";
}

TEST(CharacterStrokes, LoadsNothingFromWhatIsNotAFileOfOurs)
{
    lark::testing::TempDir dir;
    const std::string fifo = dir.file("fifo.txt").string(), folder = dir.file("folder.txt").string(),
                      huge = dir.file("huge.txt").string();
    // A pipe that nobody writes to blocks a plain open for reading. A loader that did not look at
    // the kind of file first would hang here instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder);
    {
        // Every line is well formed, so it is the amount alone, 100000 lines of 8 bytes, that has
        // the file refused. The inner scope closes the stream, so all of it is on disk before it
        // is loaded.
        std::ofstream out(huge, std::ios::binary);
        for (int i = 0; i < 100000; ++i) out << "1 2 3 4\n";
    }
    for (const std::string& path : {fifo, folder, huge, dir.file("absent.txt").string()})
        EXPECT_FALSE(CharacterStrokes::load(path)) << path;
}

TEST(StrokeMatcher, ResamplesEvenlyAlongTheLine)
{
    // The line is 0.1 + 0 + 0.3 = 0.4 long, so five points lie 0.1 apart and the second falls on
    // the corner. The doubled point makes a piece of length zero, which must not upset the
    // division along the line.
    const Line l = StrokeMatcher::resample({{0, 0}, {0.1f, 0}, {0.1f, 0}, {0.1f, 0.3f}}, 5);
    ASSERT_EQ(l.size(), 5u);
    const Line expected = {{0, 0}, {0.1f, 0}, {0.1f, 0.1f}, {0.1f, 0.2f}, {0.1f, 0.3f}};
    for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_NEAR(l[i].x, expected[i].x, 1e-5) << i;
        EXPECT_NEAR(l[i].y, expected[i].y, 1e-5) << i;
    }
    // The lines are 0.2 apart at the start and 0.5 at the end. The result is the largest gap, 0.5,
    // and not the mean of 0.35, so one bad end is enough to make two lines differ.
    EXPECT_NEAR(StrokeMatcher::frechet({{0, 0}, {1, 0}}, {{0, 0.2f}, {1, 0.5f}}), 0.5f, 1e-5);
}

// Rates over every stroke of the 98 characters, several hands each.
TEST(StrokeMatcher, KnowsAChildsStrokeFromAWrongOne)
{
    const std::vector<CharacterStrokes> characters = allCharacters();
    const StrokeMatcher matcher;
    const synthetic::Hand careful{};
    const synthetic::Hand& wobbly = kWobblyHand;
    enum class Kind { Careful, Wobbly, Backwards, Elsewhere, OtherStroke };
    // The bounds are shares of accepted strokes. Proper strokes have a floor and wrong ones a
    // ceiling, so making the matcher more lenient or stricter shows up on one side or the other.
    const struct {
        const char* what;
        Kind kind;
        float minAccepted, maxAccepted;
    } cases[] = {
        {"a careful stroke", Kind::Careful, 0.99f, 1},
        {"a wobbly, offset, slanted stroke", Kind::Wobbly, 0.96f, 1},
        {"a careful stroke drawn backwards", Kind::Backwards, 0, 0.01f},
        {"a careful stroke a third of the box away", Kind::Elsewhere, 0, 0.02f},
        {"another stroke of the same character", Kind::OtherStroke, 0, 0.03f},
    };
    for (const auto& c : cases) {
        // Seeded anew for each case, so that adding or reordering cases leaves the numbers of the
        // others alone.
        synthetic::Random random(2024);
        int tried = 0, accepted = 0;
        for (const CharacterStrokes& ch : characters) {
            for (std::size_t s = 0; s < ch.count(); ++s) {
                const Line& expected = ch.lines()[s];
                for (int round = 0; round < 4; ++round) {
                    Line drawn;
                    switch (c.kind) {
                        case Kind::Careful:
                            drawn = synthetic::draw(expected, careful, random);
                            break;
                        case Kind::Wobbly:
                            drawn = synthetic::draw(expected, wobbly, random);
                            break;
                        case Kind::Backwards:
                            drawn = synthetic::reversed(synthetic::draw(expected, careful, random));
                            break;
                        case Kind::Elsewhere: {
                            // A random direction between 0 and a full turn. Cosine and sine times
                            // 0.33 make the move 0.33 long whichever way it goes.
                            const float a = random.between(0, 6.2832f);
                            drawn = synthetic::moved(synthetic::draw(expected, careful, random),
                                                     {0.33f * std::cos(a), 0.33f * std::sin(a)});
                            break;
                        }
                        case Kind::OtherStroke:
                            // The continue belongs to the loop over the rounds, so a character
                            // with a single stroke is not counted as tried. It also keeps the
                            // remainder below from dividing by zero.
                            if (ch.count() < 2) continue;
                            // The step from s runs from 1 to count - 1, so the stroke itself is
                            // never picked. With three strokes and s = 2, round 0 gives 3 % 3 = 0,
                            // round 1 gives 4 % 3 = 1, and round 2 starts over with 0.
                            drawn = synthetic::draw(ch.lines()[(s + 1 + round % (ch.count() - 1)) % ch.count()],
                                                    careful, random);
                            break;
                    }
                    ++tried;
                    accepted += matcher.matches(drawn, expected);
                }
            }
        }
        // If no character could be loaded this is 0 / 0, which is not a number, and both checks
        // below fail instead of passing on nothing.
        const float rate = static_cast<float>(accepted) / static_cast<float>(tried);
        // Prints the rate of passing cases too, so that it can be seen how close a change brings
        // them to their bounds.
        std::printf("%-45s accepted %5.1f %% of %d\n", c.what, rate * 100, tried);
        EXPECT_GE(rate, c.minAccepted) << c.what;
        EXPECT_LE(rate, c.maxAccepted) << c.what;
    }
}

// With no outline to trace, whole characters as a child writes them, full
// size or half size in each quarter of the frame in turn: each stroke judged
// after fitting the child's earlier strokes. Rates over every stroke of the
// 98 characters, four tries each.
TEST(ChildsPlacement, TakesAWellShapedCharacterOfAnySizeAnywhereAndRefusesWrongStrokes)
{
    const std::vector<CharacterStrokes> characters = allCharacters();
    const StrokeMatcher matcher;
    const synthetic::Hand careful{};
    const synthetic::Hand& wobbly = kWobblyHand;
    // What is done to the stroke judged; a move is relative to the earlier
    // strokes and another stroke needs a second one, so those skip what they cannot test.
    enum class Wrong { None, Backwards, Moved, OtherAsFirst, OtherLater };
    // The bounds differ with what can be known: a small wobbly character gets a lower floor than a
    // full-size one, and a wrong first stroke a much higher ceiling than a wrong later one.
    const struct {
        const char* what;
        const synthetic::Hand& hand;
        bool small;
        Wrong wrong;
        float minAccepted, maxAccepted;
    } cases[] = {
        {"careful", careful, false, Wrong::None, 0.99f, 1},
        {"wobbly", wobbly, false, Wrong::None, 0.97f, 1},
        {"careful, small and off-centre", careful, true, Wrong::None, 0.98f, 1},
        {"wobbly, small and off-centre", wobbly, true, Wrong::None, 0.92f, 1},
        {"backwards", careful, false, Wrong::Backwards, 0, 0.01f},
        {"backwards, small and off-centre", careful, true, Wrong::Backwards, 0, 0.01f},
        {"a later stroke moved a third", careful, false, Wrong::Moved, 0, 0.02f},
        {"a later stroke moved a third, small", careful, true, Wrong::Moved, 0, 0.02f},
        {"another stroke in its place, later", careful, false, Wrong::OtherLater, 0, 0.03f},
        {"another stroke in its place, later, small", careful, true, Wrong::OtherLater, 0, 0.03f},
        // With nothing to place it by, a first stroke of the same shape as
        // the one expected (the strokes of 三) cannot be told from it.
        {"another stroke in its place, as the first", careful, false, Wrong::OtherAsFirst, 0, 0.3f},
    };
    for (const auto& c : cases) {
        synthetic::Random random(2025);
        int tried = 0, accepted = 0;
        for (const CharacterStrokes& ch : characters) {
            const std::vector<Line>& model = ch.lines();
            for (int round = 0; round < 4; ++round) {
                // The child's own box: the frame, or a quarter of it at half size.
                const ScaleShift place =
                    c.small ? ScaleShift{0.5f, {0.5f * (round % 2), 0.5f * (round / 2)}} : ScaleShift{};
                // The whole character is drawn before any stroke is judged. The cases that swap
                // strokes need the later ones early, and all strokes must share the same box.
                std::vector<Line> written;
                for (const Line& stroke : model)
                    written.push_back(place.apply(synthetic::draw(stroke, c.hand, random)));
                // New for every try, so that no fit is carried over from another character or
                // another quarter.
                ChildsPlacement placement;
                for (std::size_t s = 0; s < model.size(); ++s) {
                    // A copy, so that the wrong version can be judged while written[s] stays as it
                    // was for placement.add().
                    Line drawn = written[s];
                    bool counted = true;
                    switch (c.wrong) {
                        case Wrong::None:
                            break;
                        case Wrong::Backwards:
                            drawn = synthetic::reversed(drawn);
                            break;
                        case Wrong::Moved: {
                            counted = s > 0;
                            const float a = random.between(0, 6.2832f);
                            // The move is scaled with the child's box: 0.33 at full size and 0.165
                            // at half size, a third of the character's own size in both cases.
                            drawn =
                                synthetic::moved(drawn, lark::Vec2{std::cos(a), std::sin(a)} * (0.33f * place.scale));
                            break;
                        }
                        case Wrong::OtherAsFirst:
                        case Wrong::OtherLater:
                            // The comparison of the two conditions lets OtherAsFirst count at s =
                            // 0 and OtherLater at every s above 0. The check for more than one
                            // stroke comes first and also guards the remainder by size - 1 below.
                            counted = model.size() > 1 && (c.wrong == Wrong::OtherAsFirst) == (s == 0);
                            if (counted)
                                drawn = written[(s + 1 + static_cast<std::size_t>(round) % (model.size() - 1)) %
                                                model.size()];
                            break;
                    }
                    if (counted) {
                        ++tried;
                        accepted += placement.judge(matcher, drawn, model[s]).ok;
                    }
                    // Added after judging, so that a stroke is never judged by a fit that already
                    // includes it. It is the proper stroke that is added, even when a wrong one
                    // was judged, so the later strokes are still measured against a good fit.
                    placement.add(written[s], model[s]);
                }
            }
        }
        const float rate = static_cast<float>(accepted) / static_cast<float>(tried);
        std::printf("%-45s accepted %5.1f %% of %d\n", c.what, rate * 100, tried);
        EXPECT_GE(rate, c.minAccepted) << c.what;
        EXPECT_LE(rate, c.maxAccepted) << c.what;
    }
}

TEST(StrokeMatcher, RefusesTapsAndSlips)
{
    const Line across = {{0.1f, 0.5f}, {0.9f, 0.5f}};
    // No point, one point, two equal points, and a slip of 0.02 against a stroke 0.8 long. Those
    // with points start exactly where the stroke starts, so it is their missing length that has
    // them refused.
    const Line cases[] = {{}, {{0.1f, 0.5f}}, {{0.1f, 0.5f}, {0.1f, 0.5f}}, {{0.1f, 0.5f}, {0.12f, 0.5f}}};
    for (const Line& drawn : cases) EXPECT_FALSE(StrokeMatcher().matches(drawn, across)) << drawn.size();
}

TEST(StrokeLesson, GivesStarsFromTheMissesAndHelps)
{
    // 十: across, then down.
    const auto ten = CharacterStrokes::load(strokesFile(10));
    ASSERT_TRUE(ten);
    const Line across = ten->lines()[0], down = ten->lines()[1];
    // Lies in the lower right corner and resembles neither stroke of 十, so it is a miss whichever
    // of the two is expected.
    const Line scribble = {{0.9f, 0.1f}, {0.8f, 0.15f}, {0.85f, 0.2f}};
    // In the swapped case `down` is a miss while `across` is expected, then both match: two stars,
    // one miss. Three scribbles have `across` given, and `down` then finishes the character: one
    // star, three misses, one help. An unfinished character has no stars even without a miss.
    const struct {
        const char* what;
        std::vector<Line> strokes;
        int stars, misses, helps;
    } cases[] = {
        {"in order", {across, down}, 3, 0, 0},
        {"swapped, then in order", {down, across, down}, 2, 1, 0},
        {"two misses on the last stroke", {across, scribble, across, down}, 2, 2, 0},
        {"three misses give the stroke", {scribble, scribble, scribble, down}, 1, 3, 1},
        {"not finished", {across}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A new lesson for each case, as misses and helps add up over the whole lesson.
        StrokeLesson lesson(*ten);
        for (const Line& stroke : c.strokes) lesson.judge(stroke);
        EXPECT_EQ(lesson.stars(), c.stars) << c.what;
        EXPECT_EQ(lesson.misses(), c.misses) << c.what;
        EXPECT_EQ(lesson.helps(), c.helps) << c.what;
    }
}

TEST(StrokeLesson, TheThirdMissGivesTheStrokeAndMovesOn)
{
    StrokeLesson lesson(*CharacterStrokes::load(strokesFile(10)));
    const Line nowhere = {{0.9f, 0.9f}, {0.95f, 0.95f}};
    EXPECT_FALSE(lesson.judge(nowhere).helped);
    EXPECT_FALSE(lesson.judge(nowhere).helped);
    // The outcome names the stroke that was judged, index 0, while next() already stands at 1. It
    // is a miss and a help at once, so `ok` alone does not tell whether the lesson has moved on.
    // The count of misses starts again for the new stroke.
    const StrokeLesson::Outcome third = lesson.judge(nowhere);
    EXPECT_EQ(third.index, 0);
    EXPECT_FALSE(third.ok);
    EXPECT_TRUE(third.helped);
    EXPECT_EQ(lesson.next(), 1);
    EXPECT_EQ(lesson.missesOnNext(), 0);
    // Drawing the model's own line is a certain match, and it finishes the character.
    lesson.judge(lesson.line(1));
    EXPECT_TRUE(lesson.finished());
    // Judging after the end is allowed and changes nothing. The same line that matched a moment
    // ago now gives false, and the stars stay at 1.
    const StrokeLesson::Outcome after = lesson.judge(lesson.line(1));
    EXPECT_FALSE(after.ok) << "nothing is judged once the character is done";
    EXPECT_EQ(lesson.stars(), 1);
}

TEST(StrokeLesson, JudgedWhereTheChildWritesAHalfSizeCharacterInAnyQuarterPasses)
{
    // 一 has a single stroke, so its size and place must be found from that one line. 大 also has
    // strokes that are judged by the earlier ones.
    for (int character : {1, 13}) {  // 一 and 大
        const auto strokes = CharacterStrokes::load(strokesFile(character));
        ASSERT_TRUE(strokes);
        for (int quarter = 0; quarter < 4; ++quarter) {
            // Bit 0 of the quarter moves the half-size box to the right, bit 1 moves it up:
            // quarter 2 gives a shift of (0, 0.5), the upper left.
            const ScaleShift half{0.5f, {0.5f * (quarter % 2), 0.5f * (quarter / 2)}};
            // The same strokes are judged both ways. Measured against the full frame at least one
            // has to miss, which shows that it is the fitting that makes them pass.
            for (bool whereTheChildWrites : {false, true}) {
                StrokeLesson lesson(*strokes);
                // Set before the first stroke, since it decides how each one is judged.
                lesson.judgeWhereTheChildWrites(whereTheChildWrites);
                for (const Line& stroke : strokes->lines()) lesson.judge(half.apply(stroke));
                const std::string what = std::to_string(character) + " in quarter " + std::to_string(quarter) +
                                         (whereTheChildWrites ? " fitted" : "");
                if (whereTheChildWrites) {
                    EXPECT_EQ(lesson.stars(), 3) << what;
                    // Hints and helped strokes go where the child writes.
                    const lark::Vec2 middle = lesson.modelToChild().apply(lark::Vec2{0.5f, 0.5f});
                    // The fit has to find the transform that was put in: scale 0.5, and the middle
                    // (0.5, 0.5) moved to 0.25 plus the shift. For quarter 3 that is (0.75, 0.75).
                    EXPECT_NEAR(lesson.modelToChild().scale, 0.5f, 1e-3) << what;
                    EXPECT_NEAR(middle.x, 0.25f + 0.5f * (quarter % 2), 1e-3) << what;
                    EXPECT_NEAR(middle.y, 0.25f + 0.5f * (quarter / 2), 1e-3) << what;
                } else {
                    EXPECT_GT(lesson.misses(), 0) << what;
                }
            }
        }
    }
}
