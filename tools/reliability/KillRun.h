// The kill test: trials on one data folder that lives through all of
// them. Each trial picks a script (a launch and a run that writes), now
// and then removes the content database copies so that the launch copies
// them again, runs the app on it in a forked child and kills the child
// with SIGKILL at a random moment of the run. Then it checks the folder as
// the kill left it: every setting the child had stored before the kill is
// there with its value, the one set that was under way is old or new,
// nothing else changed, and no database is damaged or half written (see
// DataFolder). The next trial's launch meets that folder as it is. After
// the last trial a launch left alone must find everything and copy the
// content databases again.
#pragma once

#include "tools/reliability/AppRun.h"
#include "tools/reliability/ChildRun.h"

#include <cstdint>
#include <iosfwd>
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
    long long trial = 0;
    std::string script;
    double killAfter = 0;
    std::vector<std::string> problems;
};

struct KillReport {
    long long trials = 0;
    long long killed = 0;      // the kill came while the app ran
    long long ranThrough = 0;  // the run ended before the kill was due
    long long settingsWrites = 0;
    std::vector<KillFailure> failures;
};

class KillRun {
public:
    KillRun(AppSetup setup, KillOptions options) : setup_(std::move(setup)), options_(std::move(options)) {}

    // Throws std::runtime_error when the scripts folder holds no script.
    KillReport run(std::ostream& log);

private:
    struct Script {
        std::string name, text;
        double seconds = 0;  // the shortest run seen through to its end
    };
    std::vector<Script> loadScripts() const;
    // Runs `script` on `dir` (killed after `killAfter` seconds if given) and
    // checks the folder after it; the problems found.
    std::vector<std::string> runOnce(const std::string& dir, const std::string& script, std::optional<double> killAfter,
                                     ChildOutcome& outcome, long long& writes) const;

    AppSetup setup_;
    KillOptions options_;
};

}  // namespace reliability
