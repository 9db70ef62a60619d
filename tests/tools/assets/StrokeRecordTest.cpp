// Stroke records: the outline paths read into segments, damaged records
// refused with the file named, and the 98 records under content/strokes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/testing/TempDir.h"
#include "tools/assets/src/Content.h"
#include "tools/assets/src/StrokePath.h"
#include "tools/assets/src/StrokeRecord.h"

namespace fs = std::filesystem;
using vsassets::parseStrokePath;
using vsassets::PathSegment;
using vsassets::StrokeRecord;
using Op = PathSegment::Op;

// One path runs through M, Q, L, C and Z, with a negative fraction among the numbers. A segment
// carries as many points as its command takes: one for a move or line, two for a quadratic curve,
// three for a cubic, none for a close.
TEST(StrokePath, ReadsEveryCommandOfTheRecords)
{
    const auto segments = parseStrokePath("M 518 382 Q 572 385 623 389 L 900 -12.5 C 1 2 3 4 5 6 Z");
    const std::vector<PathSegment> expected = {{Op::Move, {{{518, 382}}}},
                                               {Op::Quad, {{{572, 385}, {623, 389}}}},
                                               {Op::Line, {{{900, -12.5}}}},
                                               {Op::Cubic, {{{1, 2}, {3, 4}, {5, 6}}}},
                                               {Op::Close, {}}};
    EXPECT_EQ(segments, expected);
}

// The path also mixes commas, spaces and no separator at all. It reads as a move to 1,2, a line to
// 3,4, a curve through 5,6 to 7,8 and a second curve through 9,10 to 11,12. That second curve is
// segments[3], and its points[1] is the end point.
TEST(StrokePath, TakesNumbersThatRepeatACommandAsSVGDoes)
{
    // After M further pairs are lines; after Q further pairs of points are curves.
    const auto segments = parseStrokePath("M1,2 3,4Q5 6 7 8 9 10 11 12Z");
    const std::vector<Op> ops = {Op::Move, Op::Line, Op::Quad, Op::Quad, Op::Close};
    ASSERT_EQ(segments.size(), ops.size());
    for (std::size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(segments[i].op, ops[i]) << i;
    EXPECT_EQ(segments[3].points[1], (vsassets::PathPoint{11, 12}));
}

// The entries without a note are an empty path, a blank one, an arc command, numbers with no
// command before them and a minus sign with no digits. The parser has to throw for them, not
// return the segments read so far.
TEST(StrokePath, RefusesWhatItCannotDraw)
{
    const char* broken[] = {"",
                            "   ",
                            "L 1 2 Z",        // does not start with M
                            "M 1 2 l 3 4 Z",  // relative command
                            "M 1 2 A 1 1 0 0 1 3 4",
                            "M 1 2 L 3",        // a coordinate missing
                            "M 1 2 L 3 x",      // not a number
                            "M 1 2 L 3 4e999",  // not finite
                            "M 1 2 L 99999 4",  // far outside the box
                            "12 34",
                            "M - 2"};
    for (const char* path : broken) EXPECT_THROW(parseStrokePath(path), std::runtime_error) << '"' << path << '"';
}

// Each test gets its own temporary folder. Repeated writes within a test replace the same
// record.json, so the path stays the same from case to case.
class DamagedRecord : public testing::Test {
protected:
    std::string write(const std::string& text)
    {
        const std::string path = dir.file("record.json").string();
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // caller loads it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    lark::testing::TempDir dir;
};

// The cases go from broken JSON through wrong types to wrong contents. They pin these rules: at
// least one stroke, as many medians as strokes, two or more points in a median, two numbers in a
// point, coordinates within bounds, and radStrokes as an array of indices from 0 to the stroke
// count less one. With a single stroke, index 1 is therefore already out of range.
TEST_F(DamagedRecord, IsRefusedWithTheFileNamed)
{
    // The inner quotes are part of the value, so it can be pasted into the record as a JSON
    // string.
    const std::string wellFormedStroke = R"("M 1 2 L 3 4 Z")";
    const std::string median = R"([[1, 2], [3, 4]])";
    const std::string cases[] = {
        "{\"strokes\": [",
        "[]",
        R"({"medians": []})",
        R"({"strokes": [], "medians": []})",
        R"({"strokes": "M 1 2 Z", "medians": [[]]})",
        R"({"strokes": [7], "medians": [[]]})",
        R"({"strokes": ["M 1 2 L"], "medians": [[]]})",
        R"({"strokes": [)" + wellFormedStroke + R"(]})",
        R"({"strokes": [)" + wellFormedStroke + R"(], "medians": [)" + median + "," + median + "]}",
        R"({"strokes": [)" + wellFormedStroke + R"(], "medians": [[[1, 2]]]})",
        R"({"strokes": [)" + wellFormedStroke + R"(], "medians": [[[1, 2], [3, "4"]]]})",
        R"({"strokes": [)" + wellFormedStroke + R"(], "medians": [[[1, 2], [3, 4, 5]]]})",
        R"({"strokes": [)" + wellFormedStroke + R"(], "medians": [[[1, 2], [3, 99999]]]})",
        R"({"strokes": [)" + wellFormedStroke + R"(], "medians": [)" + median + R"(], "radStrokes": [1]})",
        R"({"strokes": [)" + wellFormedStroke + R"(], "medians": [)" + median + R"(], "radStrokes": [-1]})",
        R"({"strokes": [)" + wellFormedStroke + R"(], "medians": [)" + median + R"(], "radStrokes": 0})",
        R"({"strokes": [)" + wellFormedStroke + R"(], "medians": [[]], "pad": ")" + std::string(2 << 20, 'x') + "\"}",
    };
    for (const auto& text : cases) {
        const std::string path = write(text);
        try {
            StrokeRecord::load(path);
            // Cut to 80 characters because one case carries two megabytes of padding.
            ADD_FAILURE() << "accepted: " << text.substr(0, 80);
        } catch (const std::runtime_error& e) {
            // Many records are loaded in one go, so the message has to say which file is at fault.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(StrokeRecord::load(dir.file("absent.json").string()), std::runtime_error);
}

// The listed 2, 0, 2 come out as 0, 2: sorted, with the repeat dropped. Stroke indices count from
// 0, so isRadical(1) asks about the second stroke.
TEST_F(DamagedRecord, KeepsTheRadicalStrokesInOrderOnce)
{
    const auto record = StrokeRecord::load(
        write(R"({"strokes": ["M 0 0 Z", "M 1 1 Z", "M 2 2 Z"], "medians": [[[0, 0], [1, 1]], [[1, 1], [2, 2]],)"
              R"( [[2, 2], [3, 3]]], "radStrokes": [2, 0, 2]})"));
    EXPECT_EQ(record.radicalStrokes, (std::vector<int>{0, 2}));
    EXPECT_TRUE(record.isRadical(2));
    EXPECT_FALSE(record.isRadical(1));
}

// Comparing the two sets catches both a character without a record and a record that no character
// uses. Only .json files count, so the licence beside them does not upset the comparison.
TEST(StrokeRecords, CoverEveryCharacterAndNothingElse)
{
    const auto content = vsassets::Content::load(VERSOLARK_CONTENT_DIR);
    std::set<std::string> expected;
    for (const auto& ch : content.characters) expected.insert(ch.glyph + ".json");
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(fs::path(VERSOLARK_CONTENT_DIR) / "strokes"))
        if (entry.path().extension() == ".json") found.insert(entry.path().filename().string());
    EXPECT_EQ(found, expected);
    // The records' licence travels with them.
    EXPECT_GT(fs::file_size(fs::path(VERSOLARK_CONTENT_DIR) / "strokes" / "ARPHICPL.TXT"), 1000u);
}

// Spot checks against known characters, with radical strokes counted from 0. A radical need not be
// one run: the box of 四 is closed by its last stroke, giving 0, 1, 4. 一 and 鱼 are radicals
// themselves, and their lists are empty.
TEST(StrokeRecords, GiveTheStrokeCountsAndRadicalsOfTheCharacters)
{
    const auto content = vsassets::Content::load(VERSOLARK_CONTENT_DIR);
    const struct {
        const char* glyph;
        int strokes;
        std::vector<int> radical;
    } cases[] = {{"一", 1, {}},         {"四", 5, {0, 1, 4}}, {"我", 7, {1, 4, 5, 6}},        {"你", 7, {0, 1}},
                 {"家", 10, {0, 1, 2}}, {"鱼", 8, {}},        {"笑", 10, {0, 1, 2, 3, 4, 5}}, {"爱", 10, {0, 1, 2, 3}}};
    for (const auto& c : cases) {
        const auto ch = std::find_if(content.characters.begin(), content.characters.end(),
                                     [&](const auto& ch) { return ch.glyph == c.glyph; });
        // Stops here if the character is absent, since the lines below dereference the iterator.
        ASSERT_NE(ch, content.characters.end()) << c.glyph;
        EXPECT_EQ(ch->strokeCount(), c.strokes) << c.glyph;
        EXPECT_EQ(ch->strokeOrder.radicalStrokes, c.radical) << c.glyph;
    }
}
