// versolark_killtest: the app killed with SIGKILL at random moments of
// launches and of runs that write, then checked and launched again. The
// scripts folder holds the runs (".script") and what prepares the data
// folder before them (".prepare").
//   versolark_killtest --assets DIR [--seed N] [--trials N] [--scripts DIR]
// Exits 1 when any trial lost or damaged something.
#include "app/AppDelegate.h"
#include "tools/reliability/KillRun.h"
#include "tools/reliability/LoopbackAssets.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

namespace {

constexpr const char* kUsage = "usage: versolark_killtest --assets DIR [--seed N] [--trials N] [--scripts DIR]\n";

// Exits with 2, as a run that throws does, so that 1 is left to mean that the trials found damage.
// It does not return, so callers go on without an error branch.
[[noreturn]] void usage(const std::string& problem)
{
    std::cerr << "versolark_killtest: " << problem << "\n" << kUsage;
    std::exit(2);
}

// strtoll stops at the first character it cannot use: "12x" leaves end on the 'x' and is refused.
// Empty text would leave end on the terminator and pass as 0, hence its own test.
long long whole(const std::string& text, const std::string& option)
{
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0) usage(option + " wants a whole number");
    return value;
}

// "child 1: 30, child 2: 12"
std::string byChild(const std::map<int, long long>& counts)
{
    std::string text;
    for (const auto& [child, count] : counts)
        text +=
            (text.empty() ? "" : ", ") + std::string("child ") + std::to_string(child) + ": " + std::to_string(count);
    return text.empty() ? "none" : text;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string assets;
    reliability::KillOptions options;
    // Set before the options are read, so that a --scripts value replaces it.
    options.scriptsDir = VERSOLARK_KILL_SCRIPTS_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so this test comes before the name is looked at: an unknown
        // option standing last is told as lacking its value.
        if (i + 1 >= argc) usage(arg + " needs a value");
        const std::string value = argv[++i];
        if (arg == "--assets")
            assets = value;
        else if (arg == "--seed")
            options.seed = static_cast<std::uint64_t>(whole(value, arg));
        else if (arg == "--trials")
            options.trials = whole(value, arg);
        else if (arg == "--scripts")
            options.scriptsDir = value;
        else
            usage("unknown option " + arg);
    }
    if (assets.empty()) usage("--assets is required");
    try {
        // Owns the shadow folder whose path goes into the setup, so it must outlive the run below.
        const reliability::LoopbackAssets loopback(assets);
        reliability::AppSetup setup{[] { return std::make_unique<AppDelegate>(); }, loopback.dir(), {1280, 720}};
        // Progress and failures go to the error stream as they happen; standard output gets the
        // summary alone.
        const reliability::KillReport report = reliability::KillRun(setup, options).run(std::cerr);
        std::cout << "kill test: seed " << options.seed << ", " << report.trials << " trials (" << report.killed
                  << " killed during the run, " << report.killedAtSet << " of them as a settings set began, "
                  << report.ranThrough << " ran through), " << report.settingsWrites << " settings writes done ("
                  << byChild(report.settingsWritesByChild) << "), " << report.learnedWrites
                  << " learned rows reported (" << byChild(report.learnedByChild)
                  << "), trials begun with each child current: " << byChild(report.trialsByChild) << ", "
                  << report.failures.size() << " failures\n";
        // An assets folder that cannot be read or a scripts folder without scripts ends in the
        // catch below, with 2 instead of 1.
        return report.failures.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "versolark_killtest: " << error.what() << "\n";
        return 2;
    }
}
