/*
 * Tests two implementations of openUrl, one that starts an external opener program and one that
 * only writes to the event log. For the first, shell scripts take the opener's place: the
 * fixture's script records its arguments in a file, and the tests compare that file with the
 * address they passed. Because the opener runs as its own process, its effects are polled for
 * until a deadline and not read straight after the call.
 */
#include "engine/testing/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/EventLog.h"
#include "engine/services/LoggingBrowser.h"
#include "engine/services/SystemBrowser.h"

namespace fs = std::filesystem;

// The system opener is replaced by a real script that records the
// arguments it was started with, one a line.
class SystemBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        opener_ = (dir_ / "fake-opener").string();
        // The arguments go to a temporary name that is then renamed, so the .args file appears
        // only once it is complete. waitForArgs takes its existence as the sign that it can be
        // read.
        std::ofstream(opener_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
                                  "mv \"$0.args.tmp\" \"$0.args\"\n";
        fs::permissions(opener_, fs::perms::owner_all);
    }

    std::string argsFile() const { return opener_ + ".args"; }
    // The opener is a real process: wait for its output with a bound.
    std::string waitForArgs() const
    {
        // If the deadline passes, the stream fails to open and the result is an empty string, so
        // the caller's comparison fails and the test does not hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(argsFile()) && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        std::ifstream in(argsFile());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    double now_ = 3;
    lark::EventLog log_{[this] { return now_; }};
    lark::testing::TempDir temp_;
    // Initialized from temp_, so it must stay declared after it.
    const fs::path dir_ = temp_.folder();
    std::string opener_;
};

TEST_F(SystemBrowserTest, AddressReachesTheOpenerAsOneArgumentWithoutAShell)
{
    // A shell would run the command substitutions and split the line at & and ;. Arriving
    // unchanged as one line shows that the address was passed as a plain argument.
    const std::string address = "https://example.org/html/yszc/yszc_quillory_v10.html?a=$(touch${IFS}pwned)&b=`id`;c";
    lark::SystemBrowser browser(&log_, opener_);
    EXPECT_TRUE(browser.openUrl(address));
    EXPECT_EQ(waitForArgs(), address + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
    ASSERT_EQ(log_.entriesOf("url").size(), 1u);
    EXPECT_EQ(log_.entriesOf("url")[0].get("address"), address);
}

TEST_F(SystemBrowserTest, RefusesEverythingButWebAddresses)
{
    lark::SystemBrowser browser(&log_, opener_);
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "-h", "https://", "ftp://host/x",
                                "http://host/with space", "http://host/\nsecond-line", ""}) {
        EXPECT_FALSE(browser.openUrl(address)) << address;
    }
    // The scheme is accepted in capitals, and the address is handed on with its spelling
    // unchanged.
    EXPECT_TRUE(browser.openUrl("HTTP://beian.example/"));
    EXPECT_EQ(waitForArgs(), "HTTP://beian.example/\n");
}

TEST_F(SystemBrowserTest, MissingOpenerIsReportedNotFatal)
{
    lark::SystemBrowser browser(&log_, (dir_ / "no-such-opener").string());
    EXPECT_FALSE(browser.openUrl("https://example.org/"));
}

TEST_F(SystemBrowserTest, AnOpenerThatExitsWithAFailureReportsThePageAsNotOpened)
{
    const std::string failing = (dir_ / "failing-opener").string();
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is started.
    std::ofstream(failing) << "#!/bin/sh\nexit 3\n";
    fs::permissions(failing, fs::perms::owner_all);
    lark::SystemBrowser browser(&log_, failing);
    std::atomic<bool> failed{false};
    // The opener did start, so the call returns true; its exit status 3 becomes known later and is
    // reported through the callback.
    EXPECT_TRUE(browser.openUrl("https://example.org/", [&] { failed = true; }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!failed && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_TRUE(failed);
}

TEST(LoggingBrowserTest, WritesOnlyTheUrlEvent)
{
    double now = 1.25;
    lark::EventLog log([&] { return now; });
    lark::LoggingBrowser browser(&log);
    EXPECT_TRUE(browser.openUrl("https://example.org/html/yhxy/yhxy_versolune.html"));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].ev, "url");
    EXPECT_EQ(log.entries()[0].t, 1.25);
    EXPECT_EQ(log.entries()[0].get("address"), "https://example.org/html/yhxy/yhxy_versolune.html");
}
