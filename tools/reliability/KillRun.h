// The kill test: trials on one data folder that lives through all of
// them. The folder is first prepared by the ".prepare" scripts of the
// scripts folder (in name order, not killed: a second child added through
// the chooser, say). Then each trial picks a ".script" (a launch and a run
// that writes), now and then removes the content database copies so that the launch copies
// them again, runs the app on it in a forked child and kills the child
// with SIGKILL at a random moment of the run: a random time, or the moment
// a random one of the run's settings sets begins. Then it checks the folder as
// the kill left it: every setting the child had stored before the kill is
// there with its value (in the data folder's store and in each other
// child's own), the one set that was under way is old or new, nothing else changed, every row the app reported as
// learned (in any trial so far) is still in its child's records, and no database is damaged or half written (see
// DataFolder). The next trial's launch meets that folder as it is. After the last trial a launch left alone must find
// everything and copy the content databases again.
#pragma once

#include "tools/reliability/AppRun.h"
#include "tools/reliability/ChildRun.h"
#include "tools/reliability/LearnedReport.h"
#include "tools/reliability/SeededRandom.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

struct KillOptions {
    std::uint64_t seed = 1;
    long long trials = 10;
    std::string scriptsDir;
    // Chance that a trial starts without the content database copies.
    double freshContentChance = 0.3;
    double stallSeconds = 120;
};

struct KillFailure {
    long long trial = 0;  // -1: a preparation
    std::string script;
    std::string kill;  // when it was killed
    std::vector<std::string> problems;
};

struct KillReport {
    long long trials = 0;
    long long killed = 0;       // the kill came while the app ran
    long long killedAtSet = 0;  // of those, as a settings set began
    long long ranThrough = 0;   // the run ended before the kill was due
    long long settingsWrites = 0;
    std::map<int, long long> settingsWritesByChild;  // of those, by child
    long long learnedWrites = 0;                     // learned rows the app reported as written
    std::map<int, long long> learnedByChild;         // of those, by child
    std::map<int, long long> trialsByChild;          // trials begun with that child current
    std::vector<KillFailure> failures;
};

class KillRun {
public:
    KillRun(AppSetup setup, KillOptions options) : setup_(std::move(setup)), options_(std::move(options)) {}

    // Throws std::runtime_error when the scripts folder holds no script.
    // A preparation that does not run through is a failure, and no trial runs.
    KillReport run(std::ostream& log);

private:
    struct Script {
        std::string name, text;
        double seconds = 0;  // the shortest run seen through to its end
        long long sets = 0;  // settings sets begun in a run through
    };
    // When to kill: after some seconds, or as the n-th settings set begins.
    struct KillPlan {
        std::optional<double> seconds;
        long long atSet = 0;
        std::string describe() const;
    };
    // The scripts of the folder whose names end in `extension`, by name.
    std::vector<Script> loadScripts(const std::string& extension) const;
    // Runs the preparations through; false (with the failure told) when one fails.
    bool prepare(const std::string& dir, std::ostream& log, KillReport& report);
    void fail(KillFailure failure, std::ostream& log, KillReport& report) const;
    KillPlan plan(const Script& script, SeededRandom& random) const;
    // Runs `script` on `dir` (killed as `kill` says) and checks the folder
    // after it; the problems found.
    std::vector<std::string> runOnce(const std::string& dir, const std::string& script, const KillPlan& kill,
                                     ChildOutcome& outcome, KillReport& report);
    // Every row reported so far must be in its child's records.
    void checkLearned(const std::string& dir, std::vector<std::string>& problems) const;

    AppSetup setup_;
    KillOptions options_;
    std::map<LearnedRow, long long> learned_;  // rows reported by all trials so far
};

}  // namespace reliability
