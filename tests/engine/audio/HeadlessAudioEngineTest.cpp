/*
 * Drives the headless audio engine with a virtual clock, so recordings of over a minute are tested
 * without waiting. Advancing the clock calls the engine's update, which moves positions, ends
 * recordings and runs their end handlers. The tests compare state, position and the events that
 * the engine writes to the clock's log. An id whose recording has ended, was stopped or could
 * never be played reports the Error state.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/backends/headless/AudioEngineHeadless.h"
#include "tests/engine/audio/VirtualClock.h"

namespace {

// The engine receives pointers to the clock's files and log, so the clock must be declared first
// and destroyed last. The clock's callback refers to the engine declared after it, which works as
// long as time is advanced only once both are built.
class HeadlessAudioEngineTest : public ::testing::Test {
protected:
    VirtualClock clock_{[this](float dt) { engine_.update(dt); }};
    lark::headless::AudioEngine engine_{&clock_.files(), &clock_.log()};

    // Gives the time of the event with this name at the given index, counted from 0, or -1 if
    // there are too few. A missing finish then turns up as a wrong time difference instead of a
    // read past the end.
    double eventTime(const std::string& ev, std::size_t index = 0)
    {
        auto entries = clock_.log().entriesOf(ev);
        return index < entries.size() ? entries[index].t : -1;
    }
};

TEST_F(HeadlessAudioEngineTest, RecordingEndsExactlyItsDurationAfterItStarted)
{
    const int id = engine_.play2d("recording_75_9.mp3");
    ASSERT_NE(id, lark::AudioEngine::kInvalidId);
    const double started = clock_.now();
    EXPECT_EQ(engine_.getState(id), lark::AudioEngine::Playing);
    EXPECT_NEAR(engine_.getDuration(id), 75.9f, 1e-4f);

    double finishedAt = -1;
    std::thread::id finishedOn;
    std::string finishedFile;
    engine_.setFinishCallback(id, [&](int finishedId, const std::string& file) {
        EXPECT_EQ(finishedId, id);
        finishedAt = clock_.now();
        finishedOn = std::this_thread::get_id();
        finishedFile = file;
    });

    clock_.advance(30);
    EXPECT_NEAR(engine_.getCurrentTime(id), 30.0f, 1e-3f);
    ASSERT_TRUE(clock_.runUntil([&] { return finishedAt >= 0; }, 80));
    // The tolerance of a microsecond leaves no room for an end reported a frame late.
    EXPECT_NEAR(finishedAt - started, 75.9, 1e-6);
    // The handler runs on the thread that advances the clock, so the locals it writes need no
    // lock.
    EXPECT_EQ(finishedOn, std::this_thread::get_id());
    EXPECT_EQ(finishedFile, "recording_75_9.mp3");
    // Once ended, the id is no longer known: it reports Error, and -1 as its duration.
    EXPECT_EQ(engine_.getState(id), lark::AudioEngine::Error);
    EXPECT_EQ(engine_.getDuration(id), -1.0f);

    auto played = clock_.log().entriesOf("audio_play");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].get("id"), std::to_string(id));
    EXPECT_EQ(played[0].get("file"), "recording_75_9.mp3");
    EXPECT_NEAR(eventTime("audio_finish") - eventTime("audio_play"), 75.9, 1e-6);
}

TEST_F(HeadlessAudioEngineTest, PauseHoldsThePositionAndDelaysTheEnd)
{
    const int id = engine_.play2d("tone_2_5.mp3");
    bool finished = false;
    engine_.setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    clock_.advance(1.0);
    engine_.pause(id);
    EXPECT_EQ(engine_.getState(id), lark::AudioEngine::Paused);
    clock_.advance(5.0);
    EXPECT_NEAR(engine_.getCurrentTime(id), 1.0f, 1e-4f);
    EXPECT_FALSE(finished);
    engine_.resume(id);
    EXPECT_EQ(engine_.getState(id), lark::AudioEngine::Playing);
    const double resumed = clock_.now();
    ASSERT_TRUE(clock_.runUntil([&] { return finished; }, 5));
    // One second of the 2.5 was played before the pause, and the five paused seconds do not count,
    // so 1.5 remain.
    EXPECT_NEAR(clock_.now() - resumed, 1.5, 1e-6);
    EXPECT_EQ(clock_.log().entriesOf("audio_pause").size(), 1u);
    EXPECT_EQ(clock_.log().entriesOf("audio_resume").size(), 1u);
}

TEST_F(HeadlessAudioEngineTest, SeekMovesThePositionWhilePausedAndPlaying)
{
    const int id = engine_.play2d("recording_75_9.mp3");
    bool finished = false;
    engine_.setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    engine_.pause(id);
    // Half of 75.9 is 37.95, and the two seconds that pass while paused must not move it. The
    // later seek to 75.0 leaves 0.9 seconds until the end.
    EXPECT_TRUE(engine_.setCurrentTime(id, 75.9f * 0.5f));
    clock_.advance(2);
    EXPECT_NEAR(engine_.getCurrentTime(id), 37.95f, 1e-4f);
    engine_.resume(id);
    EXPECT_TRUE(engine_.setCurrentTime(id, 75.0f));
    const double sought = clock_.now();
    ASSERT_TRUE(clock_.runUntil([&] { return finished; }, 5));
    EXPECT_NEAR(clock_.now() - sought, 0.9, 1e-4);

    auto seeks = clock_.log().entriesOf("audio_seek");
    ASSERT_EQ(seeks.size(), 2u);
    EXPECT_EQ(seeks[0].get("id"), std::to_string(id));
    EXPECT_NEAR(std::stod(seeks[0].get("seconds")), 37.95, 1e-4);
}

TEST_F(HeadlessAudioEngineTest, SeekOutsideTheRecordingIsRefused)
{
    const int id = engine_.play2d("tone_2_5.mp3");
    // The recording lasts 2.5 seconds, so -0.5 and 2.6 lie just outside it. A refused seek returns
    // false and leaves no event.
    EXPECT_FALSE(engine_.setCurrentTime(id, -0.5f));
    EXPECT_FALSE(engine_.setCurrentTime(id, 2.6f));
    EXPECT_FALSE(engine_.setCurrentTime(lark::AudioEngine::kInvalidId, 1.0f));
    EXPECT_TRUE(clock_.log().entriesOf("audio_seek").empty());
}

TEST_F(HeadlessAudioEngineTest, StopDoesNotRunTheEndHandler)
{
    const int id = engine_.play2d("tone_2_5.mp3");
    bool finished = false;
    engine_.setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    clock_.advance(1);
    engine_.stop(id);
    // One second played plus these three would pass the end at 2.5, so a handler still attached
    // would have run by now.
    clock_.advance(3);
    EXPECT_FALSE(finished);
    EXPECT_EQ(engine_.getState(id), lark::AudioEngine::Error);
    EXPECT_EQ(engine_.getCurrentTime(id), 0.0f);
    ASSERT_EQ(clock_.log().entriesOf("audio_stop").size(), 1u);
    EXPECT_TRUE(clock_.log().entriesOf("audio_finish").empty());
    // Stopping the same id again is allowed and logs nothing more.
    engine_.stop(id);
    EXPECT_EQ(clock_.log().entriesOf("audio_stop").size(), 1u);
}

TEST_F(HeadlessAudioEngineTest, LoopingRecordingWrapsAndNeverEnds)
{
    const int id = engine_.play2d("tone_2_5.mp3", true, 0.5f);
    bool finished = false;
    engine_.setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    // Eight seconds are three full passes of 2.5 plus 0.5, so the position reads 0.5 within the
    // fourth pass.
    clock_.advance(2.5 * 3 + 0.5);
    EXPECT_FALSE(finished);
    EXPECT_EQ(engine_.getState(id), lark::AudioEngine::Playing);
    EXPECT_NEAR(engine_.getCurrentTime(id), 0.5f, 1e-3f);
    engine_.stopAll();
    EXPECT_EQ(engine_.getState(id), lark::AudioEngine::Error);
}

struct Unplayable {
    const char* file;
};

// googletest finds this by the argument's type, so it has to stay in the namespace of Unplayable.
// Failures then name the file instead of showing raw bytes.
void PrintTo(const Unplayable& value, std::ostream* out)
{
    *out << value.file;
}

class HeadlessAudioEngineUnplayable : public HeadlessAudioEngineTest,
                                      public ::testing::WithParamInterface<Unplayable> {};

TEST_P(HeadlessAudioEngineUnplayable, GivesTheInvalidIdAndLogsIt)
{
    const int id = engine_.play2d(GetParam().file);
    EXPECT_EQ(id, lark::AudioEngine::kInvalidId);
    auto played = clock_.log().entriesOf("audio_play");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].get("id"), "-1");
    EXPECT_EQ(played[0].get("file"), GetParam().file);
    EXPECT_EQ(engine_.getState(id), lark::AudioEngine::Error);
    EXPECT_EQ(engine_.getDuration(id), -1.0f);
    // Calls with the invalid id must do nothing: the handler never runs, and the failed play
    // remains the only entry in the log.
    engine_.pause(id);
    engine_.resume(id);
    engine_.stop(id);
    engine_.setFinishCallback(id, [](int, const std::string&) { FAIL(); });
    clock_.advance(1);
    EXPECT_EQ(clock_.log().entries().size(), 1u);
}

// The tests are named by index because googletest allows only letters, digits and underscores in
// these names, while the files contain slashes and dots and one is empty.
INSTANTIATE_TEST_SUITE_P(Files, HeadlessAudioEngineUnplayable,
                         ::testing::Values(Unplayable{"gushigequ/missing.mp3"}, Unplayable{"not_audio.mp3"},
                                           Unplayable{""}),
                         [](const auto& info) { return std::to_string(info.index); });

// What the poem player's "circle one" does: the end handler starts the
// same recording again, which plays afresh from its start.
TEST_F(HeadlessAudioEngineTest, EndHandlerMayStartTheNextRecording)
{
    int second = lark::AudioEngine::kInvalidId;
    const int first = engine_.play2d("tone_2_5.mp3");
    // The handler calls play2d while the engine is still inside its update, so the engine must
    // bear a new recording being added at that point.
    engine_.setFinishCallback(first, [&](int, const std::string& file) { second = engine_.play2d(file); });
    ASSERT_TRUE(clock_.runUntil([&] { return second != lark::AudioEngine::kInvalidId; }, 3));
    EXPECT_NE(second, first);
    // The new recording starts at exactly 0 and takes over none of the time step in which the
    // first one ended.
    EXPECT_EQ(engine_.getCurrentTime(second), 0.0f);
    clock_.advance(1);
    EXPECT_NEAR(engine_.getCurrentTime(second), 1.0f, 1e-4f);
}

TEST_F(HeadlessAudioEngineTest, RecordingsPlayIndependently)
{
    const int a = engine_.play2d("tone_2_5.mp3");
    clock_.advance(1);
    const int b = engine_.play2d("stereo_1_2.mp3");
    std::vector<int> order;
    for (int id : {a, b}) engine_.setFinishCallback(id, [&](int ended, const std::string&) { order.push_back(ended); });
    ASSERT_TRUE(clock_.runUntil([&] { return order.size() == 2; }, 5));
    // The second recording starts at 1 and ends at 2.2, before the first ends at 2.5. The finish
    // events therefore come in the opposite order to the play events, which is why the indexes
    // below are crossed.
    EXPECT_EQ(order, (std::vector<int>{b, a}));
    EXPECT_NEAR(eventTime("audio_finish", 0) - eventTime("audio_play", 1), 1.2, 1e-6);
    EXPECT_NEAR(eventTime("audio_finish", 1) - eventTime("audio_play", 0), 2.5, 1e-6);
}

}  // namespace
