/*
 * Runs the app again and again on one temporary folder, kills most of the runs and compares what
 * is left on disk with what the app said it had stored. Each run goes through runOnce(): it reads
 * the settings, runs the script in a child process, replays the lines that came back into an
 * expectation per child, then checks settings, learned rows and the folder's damage. The learned
 * rows add up over all runs, while the settings are read afresh before each one. Runs that end by
 * themselves teach their script's length and number of sets, from which plan() draws later kills.
 */
#include "tools/reliability/KillRun.h"

#include "app/SettingsKeys.h"
#include "engine/core/Engine.h"
#include "engine/services/SqliteSettingsStore.h"
#include "engine/testing/TempDir.h"
#include "tools/reliability/ChildRun.h"
#include "tools/reliability/DataFolder.h"
#include "tools/reliability/SeededRandom.h"
#include "tools/reliability/SettingsJournal.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace reliability {
namespace fs = std::filesystem;

namespace {

using Settings = std::map<std::string, std::string>;

// Long enough for the images, the content databases and the menu.
constexpr const char* kFinalLaunch = "wait 3\n";

// Children are numbered from 1 to this; settingsOf() reads that many stores and childOfFolder()
// accepts no higher number.
constexpr int kChildren = 4;

// What the journal says must be on disk in one child's store, and the one
// set that may or may not be.
struct Expectation {
    // Begins as the store's content before the run; each finished set is then laid over it.
    Settings settings;
    std::optional<SettingsJournal::Entry> pending;
    long long writes = 0;
};
using Expectations = std::map<int, Expectation>;  // by child

// Each child's settings as they are in the folder.
std::map<int, Settings> settingsOf(const std::string& dir, std::vector<std::string>& problems)
{
    std::map<int, Settings> all;
    // Every child gets an entry, even one with no settings, so that compare() also notices keys
    // that turn up in a store nobody wrote to.
    for (int child = 1; child <= kChildren; ++child) all[child] = DataFolder(dir).settings(problems, child);
    return all;
}

// Replays the journal over the settings from before the run. If the lines begin a = i:5, finish it
// and then begin a = i:6, the result is a = i:5 with i:6 pending and one write counted.
Expectations expect(std::map<int, Settings> before, const std::vector<std::string>& lines)
{
    Expectations all;
    for (auto& [child, settings] : before) all[child].settings = std::move(settings);
    for (const std::string& line : lines) {
        auto entry = SettingsJournal::parse(line);
        // The same stream carries the learned rows, so lines that are no journal entry are passed
        // over.
        if (!entry) continue;
        Expectation& e = all[entry->child];
        if (!entry->done) {
            e.pending = entry;
            continue;
        }
        e.settings[entry->key] = entry->value;
        // A finished set is settled: from here on only its new value is accepted, until another
        // set begins.
        e.pending.reset();
        ++e.writes;
    }
    return all;
}

// The quotes keep a stored empty text ('') apart from a key that is not there.
std::string shown(const Settings& settings, const std::string& key)
{
    auto it = settings.find(key);
    return it == settings.end() ? "(absent)" : "'" + it->second + "'";
}

void compare(int child, const Expectation& e, const Settings& found, std::vector<std::string>& problems)
{
    const std::string whose = child == 1 ? "" : "child " + std::to_string(child) + "'s ";
    Settings keys = e.settings;
    // Only the keys of this union count: insert leaves the values already present alone. Without
    // the found keys, a setting that appeared from nowhere would go unnoticed.
    keys.insert(found.begin(), found.end());
    for (const auto& [key, ignored] : keys) {
        const std::string want = shown(e.settings, key), got = shown(found, key);
        if (want == got) continue;
        // The old value has already matched above, so this lets through the new value of the set
        // under way, and no third one.
        if (e.pending && e.pending->key == key && got == "'" + e.pending->value + "'") continue;
        problems.push_back(whose + "setting " + key + " is " + got + ", but " + want + " was stored" +
                           (e.pending && e.pending->key == key ? " (or '" + e.pending->value + "' under way)" : ""));
    }
}

// The child whose own folder ("<data folder>/profiles/<n>/") `folder` is.
int childOfFolder(const std::string& folder)
{
    const fs::path path = fs::path(folder).lexically_normal();
    // A path ending in a slash has an empty file name, so "profiles/3/" takes its "3" from the
    // parent path.
    const std::string name = (path.has_filename() ? path : path.parent_path()).filename().string();
    // A name that is no number gives 0 and so falls back to child 1.
    const int child = std::atoi(name.c_str());
    return child >= 2 && child <= kChildren ? child : 1;
}

// The child current in a folder with these settings ("child_current", 1 by default).
int currentChild(const Settings& settings)
{
    const auto found = settings.find(settings_keys::currentChild);
    if (found == settings.end() || !found->second.starts_with("i:")) return 1;
    // Skips the type mark: "i:3" gives 3.
    return std::atoi(found->second.c_str() + 2);
}

void removeContentCopies(const std::string& dataDir)
{
    std::error_code error;
    for (const std::string& name : DataFolder::contentDatabases()) {
        // The error code form does not throw, and a file that is already missing is no error. The
        // ".partial" beside it goes too, so that the launch starts its copy from nothing.
        fs::remove(fs::path(dataDir) / name, error);
        fs::remove(fs::path(dataDir) / (name + ".partial"), error);
    }
}

}  // namespace

// A folder that cannot be opened gives an empty list, not an exception. run() refuses to go on
// without a ".script", but having no ".prepare" is fine.
std::vector<KillRun::Script> KillRun::loadScripts(const std::string& extension) const
{
    std::vector<Script> scripts;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(options_.scriptsDir, error)) {
        if (entry.path().extension() != extension) continue;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        scripts.push_back({entry.path().filename().string(), text.str(), 0});
    }
    // Directory order is not fixed, and trials pick by index: sorting lets the same seed choose
    // the same scripts on any machine.
    std::sort(scripts.begin(), scripts.end(), [](const Script& a, const Script& b) { return a.name < b.name; });
    return scripts;
}

std::string KillRun::KillPlan::describe() const
{
    if (atSet > 0) return "killed as settings set " + std::to_string(atSet) + " began";
    if (seconds) return "killed after " + std::to_string(*seconds) + " s";
    return "not killed";
}

KillRun::KillPlan KillRun::plan(const Script& script, SeededRandom& random) const
{
    KillPlan kill;
    // A script's length is its shortest run through (the first runs are
    // slow: cold caches). Until it has one, it runs unkilled to learn it.
    if (script.seconds <= 0) return kill;
    // Without a known set there is none to kill at, so only the time remains. The time is drawn
    // within the shortest full run, so that the kill seldom comes after the app has ended.
    if (script.sets > 0 && random.chance(0.5))
        kill.atSet = random.between(1, script.sets);
    else
        kill.seconds = random.unit() * script.seconds;
    return kill;
}

std::vector<std::string> KillRun::runOnce(const std::string& dir, const std::string& script, const KillPlan& kill,
                                          ChildOutcome& outcome, KillReport& report)
{
    std::vector<std::string> problems;
    // Must be read before the child starts, since this is the base the journal is replayed on.
    std::map<int, Settings> before = settingsOf(dir, problems);
    ChildOptions child;
    child.stallSeconds = options_.stallSeconds;
    child.killAfterSeconds = kill.seconds;
    if (kill.atSet > 0) {
        // The count lives in the lambda, hence mutable, and starts anew with each run. Finished
        // entries are not counted: with atSet 3 the line that begins the third set triggers the
        // kill, whatever was finished before.
        child.killOnLine = [begun = 0LL, atSet = kill.atSet](const std::string& line) mutable {
            auto entry = SettingsJournal::parse(line);
            return entry && !entry->done && ++begun == atSet;
        };
    }
    outcome = runInChild(
        [this, &script, &dir](ProgressWriter& writer) {
            lark::EngineServices services;
            // All stores and the learned reporter write through the one writer, so the parent gets
            // their lines as a single sequence.
            services.settings =
                std::make_unique<SettingsJournal>(std::make_unique<lark::SqliteSettingsStore>(dir), writer);
            services.folderSettings = [&writer](const std::string& folder) -> std::unique_ptr<lark::SettingsStore> {
                return std::make_unique<SettingsJournal>(std::make_unique<lark::SqliteSettingsStore>(folder), writer,
                                                         childOfFolder(folder));
            };
            return runScript(setup_, dir, script, std::move(services), LearnedReporter(writer));
        },
        child);
    // A kill is the expected end; an app that ended by itself must have ended cleanly.
    if (!outcome.killed && !outcome.clean()) problems.push_back("the app ended with " + outcome.describe());
    const Expectations expected = expect(std::move(before), outcome.lines);
    for (const auto& [child, e] : expected) {
        report.settingsWrites += e.writes;
        if (e.writes > 0) report.settingsWritesByChild[child] += e.writes;
    }
    for (const std::string& line : outcome.lines) {
        if (auto row = LearnedReporter::parse(line)) {
            // Counts repeats: a row reported twice must be found at least twice. This comes before
            // checkLearned(), so this run's own rows are checked as well.
            ++learned_[*row];
            ++report.learnedWrites;
            ++report.learnedByChild[row->child];
        }
    }
    const DataFolder folder(dir);
    std::vector<std::string> counted;  // damage() tells these again
    for (const auto& [child, e] : expected) compare(child, e, folder.settings(counted, child), problems);
    checkLearned(dir, problems);
    for (std::string& damage : folder.damage(setup_.assetsDir)) problems.push_back(std::move(damage));
    return problems;
}

void KillRun::checkLearned(const std::string& dir, std::vector<std::string>& problems) const
{
    std::map<int, std::map<std::tuple<std::string, std::string, std::string>, long long>> found;
    for (const auto& [row, reported] : learned_) {
        // Reads each child's records once, however many rows are checked, so that a problem in
        // reading them is told once per run.
        if (!found.contains(row.child)) found[row.child] = DataFolder(dir).learned(row.child, problems);
        const auto& rows = found[row.child];
        const auto it = rows.find({row.kind, row.module, row.item});
        const long long kept = it == rows.end() ? 0 : it->second;
        // More rows than reported are fine, since a kill can fall between writing a row and
        // reporting it: 3 kept for 2 reported passes, 1 kept does not.
        if (kept < reported)
            problems.push_back("child " + std::to_string(row.child) + " has " + std::to_string(kept) +
                               " learned row(s) " + row.kind + " " + row.module + " '" + row.item + "', but " +
                               std::to_string(reported) + " were reported written");
    }
}

void KillRun::fail(KillFailure failure, std::ostream& log, KillReport& report) const
{
    log << "kill test: FAILURE in "
        << (failure.trial < 0 ? std::string("the preparation") : "trial " + std::to_string(failure.trial)) << " (seed "
        << options_.seed << ", " << failure.script << ", " << failure.kill << "):\n";
    for (const std::string& problem : failure.problems) log << "  " << problem << "\n";
    report.failures.push_back(std::move(failure));
}

// Preparations go through runOnce() with an empty plan, so the rows they report are looked for
// after every later trial too.
bool KillRun::prepare(const std::string& dir, std::ostream& log, KillReport& report)
{
    for (const Script& preparation : loadScripts(".prepare")) {
        ChildOutcome outcome;
        std::vector<std::string> problems = runOnce(dir, preparation.text, KillPlan{}, outcome, report);
        log << "preparation " << preparation.name << ": ran in " << outcome.seconds << " s\n";
        if (problems.empty()) continue;
        fail({-1, preparation.name, "not killed", std::move(problems)}, log, report);
        return false;
    }
    return true;
}

KillReport KillRun::run(std::ostream& log)
{
    std::vector<Script> scripts = loadScripts(".script");
    if (scripts.empty()) throw std::runtime_error("no .script files in " + options_.scriptsDir);
    lark::testing::TempDir data;
    SeededRandom random(options_.seed);
    KillReport report;
    auto fail = [&](long long trial, const std::string& name, const std::string& kill,
                    std::vector<std::string> problems) {
        this->fail({trial, name, kill, std::move(problems)}, log, report);
    };
    if (!prepare(data.path(), log, report)) return report;
    for (long long trial = 0; trial < options_.trials; ++trial) {
        // A reference, because the length and set count learned below must stay with the script
        // for later trials.
        Script& script = scripts[random.below(scripts.size())];
        if (random.chance(options_.freshContentChance)) removeContentCopies(data.path());
        const KillPlan kill = plan(script, random);
        std::vector<std::string> told;  // the trial tells these again
        // Read before the run, which may itself change the current child.
        ++report.trialsByChild[currentChild(DataFolder(data.path()).settings(told, 1))];
        ChildOutcome outcome;
        std::vector<std::string> problems = runOnce(data.path(), script.text, kill, outcome, report);
        ++report.trials;
        if (outcome.killed) ++report.killed;
        // A kill planned at a set may never come, if this run begins fewer sets than an earlier
        // one did; then it counts as run through.
        if (outcome.killed && kill.atSet > 0) ++report.killedAtSet;
        if (!outcome.killed) {
            ++report.ranThrough;
            // Zero means not yet measured, so the first length is taken as it is: 9 s and then 6.5
            // s leaves 6.5.
            script.seconds = script.seconds > 0 ? std::min(script.seconds, outcome.seconds) : outcome.seconds;
            const auto sets = std::count_if(outcome.lines.begin(), outcome.lines.end(), [](const std::string& line) {
                auto entry = SettingsJournal::parse(line);
                return entry && !entry->done;
            });
            script.sets = std::max<long long>(script.sets, sets);
        }
        log << "trial " << trial << ": " << script.name << ", "
            << (outcome.killed ? kill.describe() : "ran through in " + std::to_string(outcome.seconds) + " s") << "\n";
        if (!problems.empty()) fail(trial, script.name, kill.describe(), std::move(problems));
    }
    // After the last kill, a launch left alone must leave the folder whole:
    // the settings kept and both content databases in place, linked or copied.
    ChildOutcome outcome;
    // Its settings writes and learned rows enter the report, but it is not counted as a trial.
    std::vector<std::string> problems = runOnce(data.path(), kFinalLaunch, KillPlan{}, outcome, report);
    std::error_code error;
    // exists() follows links, so a link whose target is gone counts as missing.
    for (const std::string& name : DataFolder::contentDatabases())
        if (!fs::exists(fs::path(data.path()) / name, error)) problems.push_back(name + " was not put back in place");
    if (!problems.empty()) fail(options_.trials, "the final launch", "not killed", std::move(problems));
    return report;
}

}  // namespace reliability
