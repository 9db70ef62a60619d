/*
 * Checks a headless run from the command line to its exit code, and the parts it rests on: option
 * parsing, the search for the assets folder and date arithmetic. The run tests write a script to a
 * file, pass it to runApplication with ProbeApp, and then look at the exit code, the captured
 * stderr and the events file. The CommandLine and LocalDate tests need no app; they call the
 * parser and the date functions directly, or only construct a host.
 */
#include "engine/core/LocalDate.h"
#include "engine/host/CommandLine.h"
#include "engine/host/RunApplication.h"
#include "engine/testing/AppHarness.h"
#include "tests/engine/host/ProbeApp.h"
#include "tests/engine/render/TestImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lark::testing {
namespace {

// A file that cannot be opened gives an empty string instead of an error, so two missing logs
// would compare equal; the line count in the script test is what rules that out.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The assets and work folders last for a whole test while the data folder is new for each run.
// Every run writes to the same events path unless told otherwise, so a log must be read before the
// next run.
class RunApplicationTest : public ::testing::Test {
protected:
    RunApplicationTest() { solidImage(40, 40, {0, 255, 0, 255}).savePng(assets_.path() + "probe.png"); }

    // Runs the probe app headless with `script` on a fresh data folder; returns the exit code.
    int run(const std::string& script, std::vector<std::string> extra = {})
    {
        // Settings stored by one run would otherwise be there for the next and could change its
        // log.
        TempDir data;
        const std::string scriptPath = work_.path() + "run.script";
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before the run reads it.
        std::ofstream(scriptPath) << script;
        std::vector<std::string> args = {"versolark",    "--headless", "--size",    "640x360",   "--assets",
                                         assets_.path(), "--data",     data.path(), "--script",  scriptPath,
                                         "--shots",      work_.path(), "--events",  eventsPath()};
        // The extra options go last, so that a lone "--events" really ends the line without a
        // value, and a second "--size" or "--events" comes after the valid one.
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change from here until the run is
        // over.
        for (auto& a : args) argv.push_back(a.data());
        ProbeApp app;
        ::testing::internal::CaptureStderr();
        const int code = runApplication(app, static_cast<int>(argv.size()), argv.data());
        stderr_ = ::testing::internal::GetCapturedStderr();
        return code;
    }
    std::string eventsPath() const { return work_.path() + "events.jsonl"; }

    TempDir assets_, work_;
    std::string stderr_;
};

// The wait after back is longer than the one-second fade, so the second screen is in place when
// the last line asks for it.
constexpr const char* kTour =
    "# a short tour\n"
    "wait 0.5\n"
    "tap 50 50\n"
    "drag 10 10 90 90 0.3\n"
    "type 你好\n"
    "shot tour\n"
    "back\n"
    "wait 1.2\n"
    "expect screen OtherSence\n";

TEST_F(RunApplicationTest, TheSameScriptTwiceGivesTheSameEventLog)
{
    ASSERT_EQ(run(kTour), 0) << stderr_;
    const std::string first = readFile(eventsPath());
    ASSERT_EQ(run(kTour), 0) << stderr_;
    // The entries carry their times, so equal text means equal timing as well as the same events
    // in the same order.
    EXPECT_EQ(readFile(eventsPath()), first);

    std::istringstream lines(first);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the line begins with the time field.
        EXPECT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
        EXPECT_EQ(line.back(), '}') << line;
    }
    // The drag gives most of these lines: at 0.025 seconds a frame, 0.3 seconds make about 12
    // moves, besides its began and ended.
    EXPECT_GT(count, 15);
    EXPECT_NE(first.find("\"ev\":\"screen\",\"name\":\"ProbeSence\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"ev\":\"scene\",\"name\":\"OtherSence\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"ev\":\"exit\""), std::string::npos) << first;
    EXPECT_TRUE(Image::decodeFile(work_.path() + "tour.png"));
}

TEST_F(RunApplicationTest, ExitCodesTellHowTheRunEnded)
{
    struct Case {
        std::string script;
        std::vector<std::string> extra;
        int code;
        std::string says;
    } cases[] = {
        {"wait 1\n", {}, 0, ""},
        {"wait 1\nexpect screen MenuSence\n", {}, 1, "line 2: expected screen MenuSence"},
        {"wait 1\n\ntap here\n", {}, 2, "line 3: "},
        {"wait 1\n", {"--size", "big"}, 2, "--size wants WxH"},
        {"wait 1\n", {"--volume", "11"}, 2, "unknown option: --volume"},
        {"wait 1\n", {"--events"}, 2, "--events needs a value"},
        {"back\nwait 2\nback\nwait 1\nexpect screen Nowhere\n", {}, 0, ""},  // the app ends itself first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script, c.extra), c.code) << c.script << stderr_;
        // An empty text is found in any output, so the rows without a message check the code
        // alone.
        EXPECT_NE(stderr_.find(c.says), std::string::npos) << stderr_;
    }
}

TEST_F(RunApplicationTest, MissingScriptOrUnwritableEventsFileIsABadCommandLine)
{
    // The second path exists but is a directory, so testing only for existence would not be enough
    // to refuse it.
    for (const std::string script : {"/nonexistent/run.script", "/tmp"}) {
        std::vector<char*> argv;
        std::vector<std::string> args = {"versolark", "--headless", "--script", script};
        for (auto& a : args) argv.push_back(a.data());
        ProbeApp app;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runApplication(app, static_cast<int>(argv.size()), argv.data()), 2) << script;
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot read script"), std::string::npos) << script;
    }
    EXPECT_EQ(run("wait 1\n", {"--events", "/nonexistent/dir/events.jsonl"}), 2);
    EXPECT_NE(stderr_.find("cannot write events"), std::string::npos) << stderr_;
}

TEST(CommandLineTest, DefaultsAndTheDataFolder)
{
    std::string error;
    auto line = CommandLine::parse({}, error);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->headless);
    EXPECT_EQ(line->size, Size(1280, 720));
    EXPECT_EQ(line->shotsDir, ".");
    EXPECT_EQ(line->dataDir, CommandLine::defaultDataDir());
    EXPECT_NE(line->dataDir.find("versolark"), std::string::npos);
    // The lone "-" is taken as the value of --events, not as another option or a missing value.
    auto given = CommandLine::parse({"--size", "800x480", "--data", "/tmp/x", "--events", "-"}, error);
    ASSERT_TRUE(given);
    EXPECT_EQ(given->size, Size(800, 480));
    EXPECT_EQ(given->dataDir, "/tmp/x");
    EXPECT_EQ(given->events, "-");
}

// The search starts from the path of the executable. From usr/bin it finds usr/share/versolark,
// and from build/app it finds build/assets. With neither folder near, or with no executable path
// at all, the current folder "." is the answer.
TEST(CommandLineTest, WithoutAssetsGivenTheyAreFoundBesideTheBinary)
{
    TempDir root;
    const std::string installed = root.path() + "usr/", build = root.path() + "build/";
    std::filesystem::create_directories(installed + "bin");
    std::filesystem::create_directories(installed + "share/versolark");
    std::ofstream(installed + "share/versolark/strings.plist") << "<plist/>";
    std::filesystem::create_directories(build + "app");
    std::filesystem::create_directories(build + "assets");
    std::ofstream(build + "assets/strings.plist") << "<plist/>";
    std::filesystem::create_directories(root.path() + "bare/bin");
    const struct {
        std::string executable, assets;
    } cases[] = {{installed + "bin/versolark", installed + "share/versolark"},
                 {build + "app/versolark", build + "assets"},
                 {root.path() + "bare/bin/versolark", "."},
                 {"", "."}};
    for (const auto& c : cases) {
        std::string error;
        auto line = CommandLine::parse({}, error, c.executable);
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(line->assetsDir, c.assets) << c.executable;
    }
    std::string error;
    // The given folder wins, although this executable has an installed assets folder that the
    // search would find.
    auto given = CommandLine::parse({"--assets", "/elsewhere"}, error, installed + "bin/versolark");
    ASSERT_TRUE(given);
    EXPECT_EQ(given->assetsDir, "/elsewhere");
}

TEST(CommandLineTest, TheDateIsAWellFormedDayOrTheLineIsRefused)
{
    struct Case {
        const char* date;
        bool taken;
    };
    // February 29 passes in 2024, a leap year, and fails in 2023. The other refusals are a month
    // 13, fields that are too short, plain words and a character left over after a good date.
    const Case cases[] = {{"2027-01-04", true}, {"2024-02-29", true}, {"2023-02-29", false}, {"2027-13-01", false},
                          {"27-01-04", false},  {"2027-1-4", false},  {"tomorrow", false},   {"2027-01-04x", false}};
    for (const Case& c : cases) {
        std::string error;
        const auto line = CommandLine::parse({"--date", c.date}, error);
        EXPECT_EQ(line.has_value(), c.taken) << c.date;
        if (line) {
            EXPECT_EQ(line->date, c.date);
        } else {
            EXPECT_NE(error.find("--date"), std::string::npos) << c.date;
        }
    }
}

TEST(LocalDateTest, DaysMoveOnAcrossMonthsLeapYearsAndYears)
{
    struct Case {
        const char* from;
        long long days;
        const char* to;
    };
    // 2100 divides by 100 but not by 400, so it has no February 29, while 2000 has one. Neither
    // 2025 nor 2026 is a leap year, so 730 days back from 2027-01-04 are exactly two years.
    const Case cases[] = {{"1970-01-01", 0, "1970-01-01"},   {"2027-12-31", 1, "2028-01-01"},
                          {"2028-02-28", 1, "2028-02-29"},   {"2027-02-28", 1, "2027-03-01"},
                          {"2100-02-28", 1, "2100-03-01"},   {"2000-02-28", 1, "2000-02-29"},
                          {"2027-01-04", -730, "2025-01-04"}};
    for (const Case& c : cases) {
        const auto day = local_date::dayNumber(c.from);
        ASSERT_TRUE(day) << c.from;
        EXPECT_EQ(local_date::dateOfDay(*day + c.days), c.to) << c.from << " + " << c.days;
    }
    // This fixes where the count starts; the round trips above would still pass if both functions
    // were off by the same number of days.
    EXPECT_EQ(local_date::dayNumber("1970-01-01"), 0);
}

TEST(LocalDateTest, AHeadlessRunStartsOnTheDateItIsGiven)
{
    TempDir data;
    // No app is launched, so no image is needed and the data folder can serve as the assets folder
    // too.
    HeadlessHost host(HostOptions{{64, 64}, data.path(), data.path(), "2027-12-31"});
    EXPECT_EQ(host.engine().localDate(), "2027-12-31");
}

}  // namespace
}  // namespace lark::testing
