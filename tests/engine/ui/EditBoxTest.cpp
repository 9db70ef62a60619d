/*
 * Drives an edit box through simulated taps, typing, deleting and pasting, and checks its text,
 * what its delegate is told and where the engine sends text input. Typed text reaches a box only
 * while it is the input target, which a tap or openKeyboard makes it, so the tests begin editing
 * before they type. The fixture's recorder keeps the whole text after each reported change, and
 * its counts tell silent changes from reported ones. The later tests read screenshot pixels to
 * check scrolling, the caret and the focus frame.
 */
#include "engine/core/Clipboard.h"
#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/core/Texture.h"
#include "engine/ui/EditBox.h"
#include "tests/engine/ui/UiTest.h"

#include <string>
#include <vector>

namespace lark::ui::test {
namespace {

std::string repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Stores the text as it stands after each change, not the piece added, so a test can compare the
// full sequence of states.
class Recorder : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { ++began; }
    void editBoxTextChanged(EditBox*, const std::string& text) override { changes.push_back(text); }
    void editBoxReturn(EditBox*) override { ++returns; }

    int began = 0, returns = 0;
    std::vector<std::string> changes;
};

// A 300 x 60 box centred at (400, 240).
class EditBoxTest : public UiTest {
protected:
    void SetUp() override
    {
        box = add(EditBox::create({300, 60}, "box.png"));
        box->setPosition(400, 240);
        box->setFontName("Marker Felt");
        box->setFontSize(30);
        box->setPlaceHolder("please type");
        box->setDelegate(&recorder);
    }

    // Null while nothing is being edited, so tests that dereference it must begin editing first.
    TextInputTarget* target() { return engine().events().textInputTarget(); }

    EditBox* box = nullptr;
    Recorder recorder;
};

TEST_F(EditBoxTest, TapInsideBeginsEditingAndTypedTextArrives)
{
    // The box covers 250..550 x 210..270, so this tap misses it and must not start an edit.
    host().tap({100, 100});
    EXPECT_EQ(target(), nullptr);
    host().tap({400, 240});
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(target(), box);
    EXPECT_EQ(recorder.began, 1);
    host().type("ab");
    host().type("c");
    target()->deleteBackward();
    EXPECT_EQ(box->getText(), "ab");
    // One report per call: two typed pieces and one deletion make three, even though the first
    // piece has two letters.
    EXPECT_EQ(recorder.changes, (std::vector<std::string>{"ab", "abc", "ab"}));
    host().tap({400, 240});
    EXPECT_EQ(recorder.began, 1) << "a tap while editing does not begin again";
}

TEST_F(EditBoxTest, MaximumLengthCountsCharactersNotBytes)
{
    struct Case {
        const char* name;
        int maxLength;
        std::vector<std::string> typed;
        std::string text;
        // The number of reports expected. A piece refused outright gives none: 500 characters fill
        // the box with one report, and the 501st adds no second.
        std::size_t changes;
    };
    const std::string han = "\xe6\xb1\x89";          // 汉, three bytes
    const std::string zi = "\xe5\xad\x97";           // 字
    const std::string kShownStray = "\xef\xbf\xbd";  // U+FFFD, as a label shows a byte that is no character
    // In the cut sequence the literal is split because b and c are hex digits and would otherwise
    // be read as part of the escape before them. There the text is a, one replacement for the two
    // stray bytes, then b, which makes three, so c is dropped.
    const Case cases[] = {
        {"500 Chinese characters fit", 500, {repeat(han, 499), han}, repeat(han, 500), 2},
        {"the 501st is refused", 500, {repeat(han, 500), zi}, repeat(han, 500), 1},
        {"cut at a character boundary", 5, {"ab" + han + zi + "cd"}, "ab" + han + zi + "c", 1},
        {"emoji count as one",
         2,
         {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"},
         "\xf0\x9f\x98\x80\xf0\x9f\x98\x80",
         1},
        {"line breaks count too", 3, {"a\nb\nc"}, "a\nb", 1},
        {"no limit", 0, {repeat(zi, 600)}, repeat(zi, 600), 1},
        {"stray continuation bytes count as shown", 20, {repeat("\x80", 100000)}, repeat(kShownStray, 20), 1},
        {"a cut sequence is one character",
         3,
         {"a\xe6\xb1"
          "bc"},
         "a" + kShownStray + "b",
         1},
        {"bytes that start nothing", 2, {"\xff\xc0\x80z"}, kShownStray + kShownStray, 1},
    };
    // This mode keeps line breaks in the text, which the case that counts them needs: a, break, b
    // fills a limit of 3.
    box->setInputMode(EditBox::InputMode::ANY);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->setText("");
        box->setMaxLength(c.maxLength);
        recorder.changes.clear();
        box->openKeyboard();
        for (const std::string& piece : c.typed) host().type(piece);
        EXPECT_EQ(box->getText(), c.text);
        EXPECT_EQ(recorder.changes.size(), c.changes);
    }
}

TEST_F(EditBoxTest, DeletingRemovesAWholeCharacter)
{
    box->setText("a\xe6\xb1\x89");
    box->openKeyboard();
    target()->deleteBackward();
    // One deletion takes all three bytes of the last character, leaving no partial sequence
    // behind.
    EXPECT_EQ(box->getText(), "a");
    target()->deleteBackward();
    target()->deleteBackward();
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(recorder.changes, (std::vector<std::string>{"a", ""})) << "deleting nothing changes nothing";
}

TEST_F(EditBoxTest, SetTextIsCutButNotReported)
{
    box->setMaxLength(2);
    box->setText("\xe6\xb1\x89\xe6\xb1\x89\xe6\xb1\x89");
    // The limit applies to text set by code as well: three characters of three bytes each are cut
    // to two, six bytes.
    EXPECT_EQ(box->getText(), "\xe6\xb1\x89\xe6\xb1\x89");
    EXPECT_TRUE(recorder.changes.empty());
}

TEST_F(EditBoxTest, MultiLineKeepsLineBreaksWhileSingleLineEndsAtOne)
{
    box->setInputMode(EditBox::InputMode::ANY);
    box->openKeyboard();
    host().type("one\r\ntwo");
    target()->returnPressed();
    // The typed pair \r\n becomes a single \n, and the return key adds the last one instead of
    // ending the edit.
    EXPECT_EQ(box->getText(), "one\ntwo\n");
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(recorder.returns, 0);

    box->setText("");
    // The mode changes while the box is still the input target, so the typing below needs no new
    // tap.
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    host().type("one\ntwo");
    // The line break ends the edit and counts as one return; the "two" after it in the same piece
    // is dropped.
    EXPECT_EQ(box->getText(), "one");
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(recorder.returns, 1);
    host().type("more");
    EXPECT_EQ(box->getText(), "one") << "typing after the edit ended goes nowhere";
}

TEST_F(EditBoxTest, EditingEndsWhenTheBoxIsDisabledOrLeaves)
{
    box->setEnabled(false);
    host().tap({400, 240});
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(recorder.began, 0);

    box->setEnabled(true);
    host().tap({400, 240});
    ASSERT_TRUE(box->isEditing());
    box->setEnabled(false);
    // Disabling must also release the engine's input target, or later typing would still reach the
    // box.
    EXPECT_EQ(target(), nullptr);

    box->setEnabled(true);
    box->openKeyboard();
    // From here the box is not used again, as leaving its parent may have freed it; the check asks
    // the engine instead.
    box->removeFromParent();
    EXPECT_EQ(target(), nullptr);
}

TEST_F(EditBoxTest, TappingAnotherBoxMovesTheInput)
{
    EditBox* other = add(EditBox::create({300, 60}, "box.png"));
    // This box covers y 70..130 and the first 210..270, so neither tap can hit both.
    other->setPosition(400, 100);
    host().tap({400, 240});
    host().type("first");
    host().tap({400, 100});
    host().type("second");
    EXPECT_EQ(box->getText(), "first");
    EXPECT_EQ(other->getText(), "second");
    EXPECT_FALSE(box->isEditing());
}

// Black text on the light box: whether any dark pixel lies in the box's
// left or right quarter.
TEST_F(EditBoxTest, ALongSingleLineShowsItsEnd)
{
    // The background is 230 in red, green and blue, so the threshold of 100 below tells black text
    // from it clearly.
    writeImage("light.png", 60, 30, {230, 230, 230, 255});
    EditBox* line = add(EditBox::create({300, 60}, "light.png"));
    line->setPosition(400, 100);  // x 250..550
    line->setFontColor(Color3B::black());
    line->setFontSize(30);
    // Scans rows 80 to 119, inside the box's 70..130, from fromX up to but not including toX.
    // Reading the red byte is enough, since the text is black and the background grey.
    auto darkIn = [&](int fromX, int toX) {
        const std::string path = dataDir() + "line.png";
        EXPECT_TRUE(host().shot(path));
        const auto image = Image::decodeFile(path);
        for (int y = 80; y < 120; ++y) {
            for (int x = fromX; x < toX; ++x) {
                if (image->rgba[static_cast<std::size_t>(((image->height - 1 - y) * image->width + x) * 4)] < 100) {
                    return true;
                }
            }
        }
        return false;
    };
    // Short text stays at the left: the left quarter, 250..325, has dark pixels and the right
    // quarter, 475..550, has none.
    line->setText("ab");
    EXPECT_TRUE(darkIn(250, 325));
    EXPECT_FALSE(darkIn(475, 550));
    // Thirty wide characters at size 30 need far more than the 300 points of the box, so dark
    // pixels at the right show that the view follows the end.
    line->setText(repeat("\xe6\xb1\x89", 30));
    EXPECT_TRUE(darkIn(475, 550));
}

// The caret blinks at the end of the text only while editing, shows at
// once after each change, and the box wears its focus frame meanwhile.
TEST_F(EditBoxTest, WhileEditingACaretBlinksAfterTheTextInsideAFocusFrame)
{
    const auto pixel = [this](Vec2 at) {
        EXPECT_TRUE(host().shot(dataDir() + "caret.png"));
        const auto image = Image::decodeFile(dataDir() + "caret.png");
        const auto x = static_cast<int>(at.x), y = image->height - 1 - static_cast<int>(at.y);
        const std::uint8_t* p = &image->rgba[(static_cast<std::size_t>(y) * image->width + x) * 4];
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    const Vec2 origin{250, 210};  // the box's lower-left corner in the window
    // One point in from the left edge and halfway up, where the frame is drawn but no text or
    // caret reaches.
    const Vec2 frame = origin + Vec2{1, 30};
    const Color4B unfocused = pixel(frame);
    EXPECT_FALSE(box->isCaretShown());
    host().tap({400, 240});
    EXPECT_NE(pixel(frame), unfocused) << "the focus frame";
    const Rect empty = box->caretRect();
    EXPECT_NEAR(empty.minX(), 14, 0.01) << "at the start while there is no text";
    host().type("ab");
    const Rect caret = box->caretRect();
    EXPECT_GT(caret.minX(), empty.minX() + 20) << "after the two letters";
    EXPECT_LT(caret.minX(), 150);
    EXPECT_GT(caret.size.height, 25);
    // caretRect is relative to the box, so the origin is added to get a window point, here one
    // point into the caret at half its height.
    const Vec2 middle = origin + Vec2{caret.minX() + 1, caret.minY() + caret.size.height / 2};
    // The waits add up: the checks fall 0.1, 0.6, 1.1 and 1.6 seconds after typing, well between
    // the changes of a caret that flips every half second.
    const struct {
        double wait;
        bool shown;
    } phases[] = {{0.1, true}, {0.5, false}, {0.5, true}, {0.5, false}};
    for (const auto& phase : phases) {
        host().advance(phase.wait);
        EXPECT_EQ(box->isCaretShown(), phase.shown) << "at " << engine().director().getTime();
        EXPECT_EQ(pixel(middle) == (Color4B{255, 255, 255, 255}), phase.shown);
    }
    // The last phase left the caret hidden, so finding it shown right after this letter proves
    // that a change restarts the blink.
    host().type("c");
    EXPECT_TRUE(box->isCaretShown()) << "typing shows it at once";
    EXPECT_GT(box->caretRect().minX(), caret.minX());
    box->closeKeyboard();
    EXPECT_FALSE(box->isCaretShown());
    EXPECT_EQ(pixel(frame), unfocused);
}

TEST_F(EditBoxTest, AMultiLineCaretFollowsTheLastLine)
{
    EditBox* area = add(EditBox::create({300, 200}, "box.png"));
    area->setPosition(400, 240);
    area->setFontSize(30);
    area->setInputMode(EditBox::InputMode::ANY);
    area->openKeyboard();
    const Rect first = area->caretRect();
    // The closing line break opens an empty third line, so the caret belongs there, not after
    // "cd".
    host().type("ab\ncd\n");
    const Rect third = area->caretRect();
    EXPECT_NEAR(third.minX(), first.minX(), 0.01) << "a new line starts at the left";
    // y grows upwards, so two lines down is a smaller y by two caret heights.
    EXPECT_NEAR(third.minY(), first.minY() - 2 * third.size.height, 1);
}

// Pasted text takes the same limits as typed text and leaves a single-line
// box in editing; a clipboard far larger than the box is read only as far
// as the box can hold.
TEST_F(EditBoxTest, PasteTakesTheClipboardWithinTheBoxLimits)
{
    const std::string huge = repeat("\xe5\xad\x97", 3'000'000);  // 9 MB of 字
    // A \r\n pair counts as one break, so "cd\r\nef\ng" gives two spaces, not three. In the stray
    // byte case, 0xff becomes one replacement and the unfinished pair after it another.
    const struct {
        const char* what;
        EditBox::InputMode mode;
        int maxLength;
        std::string before, clipboard, after;
    } cases[] = {
        {"line breaks become spaces", EditBox::InputMode::SINGLE_LINE, 0, "ab", "cd\r\nef\ng", "abcd ef g"},
        {"kept in a multi-line box", EditBox::InputMode::ANY, 0, "x", "1\r\n2", "x1\n2"},
        {"cut at the limit in characters", EditBox::InputMode::SINGLE_LINE, 5, "ab", "\xe6\xb1\x89\xe5\xad\x97ok",
         "ab\xe6\xb1\x89\xe5\xad\x97o"},
        {"stray bytes shown as replacements", EditBox::InputMode::SINGLE_LINE, 0, "", "a\xff\xe6\xb1",
         "a\xef\xbf\xbd\xef\xbf\xbd"},
        {"a huge clipboard", EditBox::InputMode::SINGLE_LINE, 500, "", huge, repeat("\xe5\xad\x97", 500)},
        {"nothing to paste", EditBox::InputMode::SINGLE_LINE, 0, "ab", "", "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box->setInputMode(c.mode);
        box->setMaxLength(c.maxLength);
        box->setText(c.before);
        box->openKeyboard();
        engine().clipboard().setText(c.clipboard);
        // Cleared after the setup, so that what is counted below comes from the paste alone.
        recorder.changes.clear();
        host().paste();
        EXPECT_EQ(box->getText(), c.after);
        // A whole paste is one report however long it is, and an empty clipboard gives none.
        EXPECT_EQ(recorder.changes.size(), c.after == c.before ? 0u : 1u);
        // Here pasting differs from typing, where a line break ends the edit of a single-line box
        // and reports a return.
        EXPECT_TRUE(box->isEditing());
        EXPECT_EQ(recorder.returns, 0);
    }
}

}  // namespace
}  // namespace lark::ui::test
