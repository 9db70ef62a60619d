// versolark_monkey: random input over the whole app, seeded and repeatable.
//   versolark_monkey --assets DIR [--seed N] [--events N] [--session-events N]
//                    [--first-session N] [--max-failures N] [--size WxH]
//   versolark_monkey --assets DIR --replay FILE
// Prints what it ran, the screens it saw and every failure with its replay
// script; exits 1 when anything failed. --replay runs a printed script
// (relaunch marks included) on a fresh data folder and tells how it ended.
#include "app/AppDelegate.h"
#include "tools/reliability/LoopbackAssets.h"
#include "tools/reliability/MonkeyRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: versolark_monkey --assets DIR [--seed N] [--events N] [--session-events N] [--first-session N]\n"
    "                        [--max-failures N] [--size WxH]\n"
    "       versolark_monkey --assets DIR --replay FILE\n";

// Ends the process with status 2, which keeps a bad command line apart from the 1 that main
// returns for failures. It never returns, so callers use a value after the check without an else.
[[noreturn]] void usage(const std::string& problem)
{
    std::cerr << "versolark_monkey: " << problem << "\n" << kUsage;
    std::exit(2);
}

long long whole(const std::string& text, const std::string& option, long long lowest)
{
    // strtoll leaves `end` at the first character it could not use, so "12x" stops at the x and is
    // refused. Empty text would leave `end` on the terminator and pass as 0, which is why it has a
    // test of its own.
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < lowest)
        usage(option + " wants a whole number from " + std::to_string(lowest));
    return value;
}

}  // namespace

int main(int argc, char** argv)
{
    // The empty assets folder stands for "not given" and is tested after the loop. The size holds
    // unless --size replaces it.
    reliability::AppSetup setup{[] { return std::make_unique<AppDelegate>(); }, "", {1280, 720}};
    reliability::MonkeyOptions options;
    std::string replay;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes one value, so a pass of the loop uses up two arguments. An option
        // standing last has no value and ends in the usage text, whatever its name.
        if (i + 1 >= argc) usage(arg + " needs a value");
        const std::string value = argv[++i];
        if (arg == "--assets")
            setup.assetsDir = value;
        else if (arg == "--replay")
            replay = value;
        else if (arg == "--seed")
            options.seed = static_cast<std::uint64_t>(whole(value, arg, 0));
        else if (arg == "--events")
            options.events = whole(value, arg, 1);
        else if (arg == "--session-events")
            options.sessionEvents = whole(value, arg, 1);
        else if (arg == "--first-session")
            options.firstSession = whole(value, arg, 0);
        else if (arg == "--max-failures")
            options.maxFailures = static_cast<int>(whole(value, arg, 1));
        else if (arg == "--size") {
            int w = 0, h = 0;
            // The count must be 2: "1280x" fills only the width, gives 1 and is refused, as is a
            // zero or negative side.
            if (std::sscanf(value.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) usage("--size wants WxH");
            setup.windowSize = {static_cast<float>(w), static_cast<float>(h)};
        } else
            usage("unknown option " + arg);
    }
    if (setup.assetsDir.empty()) usage("--assets is required");

    // Random taps commit forms too: their posts go to the loopback.
    options.replayAssetsDir = setup.assetsDir;
    // Declared outside the try block so that it lives on while the runs below use its folder.
    std::unique_ptr<reliability::LoopbackAssets> loopback;
    try {
        loopback = std::make_unique<reliability::LoopbackAssets>(setup.assetsDir);
    } catch (const std::exception& error) {
        usage(error.what());
    }
    // From here on the app reads its assets through the loopback's folder. The folder the user
    // named was put in options.replayAssetsDir before this line, and the commands printed for a
    // failure name that one.
    setup.assetsDir = loopback->dir();
    if (!replay.empty()) {
        std::ifstream in(replay);
        if (!in) usage("cannot read " + replay);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // The lines go in as read: replay itself cuts them at the relaunch marks. The status is 0
        // only for a clean outcome, so a script that still fails gives 1.
        const reliability::ChildOutcome outcome = reliability::MonkeyRun(setup, options).replay(lines, false);
        std::cout << "monkey: replay of " << replay << " ended with " << outcome.describe() << "\n";
        return outcome.clean() ? 0 : 1;
    }
    // Progress and failure scripts go to stderr while the run lasts; the summary below goes to
    // stdout.
    const reliability::MonkeyReport report = reliability::MonkeyRun(setup, options).run(std::cerr);
    std::cout << "monkey: seed " << options.seed << ", " << report.events << " events in " << report.sessions
              << " sessions, " << report.failures.size() << " failures\n";
    for (const auto& [screen, events] : report.screens) std::cout << "  " << screen << ": " << events << " events\n";
    // walksMissed counts by goal, so the total is added up here. Walks that gave up are reported
    // but leave the exit status alone, which follows the failures.
    long long missed = 0;
    for (const auto& [goal, walks] : report.walksMissed) missed += walks;
    std::cout << "  walks to a goal: " << report.walks << ", " << missed << " gave up, the longest "
              << report.longestWalk << " events\n";
    for (const auto& [goal, walks] : report.walksMissed)
        std::cout << "    gave up on " << goal << ": " << walks << "\n";
    return report.failures.empty() ? 0 : 1;
}
