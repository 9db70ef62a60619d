#include "app/SoundSwitch.h"
#include "engine/core/EventLog.h"
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/services/EspeakSynthesizer.h"
#include "engine/ui/ScrollView.h"
#include "poems/PoemModules.h"
#include "poems/PoemRubyText.h"
#include "poems/PoemVoice.h"
#include "tests/poems/PoemScreenFixture.h"
#include "tools/content/RecordingPauses.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr float kPlayX = 5.2f, kPlayY = 45;

const char* const kText = "床前明月光，疑是地上霜。#举头望明月，低头思故乡。";
const char* const kPinyin =
    "chuáng qián míng yuè guāng, yí shì dì shàng shuāng.#jǔ tóu wàng míng yuè, dī tóu sī gù xiāng.";

class PoemVoiceTest : public PoemScreenTest {
protected:
    // Poem 1 of module 638 with the recording name given (none, or one
    // whose file is missing) and its pinyin.
    void writePoem(const std::string& fileName, std::string content = kText, std::string pinyin = kPinyin)
    {
        FixturePoem poem{1, "静夜思", 1, fileName, std::move(content)};
        poem.titlePinyin = "jìng yè sī";
        poem.contentPinyin = std::move(pinyin);
        writeDb(kRecitedPoemModule, {{1, "李白", ""}}, {poem});
    }
    void openPlayer(int playType = 0, int voiceSpeed = kVoiceMedium)
    {
        start([&] {
            settings().setIntegerForKey("game638_user_selected_play_type", playType);
            settings().setIntegerForKey("voice_speed", voiceSpeed);
            return Game638GameSence::createScene(1);
        });
    }
    std::vector<lark::EventLog::Entry> events(const std::string& ev) { return app.eventsOf(ev); }
    double voiceSeconds() { return std::stod(events("voice").at(0).get("seconds")); }
    std::string timeText() { return labelAt(47, 4)->getString(); }
    fs::path cacheFolder() { return fs::path(app.dataDir()) / PoemVoice::kCacheFolder; }
    int cachedSounds()
    {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(cacheFolder())) count += entry.path().extension() == ".wav";
        return count;
    }
    PoemRubyText* verses()
    {
        for (auto* text : app.findAll<PoemRubyText>())
            if (text->lineCount() == 2) return text;
        return nullptr;
    }
    std::vector<std::string> lineEvents() { return app.eventValues("line", "index"); }
};

class VoiceWithoutRecordingTest : public PoemVoiceTest, public testing::WithParamInterface<const char*> {};

}  // namespace

// Through the real audio engine: the speech's file plays with its duration
// shown, and circle one plays it again from the cache.
TEST_P(VoiceWithoutRecordingTest, SpeaksThePoemWithItsDurationAndRepeatsIt)
{
    writePoem(GetParam());
    openPlayer(1);
    ASSERT_EQ(events("voice").size(), 1u);
    const std::string id = events("voice")[0].get("id");
    EXPECT_NE(id, "-1");
    ASSERT_EQ(events("audio_play").size(), 1u);
    EXPECT_EQ(events("audio_play")[0].get("id"), id);
    EXPECT_EQ(fs::path(events("audio_play")[0].get("file")).parent_path(), cacheFolder());
    const double seconds = voiceSeconds();
    EXPECT_GT(seconds, 4);
    EXPECT_LT(seconds, 30);

    // The speech starts a frame after the screen; the label follows every 0.1 s.
    app.advance(1.2);
    const int whole = static_cast<int>(seconds);
    char duration[16];
    std::snprintf(duration, sizeof duration, "%02d:%02d", whole / 60, whole % 60);
    EXPECT_EQ(timeText(), "00:01 / " + std::string(duration));

    app.advance(seconds - 1.1);
    ASSERT_EQ(events("audio_finish").size(), 1u);
    EXPECT_EQ(events("audio_finish")[0].get("id"), id);
    settle();
    EXPECT_EQ(screensCreated(), (std::vector<std::string>{"Game638GameSence", "Game638GameSence"}));
    ASSERT_EQ(events("voice").size(), 2u);
    EXPECT_EQ(events("audio_play")[1].get("file"), events("audio_play")[0].get("file"));
    EXPECT_EQ(cachedSounds(), 1);
}

INSTANTIATE_TEST_SUITE_P(NoRecording, VoiceWithoutRecordingTest, testing::Values("", "missing_jys"));

// 静夜思 as the importer makes it without a recording: title, author and its
// two lines of two halves, spoken at a teacher's pace at medium, slower at
// slow, quicker at fast; each pace is a speech of its own in the cache, and
// the highlight moves to each line as the voice reaches it.
TEST_F(PoemVoiceTest, EachPaceSpeaksAtItsLengthWithTheHighlightInStep)
{
    writePoem("");
    const struct {
        VoiceSpeed speed;
        double shortest, longest;
    } paces[] = {{kVoiceSlow, 13, 20}, {kVoiceMedium, 10, 13}, {kVoiceFast, 7, 10}};
    for (const auto& pace : paces) {
        SCOPED_TRACE(pace.speed);
        openPlayer(kPlayOnce, pace.speed);
        ASSERT_EQ(events("voice").size(), 1u);
        const double seconds = voiceSeconds();
        EXPECT_GT(seconds, pace.shortest);
        EXPECT_LT(seconds, pace.longest);
        app.advance(seconds + 0.5);
        const double started = events("voice")[0].t;
        // The lines' start times as the voice marked them, kept with the speech.
        const std::string key = fs::path(events("audio_play").at(0).get("file")).stem().string();
        const auto spoken = PoemVoiceCache(cacheFolder()).find(key, 2);
        ASSERT_TRUE(spoken);
        const auto moves = events("line");
        ASSERT_EQ(moves.size(), 3u);
        for (std::size_t line = 0; line < 2; ++line) {
            EXPECT_EQ(moves[line].get("index"), std::to_string(line));
            // The screen's timer looks every 0.1 s.
            EXPECT_NEAR(moves[line].t - started, spoken->lineStarts[line], 0.15) << line;
        }
        EXPECT_EQ(moves[2].get("index"), "-1");
    }
    EXPECT_EQ(cachedSounds(), 3);
}

// A parent's way there: 慢 on the play settings and OK; the reopened player
// speaks the poem at the slow pace.
TEST_F(PoemVoiceTest, SlowChosenOnThePlaySettingsSlowsTheReopenedPlayersVoice)
{
    writePoem("");
    start([] { return Game638PlaySetSence::createScene(1); });
    app.tapNode(app.findByName("settings.speed.slow"));
    EXPECT_TRUE(app.tapName("settings.ok"));
    settle();
    ASSERT_EQ(screenName(), "Game638GameSence");
    ASSERT_EQ(events("voice").size(), 1u);
    EXPECT_GT(voiceSeconds(), 13);
}

TEST_F(PoemVoiceTest, PausesSeeksAndPlaysAgainAfterTheEnd)
{
    writePoem("");
    openPlayer();
    const std::string id = events("voice").at(0).get("id");
    app.tap(kPlayX, kPlayY);
    ASSERT_EQ(events("audio_pause").size(), 1u);
    EXPECT_EQ(events("audio_pause")[0].get("id"), id);
    const double seconds = voiceSeconds();
    app.advance(seconds + 1);
    EXPECT_TRUE(events("audio_finish").empty());
    app.tap(kPlayX, kPlayY);
    app.advance(seconds + 0.5);
    ASSERT_EQ(events("audio_finish").size(), 1u);
    // Once: the screen stays; play speaks it again from the start.
    app.tap(kPlayX, kPlayY);
    ASSERT_EQ(events("voice").size(), 2u);
    EXPECT_EQ(events("audio_play").size(), 2u);
}

TEST_F(PoemVoiceTest, TheHighlightFollowsTheSpokenLineWithItsPinyin)
{
    writePoem("");
    openPlayer();
    PoemRubyText* text = verses();
    ASSERT_NE(text, nullptr);
    // The title and author come first: no line yet.
    EXPECT_EQ(text->highlightedLine(), -1);
    std::vector<int> seen;
    const double seconds = voiceSeconds();
    for (double t = 0; t < seconds + 0.5; t += 0.1) {
        app.advance(0.1);
        if (seen.empty() || seen.back() != text->highlightedLine()) seen.push_back(text->highlightedLine());
        if (text->highlightedLine() == 1) {
            for (lark::Label* label : text->lineLabels(1)) EXPECT_NE(label->getString(), "床");
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{-1, 0, 1, -1}));
    EXPECT_EQ(lineEvents(), (std::vector<std::string>{"0", "1", "-1"}));
}

TEST_F(PoemVoiceTest, ALineOutOfViewIsScrolledIntoIt)
{
    std::string content, pinyin;
    for (int i = 0; i < 8; ++i) {
        content += std::string(i ? "#" : "") + "床前明月光，疑是地上霜。";
        pinyin += std::string(i ? "#" : "") + "chuáng qián míng yuè guāng, yí shì dì shàng shuāng.";
    }
    FixturePoem poem{1, "静夜思", 1, "", content};
    poem.titlePinyin = "jìng yè sī";
    poem.contentPinyin = pinyin;
    writeDb(kRecitedPoemModule, {{1, "李白", ""}}, {poem});
    openPlayer();
    auto* panel = app.findAll<lark::ui::ScrollView>().at(0);
    const float start = panel->getContentOffset().y;
    PoemRubyText* text = nullptr;
    for (auto* found : app.findAll<PoemRubyText>())
        if (found->lineCount() == 8) text = found;
    ASSERT_NE(text, nullptr);
    while (text->highlightedLine() < 7 && events("audio_finish").empty()) app.advance(0.1);
    ASSERT_EQ(text->highlightedLine(), 7);
    EXPECT_GT(panel->getContentOffset().y, start);
    // The last line's characters lie inside the panel.
    const lark::Label* last = text->lineLabels(7).front();
    const lark::Vec2 at = last->getParent()->convertToWorldSpace(last->getPosition());
    const lark::Vec2 panelOrigin = panel->getParent()->convertToWorldSpace(panel->getPosition());
    EXPECT_GT(at.y, panelOrigin.y);
    EXPECT_LT(at.y, panelOrigin.y + panel->getViewSize().height);
}

TEST_F(PoemVoiceTest, APoemWithARecordingPlaysItsRecording)
{
    writePoem("a_jys");
    openPlayer();
    EXPECT_TRUE(events("voice").empty());
    ASSERT_EQ(events("audio_play").size(), 1u);
    EXPECT_EQ(events("audio_play")[0].get("file"), "gushici/a_jys.mp3");
}

TEST_F(PoemVoiceTest, ADamagedCacheEntryIsSpokenAgain)
{
    writePoem("");
    openPlayer();
    const std::string file = events("audio_play").at(0).get("file");
    std::ofstream(file, std::ios::trunc) << "RIFF garbage";
    openPlayer();
    ASSERT_EQ(events("voice").size(), 1u);
    EXPECT_EQ(events("audio_play").at(0).get("file"), file);
    EXPECT_GT(fs::file_size(file), 1000u);
}

// The voice reads the tone numbers of the dictionary's pinyin, not its own
// guess from the characters: listening-free, by the phonemes it makes.
TEST(EspeakPinyinTest, TheMandarinVoiceReadsTheToneNumberedPinyinAsGiven)
{
    const lark::EspeakSynthesizer pinyinVoice(PoemVoice::kVoiceName);
    const struct {
        const char* numbered;
        const char* phonemes;
    } cases[] = {
        {"chong2", "ts.h'ong35"}, {"zhong4", "ts.'ong51"}, {"chang2", "ts.h'A35N"},
        {"huan2", "X'ua35n"},     {"ji4", "tS;'i51"},      {"cui1", "tsh'uei55"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> phonemes = pinyinVoice.phonemes(c.numbered);
        ASSERT_TRUE(phonemes) << c.numbered;
        EXPECT_NE(phonemes->find(c.phonemes), std::string::npos) << c.numbered << ": " << *phonemes;
    }
    // The speech of one syllable has sound and a mark where asked.
    const auto speech = pinyinVoice.speak("<speak>jing4 <mark name=\"L0\"/>ye4 si1.</speak>", 60);
    ASSERT_TRUE(speech);
    EXPECT_GT(speech->samples.size(), static_cast<std::size_t>(speech->rate / 2));
    ASSERT_EQ(speech->marks.size(), 1u);
    EXPECT_EQ(speech->marks[0].name, "L0");
    EXPECT_GT(speech->marks[0].seconds, 0.05);
}

// The importer's pass stores the recording's pauses; the player follows them.
TEST_F(PoemVoiceTest, TheHighlightFollowsARecordingWithKnownPauses)
{
    writePoem("paused_jys", "床前#明月#光");
    versolark::content::storeRecordingPauses(
        fs::path(app.dataDir()) / "gushici.db",
        {{1, fs::path(assets.path()) / "gushici" / "paused_jys.mp3"}, {2, fs::path(assets.path()) / "none.mp3"}});
    openPlayer();
    PoemRubyText* text = nullptr;
    for (auto* found : app.findAll<PoemRubyText>())
        if (found->lineCount() == 3) text = found;
    ASSERT_NE(text, nullptr);
    const struct {
        double at;
        int line;
    } steps[] = {{0.5, 0}, {1.6, 0}, {2.0, 1}, {3.6, 1}, {4.0, 2}};
    double now = 0;
    for (const auto& step : steps) {
        app.advance(step.at - now);
        now = step.at;
        EXPECT_EQ(text->highlightedLine(), step.line) << step.at;
    }
    app.advance(1);
    EXPECT_EQ(lineEvents(), (std::vector<std::string>{"0", "1", "2", "-1"}));
}

TEST_F(PoemVoiceTest, ARecordingWhosePausesDoNotMatchItsLinesGetsNoHighlight)
{
    writePoem("paused_jys", "床前#明月");
    versolark::content::storeRecordingPauses(fs::path(app.dataDir()) / "gushici.db",
                                             {{1, fs::path(assets.path()) / "gushici" / "paused_jys.mp3"}});
    openPlayer();
    app.advance(5);
    ASSERT_EQ(events("audio_finish").size(), 1u);
    EXPECT_TRUE(lineEvents().empty());
}

// The voice goes the recordings' way: with the sound switched off it plays
// on at volume zero, with the same times.
TEST_F(PoemVoiceTest, TheVoiceObeysTheSoundSwitch)
{
    writePoem("");
    start([&] {
        SoundSwitch(settings(), app.engine().audioMute()).setOn(false);
        return Game638GameSence::createScene(1);
    });
    ASSERT_EQ(events("voice").size(), 1u);
    ASSERT_EQ(events("audio_play").size(), 1u);
    EXPECT_EQ(events("audio_play")[0].get("muted"), "true");
    app.advance(voiceSeconds() + 0.2);
    EXPECT_EQ(events("audio_finish").size(), 1u);
}
