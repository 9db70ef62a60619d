/*
 * Drives the recitation practice of the poem player through taps and simulated time, then checks
 * the labels on screen, the event log and the child's stored records. Each test writes a small
 * poem database, starts the player on it, opens the practice with "player.recite" and picks a step
 * or the line-by-line reading. One group of tests covers the hiding of characters and what is
 * remembered for each child; the other times the reading against seek, line and pause events. The
 * order matters: database first, then stored pauses where a test needs line times, then the scene.
 */
#include "app/Profiles.h"
#include "data/LearnedRecords.h"
#include "data/PinyinAlignment.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextLayout.h"
#include "poems/PoemModules.h"
#include "poems/PoemRubyText.h"
#include "tests/poems/PoemScreenFixture.h"
#include "tools/content/RecordingPauses.h"

#include <filesystem>
#include <random>

#include <string>

namespace {

// "#" parts the lines, and the pinyin below has the same two lines and the same marks. The tests
// count on its 20 Han characters and 4 punctuation marks.
constexpr const char* kQuietNight = "床前明月光，疑是地上霜。#举头望明月，低头思故乡。";
constexpr const char* kQuietNightPinyin =
    "chuáng qián míng yuè guāng，yí shì dì shàng shuāng。#jǔ tóu wàng míng yuè，dī tóu sī gù xiāng。";
// Title, author and first line, joined by tabs: the item expected in a child's record once this
// poem is known by heart.
constexpr const char* kPoemKey = "静夜思\t李白\t床前明月光，疑是地上霜。";

// True for exactly one character. The size is tested first, so an empty string never reaches
// front(), and a pinyin syllable of several letters is turned down.
bool isHan(const std::string& text)
{
    const std::u32string decoded = lark::decodeUtf8(text);
    return decoded.size() == 1 && pinyin_alignment::isHan(decoded.front());
}

class RecitationTest : public PoemScreenTest {
protected:
    // The recited poems' player on 静夜思, for child `child` (a second child is added the first time).
    void openQuietNight(int child = 1)
    {
        writeDb(kRecitedPoemModule, {{1, "李白", ""}},
                {{.id = 1,
                  .title = "静夜思",
                  .authorId = 1,
                  .fileName = "a",
                  .content = kQuietNight,
                  .titlePinyin = "jìng yè sī",
                  .contentPinyin = kQuietNightPinyin}});
        start([] { return Game638GameSence::createScene(1); },
              [this, child] {
                  Profiles::install(app.engine());
                  Profiles profiles(app.engine());
                  if (child > 1 && !profiles.exists(child)) {
                      // The new profile must get the very number asked for, so a child is added in
                      // sequence: 2 when just the first exists. A failed ASSERT here leaves this
                      // lambda, not the test that called it.
                      ASSERT_EQ(profiles.add("小明", 2), child);
                  }
                  ASSERT_TRUE(profiles.switchTo(child));
              });
        settle();
    }
    // The player on a three-line 静夜思 whose recording has its pauses stored.
    void openPausedQuietNight()
    {
        writeDb(kRecitedPoemModule, {{1, "李白", ""}},
                {{.id = 1, .title = "静夜思", .authorId = 1, .fileName = "paused_jys", .content = "床前#明月#光"}});
        // Pauses are stored under the poem's id, 1, in the database just written, so this comes
        // after writeDb and before the scene starts. Two pauses part the sound into three pieces,
        // matching the three lines of the text.
        versolark::content::storeRecordingPauses(
            std::filesystem::path(app.dataDir()) / "gushici.db",
            {{1, std::filesystem::path(assets.path()) / "gushici" / "paused_jys.mp3"}});
        start([] { return Game638GameSence::createScene(1); });
        app.advance(0.5);
    }
    // Looked up afresh on each call because every start builds a new scene. A player must be on
    // screen, as the result is dereferenced at once.
    PoemRubyText& verses() { return *dynamic_cast<PoemRubyText*>(app.findByName("player.verses")); }

    struct Shown {
        std::string han;  // the Han characters shown, in order
        int syllables = 0, circles = 0, punctuation = 0;
    };
    // Sorts the visible labels of the verses by their text. What is neither Han, a circle, "，" nor
    // "。" counts as a syllable, so a poem with other marks would raise that count. The full text
    // gives 20 Han, 20 syllables, 0 circles and 4 marks.
    Shown shown()
    {
        Shown s;
        for (int line = 0; line < verses().lineCount(); ++line)
            for (const lark::Label* label : verses().shownLabels(line)) {
                const std::string text = label->getString();
                if (isHan(text))
                    s.han += text;
                else if (text == "○")
                    ++s.circles;
                else if (text == "，" || text == "。")
                    ++s.punctuation;
                else
                    ++s.syllables;
            }
        return s;
    }
    // The count starts at 0 and takes in just the circles showing now, so the same number means
    // another character once an earlier circle is opened. Null when the line has too few.
    lark::Label* circleOf(int line, int nth)
    {
        int seen = 0;
        for (lark::Label* label : verses().shownLabels(line))
            if (label->getString() == "○" && seen++ == nth) return label;
        return nullptr;
    }
    // A label's position is relative to its parent, while the tap needs world coordinates.
    void tapLabel(const lark::Label* label)
    {
        app.tapAt(label->getParent()->convertToWorldSpace(label->getPosition()));
    }
    // Reads the folder of the child given, whoever is current, so a test can also check that
    // another child got no record. Each entry is the module, a space and the item.
    std::vector<std::string> recitedIn(int child)
    {
        std::vector<std::string> items;
        for (const LearnedRecords::Row& row :
             LearnedRecords(Profiles(app.engine()).folderOf(child)).latest("recited", 10))
            items.push_back(row.happening.module + " " + row.happening.item);
        return items;
    }
};

}  // namespace

TEST_F(RecitationTest, EachStepHidesItsCharactersWithTheirPinyinAndKeepsThePunctuation)
{
    openQuietNight();
    EXPECT_EQ(app.findShown("recite.step.1"), nullptr);
    ASSERT_TRUE(app.tapName("player.recite"));
    // Within each half line of five, step 2 hides the second and fourth characters (4 halves, 8
    // circles) and step 3 all but the first (16 circles). The return from 4 to 2 checks that
    // hidden characters come back.
    const struct {
        int step;
        const char* han;
        int circles;
    } cases[] = {
        {1, "床前明月光疑是地上霜举头望明月低头思故乡", 0},
        {2, "床明光疑地霜举望月低思乡", 8},
        {3, "床疑举低", 16},
        {4, "", 20},
        {2, "床明光疑地霜举望月低思乡", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        ASSERT_TRUE(app.tapName("recite.step." + std::to_string(c.step)));
        const Shown now = shown();
        EXPECT_EQ(now.han, c.han);
        // Each visible character keeps one syllable, so the pinyin of a hidden one must be gone
        // too.
        EXPECT_EQ(now.syllables, static_cast<int>(lark::decodeUtf8(c.han).size()));
        EXPECT_EQ(now.circles, c.circles);
        EXPECT_EQ(now.punctuation, 4);
        EXPECT_EQ(app.eventsOf("recite").back().get("step"), std::to_string(c.step));
        EXPECT_EQ(app.eventsOf("recite").back().get("id"), "1");
        // 会背了 only at the last step.
        EXPECT_EQ(app.findShown("recite.done") != nullptr, c.step == 4);
    }
    // The title (with its pinyin) and the author stay.
    std::string title;
    // The title is a ruby text as well, told from the verses by its address; its labels come as
    // character, then syllable.
    for (PoemRubyText* text : app.findAll<PoemRubyText>())
        if (text != &verses())
            for (const lark::Label* label : text->shownLabels(0)) title += label->getString();
    EXPECT_EQ(title, "静jìng夜yè思sī");
    bool author = false;
    // The search can also return hidden labels, so finding the text alone would not prove that the
    // author is shown.
    for (auto* label : app.findAll<lark::Label>()) author |= label->getString() == "李白" && label->isVisible();
    EXPECT_TRUE(author);
    // Closing shows the whole text again.
    ASSERT_TRUE(app.tapName("player.recite"));
    EXPECT_EQ(shown().circles, 0);
    EXPECT_EQ(app.findShown("recite.step.1"), nullptr);
}

TEST_F(RecitationTest, ATappedCircleShowsItsCharacterAndPinyinForTwoSeconds)
{
    openQuietNight();
    ASSERT_TRUE(app.tapName("player.recite"));
    ASSERT_TRUE(app.tapName("recite.step.4"));
    // At step 4 all characters are circles, so circle 3, counted from 0, is the line's fourth
    // character.
    lark::Label* moon = circleOf(0, 3);  // 床前明[月]
    ASSERT_NE(moon, nullptr);
    tapLabel(moon);
    EXPECT_EQ(shown().han, "月");
    EXPECT_EQ(shown().syllables, 1);
    EXPECT_EQ(shown().circles, 19);
    // 1.9 s and then 0.2 s more bracket the two-second limit from both sides.
    app.advance(1.9);
    EXPECT_EQ(shown().han, "月");
    app.advance(0.2);
    EXPECT_EQ(shown().han, "");
    EXPECT_EQ(shown().circles, 20);
    // A tap beside the text shows nothing.
    app.tap(30, 20);
    EXPECT_EQ(shown().han, "");
}

TEST_F(RecitationTest, KnowingItByHeartIsRecordedForTheCurrentChildOnly)
{
    openQuietNight(2);
    ASSERT_TRUE(app.tapName("player.recite"));
    ASSERT_TRUE(app.tapName("recite.step.3"));
    EXPECT_EQ(app.findShown("recite.done"), nullptr);
    ASSERT_TRUE(app.tapName("recite.step.4"));
    ASSERT_TRUE(app.tapName("recite.done"));
    EXPECT_NE(app.findShown("recite.sticker"), nullptr);
    ASSERT_EQ(app.eventsOf("recited").size(), 1u);
    EXPECT_EQ(app.eventsOf("recited")[0].get("id"), "1");
    ASSERT_EQ(app.eventsOf("learned").size(), 1u);
    EXPECT_EQ(app.eventsOf("learned")[0].get("kind"), "recited");
    // Comparing the whole list also proves that the poem was recorded once.
    EXPECT_EQ(recitedIn(2), std::vector<std::string>{std::string("game638 ") + kPoemKey});
    EXPECT_TRUE(recitedIn(1).empty());
    app.advance(3.5);
    EXPECT_EQ(app.findShown("recite.sticker"), nullptr);
}

TEST_F(RecitationTest, ThePracticeReopensAtTheChildsLastStep)
{
    openQuietNight(2);
    ASSERT_TRUE(app.tapName("player.recite"));
    ASSERT_TRUE(app.tapName("recite.step.3"));
    // This makes a new scene, so the step has to outlive the player it was chosen in.
    openQuietNight(2);
    ASSERT_TRUE(app.tapName("player.recite"));
    EXPECT_EQ(shown().han, "床疑举低");
    // Opening the practice logs the step it starts at, though no step button was tapped this time.
    EXPECT_EQ(app.eventsOf("recite").back().get("step"), "3");
    // The first child has not practised this poem: it starts at the whole text.
    openQuietNight(1);
    ASSERT_TRUE(app.tapName("player.recite"));
    EXPECT_EQ(shown().circles, 0);
    EXPECT_EQ(app.eventsOf("recite").back().get("step"), "1");
}

// A recording with pauses at 1.0 s and 2.8 s (4.6 s long) reads as three lines.
TEST_F(RecitationTest, LineByLineEachLineThenAPauseAsLongTheChosenTimes)
{
    // A newly opened player reads each line once, and each tap on the repeat button adds one
    // reading.
    const struct {
        int repeatTaps;
        int repeats;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeats);
        openPausedQuietNight();
        ASSERT_TRUE(app.tapName("player.recite"));
        ASSERT_TRUE(app.tapName("recite.step.3"));
        for (int i = 0; i < c.repeatTaps; ++i) ASSERT_TRUE(app.tapName("recite.repeat"));
        // Ordinary playback has already logged line events by now. They are counted here and
        // dropped below, so that only those of the reading are compared.
        const std::size_t linesBefore = app.eventsOf("line").size();
        ASSERT_TRUE(app.tapName("recite.follow"));
        // Three lines, each read and then paused for, with 2 s allowed on average for either part.
        // One round needs about 9.2 s, twice the 4.6 s recording, and gets 12 s.
        app.advance(3 * c.repeats * 2 * 2.0);

        std::vector<lark::EventLog::Entry> lines = app.eventsOf("line");
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(linesBefore));
        std::vector<lark::EventLog::Entry> seeks = app.eventsOf("audio_seek"), pauses = app.eventsOf("audio_pause");
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(3 * c.repeats));
        ASSERT_EQ(seeks.size(), lines.size());
        ASSERT_EQ(pauses.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            const int line = static_cast<int>(i) / c.repeats;
            EXPECT_EQ(lines[i].get("index"), std::to_string(line));
            // The line's sound from its start to the next line's, then a pause as long.
            const double from = std::stod(seeks[i].get("seconds"));
            // The last line runs to the sound's end (4.6 s give or take an MP3 frame).
            const double to =
                line < 2 ? std::stod(seeks[(line + 1) * c.repeats].get("seconds")) : from + (pauses[i].t - lines[i].t);
            // The last line has no next seek, so its end was taken from the measured playing time.
            // The length comparison below then holds by itself, and this check is what ties the
            // end to the recording.
            if (line == 2) {
                EXPECT_NEAR(to, 4.6, 0.1);
            }
            EXPECT_NEAR(seeks[i].t, lines[i].t, 1e-9);
            EXPECT_NEAR(pauses[i].t - lines[i].t, to - from, 0.06);
            // Nothing follows the last reading, so its closing pause has no end to measure.
            if (i + 1 < lines.size()) {
                EXPECT_NEAR(lines[i + 1].t - pauses[i].t, to - from, 0.06);
            }
        }
        // The reading ends paused, before the sound's own end.
        EXPECT_TRUE(app.eventsOf("audio_finish").empty());
        EXPECT_EQ(imageOf(dynamic_cast<lark::Sprite*>(app.findByName("player.play"))), "game638_game_btn_play.png");
    }
}

TEST_F(RecitationTest, PlayOrBackDuringTheReadingEndsIt)
{
    for (const char* node : {"player.play", "recite.follow", "player.recite", "back"}) {
        SCOPED_TRACE(node);
        openPausedQuietNight();
        ASSERT_TRUE(app.tapName("player.recite"));
        ASSERT_TRUE(app.tapName("recite.follow"));
        app.advance(0.5);
        if (std::string(node) == "back")
            app.back();
        else
            ASSERT_TRUE(app.tapName(node));
        // Counted after the tap, so a seek made by the tap itself does not matter. The 10 s that
        // follow outlast a whole round of about 9.2 s, so a reading still running would seek
        // again.
        const std::size_t seeks = app.eventsOf("audio_seek").size();
        app.advance(10);
        EXPECT_EQ(app.eventsOf("audio_seek").size(), seeks);
    }
}

// Without a recording the built-in voice's speech is read line by line, cut at its own line marks.
TEST_F(RecitationTest, LineByLineReadsTheBuiltInVoiceWhereThereIsNoRecording)
{
    writeDb(kRecitedPoemModule, {{1, "李白", ""}},
            {{.id = 1, .title = "静夜思", .authorId = 1, .content = kQuietNight, .contentPinyin = kQuietNightPinyin}});
    start([] { return Game638GameSence::createScene(1); });
    ASSERT_EQ(app.eventsOf("voice").size(), 1u);
    app.advance(0.5);
    const std::size_t linesBefore = app.eventsOf("line").size();
    ASSERT_TRUE(app.tapName("player.recite"));
    ASSERT_TRUE(app.tapName("recite.follow"));
    // Each line takes its own length twice, sound and pause, so double the whole speech is enough,
    // with a second to spare.
    app.advance(2 * std::stod(app.eventsOf("voice")[0].get("seconds")) + 1);
    std::vector<std::string> lines = app.eventValues("line", "index");
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(linesBefore));
    EXPECT_EQ(lines, (std::vector<std::string>{"0", "1"}));
    const std::vector<lark::EventLog::Entry> seeks = app.eventsOf("audio_seek");
    ASSERT_EQ(seeks.size(), 2u);
    // The second line must start later in the speech than the first.
    EXPECT_LT(std::stod(seeks[0].get("seconds")), std::stod(seeks[1].get("seconds")));
    EXPECT_TRUE(app.eventsOf("audio_finish").empty());
}

// A child tapping all over the text: whatever shows comes back under its circle.
TEST_F(RecitationTest, TapsAllOverTheTextLeaveEveryHiddenCharacterHiddenAgain)
{
    openQuietNight();
    ASSERT_TRUE(app.tapName("player.recite"));
    ASSERT_TRUE(app.tapName("recite.step.4"));
    // A fixed seed repeats the same taps from run to run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(10, 60), y(15, 62);
    for (int i = 0; i < 200; ++i) {
        app.tap(x(random), y(random));
        app.advance(0.05);
        // A character is either shown or circled; a total above 20 would mean that one appears as
        // both.
        EXPECT_LE(lark::decodeUtf8(shown().han).size() + shown().circles, 20u);
    }
    // Longer than the two seconds a character stays open, so even the last tap's has closed.
    app.advance(2.1);
    EXPECT_EQ(shown().han, "");
    EXPECT_EQ(shown().circles, 20);
    EXPECT_EQ(screenName(), "Game638GameSence");
}

TEST_F(RecitationTest, LineByLineBuzzesWhereTheSoundHasNoLineTimes)
{
    // A recording whose pauses the importer never found: no line times.
    writeDb(kRecitedPoemModule, {{1, "李白", ""}},
            {{.id = 1, .title = "静夜思", .authorId = 1, .fileName = "a", .content = "床前#明月#光"}});
    start([] { return Game638GameSence::createScene(1); });
    app.advance(0.5);
    ASSERT_TRUE(app.tapName("player.recite"));
    ASSERT_TRUE(app.tapName("recite.follow"));
    EXPECT_EQ(effects().back(), "ef_wrong.mp3");
    app.advance(5);
    EXPECT_TRUE(app.eventsOf("audio_seek").empty());
    // The refused request leaves ordinary playback alone: the sound is never moved and runs to its
    // end.
    EXPECT_EQ(app.eventsOf("audio_finish").size(), 1u);
}
