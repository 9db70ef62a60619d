/*
 * Runs seeded random sessions in children and turns a bad end into a short script that can be
 * replayed. `run` splits the event budget into sessions and starts each through runInChild; inside
 * the child, `session` launches the app again whenever it ends early, and launchOnce writes every
 * input before executing it. The written lines come back with the outcome, and from them alone the
 * parent counts events, screens and walks. For an outcome that is not clean, `examine` strips the
 * report's marks and shrinks the script by replaying candidates in further children.
 */
#include "tools/reliability/MonkeyRun.h"

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/EventLog.h"
#include "engine/host/ScriptRunner.h"
#include "engine/testing/TempDir.h"
#include "tools/reliability/Monkey.h"
#include "tools/reliability/ScriptMinimizer.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace reliability {
namespace {

// The '#' keeps this mark out of the event counts, and the closing space belongs to the prefix, so
// cutting at its length leaves the bare screen name.
constexpr const char* kScreenMark = "#screen ";
// "#walk GOAL EVENTS reached" (or "missed") as a walk to a goal ends.
constexpr const char* kWalkMark = "#walk ";

// The commands and the relaunch marks, without the screen and walk marks.
std::vector<std::string> commandsOf(const std::vector<std::string>& lines)
{
    // Relaunch marks must stay in, because replay needs them to know where one launch stops and
    // the next begins.
    std::vector<std::string> commands;
    for (const std::string& line : lines)
        if (!line.starts_with(kScreenMark) && !line.starts_with(kWalkMark)) commands.push_back(line);
    return commands;
}

// For "#walk GOAL 37 missed" it adds one walk, raises the longest to 37 if it was lower and counts
// one miss for GOAL. Walks that gave up count towards the longest too. The fields are split at
// spaces, so a goal's name must hold none.
void countWalk(const std::string& line, MonkeyReport& report)
{
    std::istringstream in(line.substr(std::string(kWalkMark).size()));
    std::string goal, outcome;
    long long events = 0;
    if (!(in >> goal >> events >> outcome)) return;
    ++report.walks;
    report.longestWalk = std::max(report.longestWalk, events);
    if (outcome != "reached") ++report.walksMissed[goal];
}

}  // namespace

// Returns the number of inputs used, or a negative code: -3 when the launch fails, -4 when a line
// does not parse to exactly one command, -5 when a command fails. The host is new for each launch,
// while the data folder and the monkey come from the caller and carry over.
long long MonkeyRun::launchOnce(const AppSetup& setup, const std::string& dataDir, Monkey& monkey, long long events,
                                ProgressWriter& writer)
{
    const std::unique_ptr<lark::Application> app = setup.makeApp();
    lark::HeadlessHost host({setup.windowSize, setup.assetsDir, dataDir});
    host.engine().log().setKeepEntries(false);
    if (!host.launch(*app)) return -3;
    lark::ScriptRunner runner(host, dataDir);
    std::string screen;
    long long spent = 0;
    for (; spent < events && !host.ended(); ++spent) {
        // Written only when the screen changes, and ahead of the input, so `run` books the inputs
        // that follow under this screen.
        if (const std::string shown = Monkey::place(host); shown != screen) {
            screen = shown;
            writer.line(kScreenMark + screen);
        }
        // Must come before takeWalks: choosing the input is what can end a walk, and its mark then
        // stands just ahead of that input.
        const std::string line = monkey.next(host);
        for (const Monkey::Walk& walk : monkey.takeWalks())
            writer.line(kWalkMark + walk.goal + " " + std::to_string(walk.events) +
                        (walk.reached ? " reached" : " missed"));
        // Written before it is executed, so an input that brings the child down is already the
        // last line of the script.
        writer.line(line);
        std::string message;
        auto commands = lark::ScriptRunner::parse(line, message);
        // The monkey writes only lines the parser takes; anything else is its own fault.
        if (!commands || commands->size() != 1) return -4;
        if (runner.execute(commands->front(), message) != lark::ScriptRunner::kOk) return -5;
    }
    host.endApp();
    return spent;
}

int MonkeyRun::session(const AppSetup& setup, std::uint64_t sessionSeed, long long events, ProgressWriter& writer)
{
    // One data folder and one monkey serve the whole session, so a relaunch finds what earlier
    // launches saved and the random sequence runs on instead of starting over.
    lark::testing::TempDir data;
    Monkey monkey(sessionSeed);
    for (long long spent = 0, launch = 0; spent < events; ++launch) {
        if (launch > 0) {
            writer.line(kRelaunchMark);
            monkey.relaunched();
        }
        // Each launch gets what is left: with 500 events and a first launch that ended after 120,
        // the second gets 380.
        const long long used = launchOnce(setup, data.path(), monkey, events - spent, writer);
        // The sign is turned, so a failed launch (-3) becomes the child's result 3, while 0 stays
        // the good end.
        if (used < 0) return static_cast<int>(-used);
        // An app that ends before any input would relaunch for ever.
        if (used == 0) break;
        spent += used;
    }
    return 0;
}

ChildOutcome MonkeyRun::replay(const std::vector<std::string>& script, bool quiet) const
{
    // Starts with one empty launch, so a script without marks is a single launch; "A", mark, "B"
    // becomes two, "A" and "B".
    std::vector<std::string> launches(1);
    for (const std::string& line : script) {
        if (line == kRelaunchMark)
            launches.emplace_back();
        else
            launches.back() += line + "\n";
    }
    ChildOptions child;
    child.stallSeconds = options_.stallSeconds;
    child.memoryLimitMb = options_.memoryLimitMb;
    child.quiet = quiet;
    return runInChild(
        [this, &launches](ProgressWriter&) {
            // All launches share this folder, as they do in a session, and the first code other
            // than 0 ends the replay.
            lark::testing::TempDir data;
            for (const std::string& launch : launches)
                if (const int code = runScript(setup_, data.path(), launch); code != 0) return code;
            return 0;
        },
        child);
}

MonkeyFailure MonkeyRun::examine(long long session, std::uint64_t sessionSeed, const std::vector<std::string>& lines,
                                 const ChildOutcome& outcome)
{
    MonkeyFailure failure{session, sessionSeed, outcome.describe(), commandsOf(lines), {}, false};
    ScriptMinimizer minimizer(
        [this, &outcome](const std::vector<std::string>& candidate) {
            // A candidate counts only if it fails in the same way as the session did; one that
            // fails differently does not pass for it.
            return replay(candidate, true).sameFailure(outcome);
        },
        options_.minimizeTries);
    // A stall replays only as slowly as it happened: no cutting then.
    failure.minimal = outcome.stalled ? failure.script : minimizer.minimize(failure.script);
    // Replayed even when nothing was cut, so the report can say whether the script brings the
    // failure back at all.
    failure.minimalReplays = replay(failure.minimal, true).sameFailure(outcome);
    return failure;
}

MonkeyReport MonkeyRun::run(std::ostream& log)
{
    MonkeyReport report;
    ChildOptions child;
    child.stallSeconds = options_.stallSeconds;
    child.memoryLimitMb = options_.memoryLimitMb;
    // A session's seed depends only on the run's seed and its number, so any session can be run
    // alone by starting at that number.
    for (long long s = options_.firstSession; report.events < options_.events; ++s) {
        // The last session gets the remainder: 2000 events in sessions of 1500 run as 1500 and
        // 500.
        const long long budget = std::min(options_.sessionEvents, options_.events - report.events);
        const std::uint64_t sessionSeed = SeededRandom::derive(options_.seed, static_cast<std::uint64_t>(s));
        const ChildOutcome outcome =
            runInChild([this, sessionSeed,
                        budget](ProgressWriter& writer) { return session(setup_, sessionSeed, budget, writer); },
                       child);
        ++report.sessions;
        std::string screen = "LoadingSence";
        long long events = 0;
        for (const std::string& line : outcome.lines) {
            if (line.rfind(kScreenMark, 0) == 0) screen = line.substr(std::string(kScreenMark).size());
            if (line.starts_with(kWalkMark)) countWalk(line, report);
            if (line.empty() || line[0] == '#') continue;
            ++events;
            ++report.screens[screen];
        }
        // Counted from the written lines, not from the child's result, so a session that crashed
        // still uses up its share of the budget.
        report.events += events;
        if (report.sessions % 100 == 0)
            log << "monkey: " << report.events << " events in " << report.sessions << " sessions so far\n";
        if (!outcome.clean()) {
            report.failures.push_back(examine(s, sessionSeed, outcome.lines, outcome));
            printFailure(log, report.failures.back(), options_.seed,
                         options_.replayAssetsDir.empty() ? setup_.assetsDir : options_.replayAssetsDir);
            if (static_cast<int>(report.failures.size()) >= options_.maxFailures) break;
        }
        // A session without events cannot spend the budget: stop rather than spin.
        if (events == 0) {
            log << "monkey: session " << s << " ran no events; stopping\n";
            break;
        }
    }
    return report;
}

void printFailure(std::ostream& out, const MonkeyFailure& failure, std::uint64_t seed, const std::string& assetsDir)
{
    // Passed as both --events and --session-events, so the rerun is this one session, up to and
    // including the last input written.
    const auto events = std::count_if(failure.script.begin(), failure.script.end(),
                                      [](const std::string& line) { return line[0] != '#'; });
    // The plain versolark command is offered only for a script without relaunch marks, since it is
    // replay that splits a script at them.
    const bool oneLaunch =
        std::find(failure.minimal.begin(), failure.minimal.end(), MonkeyRun::kRelaunchMark) == failure.minimal.end();
    out << "monkey: FAILURE in session " << failure.session << " (seed " << seed << ", session seed "
        << failure.sessionSeed << "): " << failure.outcome << " after " << events << " events\n"
        << "rerun:  versolark_monkey --assets " << assetsDir << " --seed " << seed << " --first-session "
        << failure.session << " --events " << events << " --session-events " << events << "\n"
        << "replay: save the lines below as failure.script, then\n"
        << "        versolark_monkey --assets " << assetsDir << " --replay failure.script\n";
    if (oneLaunch)
        out << "    or  versolark --headless --assets " << assetsDir
            << " --data \"$(mktemp -d)\" --script failure.script\n";
    out << "# minimal script (" << failure.minimal.size() << " lines"
        << (failure.minimalReplays ? "" : ", did NOT fail again on replay") << "):\n";
    for (const std::string& line : failure.minimal) out << line << "\n";
    out << "# end of script\n";
}

}  // namespace reliability
