// The monkey's run: sessions of random input on a fresh install of the app,
// each in a forked child on its own temporary data folder, until the asked
// number of events is spent. When the app ends itself (the exit button,
// back on the menu, a declined consent) the session launches it again on
// the same folder, so later launches meet what earlier ones stored; a
// "#relaunch" line in the session's script marks that. A child that
// crashes, trips a sanitizer, exits with an error or stalls is a failure:
// its lines are cut down to a minimal script that fails the same way, and
// the seed, the session and that script are told.
#pragma once

#include "tools/reliability/AppRun.h"
#include "tools/reliability/ChildRun.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace reliability {

class Monkey;

struct MonkeyOptions {
    std::uint64_t seed = 1;
    long long events = 10000;
    long long sessionEvents = 2000;
    long long firstSession = 0;
    int maxFailures = 1;
    int minimizeTries = 150;
    double stallSeconds = 60;
    // Each child's address space (see ChildOptions): runaway memory fails.
    std::size_t memoryLimitMb = 3072;
    // The assets folder the printed replay commands name ("" for the one run).
    std::string replayAssetsDir;
};

struct MonkeyFailure {
    long long session = 0;
    std::uint64_t sessionSeed = 0;
    std::string outcome;               // how the child ended
    std::vector<std::string> script;   // the session's lines up to the failure
    std::vector<std::string> minimal;  // the cut-down script (same failure)
    bool minimalReplays = false;       // the cut-down script fails through runScript
};

struct MonkeyReport {
    long long events = 0;
    long long sessions = 0;
    std::map<std::string, long long> screens;      // events run on each screen
    long long walks = 0;                           // walks to a span's goal that ended
    long long longestWalk = 0;                     // in events
    std::map<std::string, long long> walksMissed;  // walks that gave up, by goal
    std::vector<MonkeyFailure> failures;
};

class MonkeyRun {
public:
    MonkeyRun(AppSetup setup, MonkeyOptions options) : setup_(std::move(setup)), options_(options) {}

    // Runs every session; failures are also written to `log` as they come.
    MonkeyReport run(std::ostream& log);

    // The lines one session runs (a child's body; `writer` gets every line
    // before it runs, "#screen NAME" when the shown screen changes and
    // kRelaunchMark before a new launch).
    static int session(const AppSetup& setup, std::uint64_t sessionSeed, long long events, ProgressWriter& writer);
    // Runs a printed script in a child on a fresh data folder, one launch
    // per part between relaunch marks.
    ChildOutcome replay(const std::vector<std::string>& script, bool quiet) const;

    static constexpr const char* kRelaunchMark = "#relaunch";

private:
    // One launch on `dataDir`: the events it ran, or minus the exit code of a failure.
    static long long launchOnce(const AppSetup& setup, const std::string& dataDir, Monkey& monkey, long long events,
                                ProgressWriter& writer);
    MonkeyFailure examine(long long session, std::uint64_t sessionSeed, const std::vector<std::string>& lines,
                          const ChildOutcome& outcome);

    AppSetup setup_;
    MonkeyOptions options_;
};

// The replay script of a failure, with the seed and the command that runs it.
void printFailure(std::ostream& out, const MonkeyFailure& failure, std::uint64_t seed, const std::string& assetsDir);

}  // namespace reliability
