/*
 * Checks how pinyin is laid out over a poem's title and verses by starting the headless app on a
 * real screen and comparing the positions of its labels. A test first stores the poem with
 * writePoem(), then opens the player or the play settings, because the screen reads the database
 * that is there when it starts. Labels are found by their exact text and compared in world
 * coordinates, since they may hang under different parents. The last test follows the pinyin
 * switch from the settings screen through the stored setting to the player.
 */
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/RadioButton.h"
#include "poems/PoemModules.h"
#include "poems/PoemRubyText.h"
#include "tests/poems/PoemScreenFixture.h"

namespace {

// "#" separates the lines. The first has ten characters and two marks; the second has twenty and
// two, and holds each numeral twice, so a test can compare its two halves.
const char* const kText = "床前明月光，疑是地上霜。#一二三四五六七八九十，一二三四五六七八九十。";
const char* const kPinyin =
    "chuáng qián míng yuè guāng, yí shì dì shàng shuāng.#"
    "yī èr sān sì wǔ liù qī bā jiǔ shí, yī èr sān sì wǔ liù qī bā jiǔ shí.";

class PoemRubyTest : public PoemScreenTest {
protected:
    // A title pinyin with too few syllables can be passed to test the fallback; the pinyin of the
    // verses stays the same.
    void writePoem(const std::string& titlePinyin = "jìng yè sī")
    {
        FixturePoem poem{1, "静夜思", 1, "a", kText};
        poem.titlePinyin = titlePinyin;
        poem.contentPinyin = kPinyin;
        writeDb(kPoemSongModule, {{1, "李白", ""}}, {poem});
    }
    void openPlayer()
    {
        start([] { return Game637GameSence::createScene(1); });
    }
    // The labels showing `text`, in the order they were made.
    std::vector<lark::Label*> labels(const std::string& text)
    {
        std::vector<lark::Label*> found;
        for (auto* label : app.findAll<lark::Label>())
            if (label->getString() == text) found.push_back(label);
        return found;
    }
    // A label's position is given in its parent's space, so the parent does the conversion.
    static lark::Vec2 world(const lark::Label* label)
    {
        return label->getParent()->convertToWorldSpace(label->getPosition());
    }
    // Picks out the verses by their two lines, the number in kText. Returns null when no ruby text
    // has two, so callers assert before using it.
    PoemRubyText* verses()
    {
        for (auto* text : app.findAll<PoemRubyText>())
            if (text->lineCount() == 2) return text;
        return nullptr;
    }
};

}  // namespace

TEST_F(PoemRubyTest, EachSyllableStandsCentredOverItsCharacter)
{
    writePoem();
    openPlayer();
    const struct {
        const char* character;
        // These characters occur once on the screen, which lets the test take the first label
        // found. The numerals of the second line occur twice and would fail the size checks.
        const char* syllable;
    } pairs[] = {{"床", "chuáng"}, {"光", "guāng"}, {"疑", "yí"}, {"霜", "shuāng"}, {"静", "jìng"}, {"思", "sī"}};
    for (const auto& pair : pairs) {
        ASSERT_EQ(labels(pair.character).size(), 1u) << pair.character;
        ASSERT_EQ(labels(pair.syllable).size(), 1u) << pair.syllable;
        const lark::Vec2 character = world(labels(pair.character)[0]), syllable = world(labels(pair.syllable)[0]);
        EXPECT_NEAR(character.x, syllable.x, 0.5f) << pair.character;
        EXPECT_GT(syllable.y, character.y) << pair.character;
    }
    // Punctuation takes its place in the row but carries no syllable.
    ASSERT_EQ(labels("，").size(), 2u);
    const PoemRubyText* text = verses();
    ASSERT_NE(text, nullptr);
    // Ten characters and two marks make 12 labels, and the ten syllables make the other 10.
    EXPECT_EQ(text->lineLabels(0).size(), 12u + 10u);
}

// 床前明月光，疑是地上霜。: the characters stand at one pitch, wide enough for
// the widest syllable (shuāng), whatever their own syllable's width; the
// comma takes less than a pitch and no syllable.
TEST_F(PoemRubyTest, TheCharactersOfALineKeepAnEvenPitchWideEnoughForEverySyllable)
{
    writePoem();
    openPlayer();
    const PoemRubyText* text = verses();
    ASSERT_NE(text, nullptr);
    struct Cell {
        lark::Label* character;
        lark::Label* syllable = nullptr;
    };
    std::vector<Cell> cells;
    for (lark::Label* label : text->lineLabels(0)) {
        // Tells syllables from characters by a plain Latin letter. Even a short syllable such as
        // "yí" has one beside its accented vowel, while characters and punctuation have none.
        const bool letters = label->getString().find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
        if (letters)
            cells.back().syllable = label;
        else
            cells.push_back({label});
    }
    ASSERT_EQ(cells.size(), 12u);
    const auto x = [](const lark::Label* label) { return world(label).x; };
    // Converts both ends of the label to world space, so that any scaling is included and the
    // width can be compared with the pitch.
    const auto width = [](const lark::Label* label) {
        const lark::Size size = label->getContentSize();
        const lark::Vec2 a = label->convertToWorldSpace({0, 0}), b = label->convertToWorldSpace({size.width, 0});
        return b.x - a.x;
    };
    const float pitch = x(cells[1].character) - x(cells[0].character);
    float widestSyllable = 0;
    for (const Cell& cell : cells)
        if (cell.syllable) widestSyllable = std::max(widestSyllable, width(cell.syllable));
    EXPECT_GT(pitch, widestSyllable);
    // Cells 0 to 4 are the first half, 5 the comma, 6 to 10 the second half and 11 the full stop.
    // Each index here has a character of its own half to its right, so the steps onto a mark or
    // across the wrap are left out.
    for (std::size_t i : {0u, 1u, 2u, 3u, 6u, 7u, 8u, 9u}) {
        SCOPED_TRACE(cells[i].character->getString());
        EXPECT_NEAR(x(cells[i + 1].character) - x(cells[i].character), pitch, 0.5f);
        ASSERT_NE(cells[i].syllable, nullptr);
        EXPECT_NEAR(x(cells[i].syllable), x(cells[i].character), 0.5f);
    }
    for (std::size_t comma : {5u, 11u}) {
        EXPECT_EQ(cells[comma].syllable, nullptr);
        EXPECT_LT(x(cells[comma].character) - x(cells[comma - 1].character), pitch);
    }
    EXPECT_EQ(cells[5].character->getString(), "，");
}

TEST_F(PoemRubyTest, ALongLineWrapsAfterItsCommaWithItsPinyin)
{
    writePoem();
    openPlayer();
    // The second line: 20 characters and two commas, too wide for one row.
    const std::vector<lark::Label*> ones = labels("一"), yis = labels("yī");
    ASSERT_EQ(ones.size(), 2u);
    ASSERT_EQ(yis.size(), 2u);
    // World y grows upwards, so a lower value means a lower row. The margin of 1 keeps rounding
    // from passing as a wrap.
    EXPECT_LT(world(ones[1]).y, world(ones[0]).y - 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(world(ones[i]).x, world(yis[i]).x, 0.5f);
        EXPECT_GT(world(yis[i]).y, world(ones[i]).y);
    }
    // The first row ends with the comma, the second starts the second half.
    const std::vector<lark::Label*> tens = labels("十");
    ASSERT_EQ(tens.size(), 2u);
    // "十" is the last character before each mark. Standing level with the "一" of its half, it
    // shows that the row was not broken before the comma.
    EXPECT_NEAR(world(tens[0]).y, world(ones[0]).y, 0.5f);
    EXPECT_NEAR(world(tens[1]).y, world(ones[1]).y, 0.5f);
    // Both rows are centred: the first begins as far left as the second.
    EXPECT_NEAR(world(ones[0]).x, world(ones[1]).x, 0.5f);
    // At the pitch of its widest syllable the first line wraps after its
    // comma too, both halves centred, above the second line.
    EXPECT_GT(world(labels("疑")[0]).y, world(ones[0]).y);
    EXPECT_LT(world(labels("疑")[0]).y, world(labels("床")[0]).y - 1);
    EXPECT_NEAR(world(labels("疑")[0]).x, world(labels("床")[0]).x, 0.5f);
}

TEST_F(PoemRubyTest, TitlePinyinThatDoesNotAlignLeavesThePlainTitle)
{
    // Two syllables for three characters cannot be paired one to one.
    writePoem("jìng yè");
    openPlayer();
    EXPECT_EQ(labelAt(34, 75)->getString(), "静夜思");
    EXPECT_TRUE(labels("jìng").empty());
    // The verses keep their pinyin: a mismatch in the title affects the title alone.
    EXPECT_EQ(labels("chuáng").size(), 1u);
}

TEST_F(PoemRubyTest, TheSwitchOnThePlaySettingsTurnsThePinyinOffAndOn)
{
    writePoem();
    start([] { return Game637PlaySetSence::createScene(1); });
    // The switch is the fourth radio button found, so a button added before it shifts this index;
    // at() throws when there are fewer.
    auto* pinyinSwitch = app.findAll<lark::ui::RadioButton>().at(3);
    EXPECT_TRUE(pinyinSwitch->isSelected());
    app.tapNode(pinyinSwitch);
    EXPECT_FALSE(pinyinSwitch->isSelected());
    EXPECT_TRUE(app.tapName("settings.ok"));
    settle();
    // The default of -1 differs from both states, so a setting that was not written fails instead
    // of reading as off.
    EXPECT_EQ(settings().getIntegerForKey("game637_show_pinyin", -1), 0);
    EXPECT_EQ(screenName(), "Game637GameSence");
    EXPECT_TRUE(labels("chuáng").empty());
    EXPECT_EQ(labelAt(34, 75)->getString(), "静夜思");
    // With the pinyin off the verse characters still have labels of their own, while the title is
    // a single label.
    ASSERT_EQ(labels("床").size(), 1u);

    // Cancel leaves the stored choice; a fresh start reads it back.
    start([] { return Game637PlaySetSence::createScene(1); });
    // start() builds a fresh engine, so the earlier pointer belongs to a scene that is gone and
    // the button has to be looked up again.
    pinyinSwitch = app.findAll<lark::ui::RadioButton>().at(3);
    EXPECT_FALSE(pinyinSwitch->isSelected());
    app.tapNode(pinyinSwitch);
    EXPECT_TRUE(app.tapName("settings.cancel"));
    settle();
    EXPECT_TRUE(labels("chuáng").empty());
    EXPECT_EQ(settings().getIntegerForKey("game637_show_pinyin", -1), 0);
}
