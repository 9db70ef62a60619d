/*
 * Checks the event log's JSON text and the tracker that follows background work. The log takes its
 * clock as a function, so a test sets the time by changing a local variable. The tracker tests
 * start real threads, call waitIdle while these are still busy, and then look at what has run and
 * on which thread.
 */
#include "engine/core/EventLog.h"
#include "engine/core/WorkTracker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace lark {
namespace {

struct JsonCase {
    const char* name;
    std::vector<EventLog::Field> fields;
    std::string expected;
};

class EventLogJsonTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(EventLogJsonTest, WritesOneValidJsonObject)
{
    double now = 1.5;
    EventLog log([&] { return now; });
    log.write("x", GetParam().fields);
    EXPECT_EQ(log.entries().at(0).toJson(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, EventLogJsonTest,
    ::testing::Values(
        JsonCase{"IntegralNumbers",
                 {{"id", 3}, {"seconds", 12.0}, {"neg", -1}},
                 R"({"t":1.5,"ev":"x","id":3,"seconds":12,"neg":-1})"},
        JsonCase{"Fractions", {{"seconds", 0.025f}, {"v", 2.125}}, R"({"t":1.5,"ev":"x","seconds":0.025,"v":2.125})"},
        JsonCase{"Bools", {{"loop", true}, {"off", false}}, R"({"t":1.5,"ev":"x","loop":true,"off":false})"},
        JsonCase{"QuotesAndControls", {{"s", "a\"b\\c\n\t\x01"}}, R"({"t":1.5,"ev":"x","s":"a\"b\\c\n\t\u0001"})"},
        JsonCase{"Utf8KeptInvalidReplaced", {{"s", "静夜思\xff!"}}, R"({"t":1.5,"ev":"x","s":"静夜思\ufffd!"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventLogTest, WritesLinesToTheSinkAndKeepsEntries)
{
    double now = 0;
    EventLog log([&] { return now; });
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    log.setSink(file);
    log.write("scene", {{"name", "MenuSence"}});
    // The excess is rounded away, so the line reads 2. The first entry keeps 0, because the time
    // is taken when an event is written.
    now = 2.0000000149;  // a float sum of frame times
    log.write("exit");
    // C requires a repositioning call between writing and reading on one stream; this one also
    // flushes the lines.
    std::rewind(file);
    char buffer[256] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, file);
    // The log still holds this pointer, so nothing may be written to it from here on.
    std::fclose(file);
    EXPECT_EQ(std::string(buffer, n), "{\"t\":0,\"ev\":\"scene\",\"name\":\"MenuSence\"}\n{\"t\":2,\"ev\":\"exit\"}\n");
    ASSERT_EQ(log.entriesOf("scene").size(), 1u);
    EXPECT_EQ(log.entriesOf("scene")[0].get("name"), "MenuSence");
    EXPECT_EQ(log.entriesOf("exit")[0].get("missing"), "");
}

TEST(WorkTrackerTest, WaitIdleWaitsForTrackedThreadsAndPostedCallbacksRunOnTheCaller)
{
    WorkTracker work;
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    // The work is wrapped on this thread, before its own thread exists. If it counted only once
    // running, waitIdle could return too early.
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(work.tracked([&work, &done, i] {
            for (int k = 0; k < 100; ++k) std::this_thread::yield();  // still busy when waitIdle starts
            ++done;
            work.post([i, &done] { done += 10 * (i + 1); });
        }));
    work.waitIdle();
    // Only the four increments are in: waitIdle does not run the posted callbacks.
    EXPECT_EQ(done.load(), 4);
    const std::thread::id main = std::this_thread::get_id();
    bool onMain = false;
    work.post([&] { onMain = std::this_thread::get_id() == main; });
    work.runPosted();
    // The callbacks add 10, 20, 30 and 40.
    EXPECT_EQ(done.load(), 4 + 100);
    EXPECT_TRUE(onMain);
    // Being idle does not join the threads, and destroying a joinable std::thread ends the
    // program.
    for (auto& t : threads) t.join();
}

TEST(WorkTrackerTest, DetachedWorkRunsOnAThreadOfItsOwnAndIsWaitedFor)
{
    WorkTracker work;
    std::atomic<bool> done{false};
    std::thread::id ranOn;
    work.runDetached([&] {
        for (int k = 0; k < 100; ++k) std::this_thread::yield();  // still busy when waitIdle starts
        // Written before the atomic flag is set, so whoever reads done as true also sees this
        // plain variable complete.
        ranOn = std::this_thread::get_id();
        done = true;
    });
    work.waitIdle();
    EXPECT_TRUE(done.load());
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace lark
