/*
 * Takes the process from raw arguments to an exit code. The options, the folders, the script file
 * and the event file are checked before a host exists; then one of two runs builds its host,
 * attaches the event log and hands over the app. The event sink is made outside both runs, so it
 * outlives the host whose log writes to it.
 */
#include "engine/host/RunApplication.h"

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/sdl/DesktopHost.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/host/CommandLine.h"
#include "engine/host/ScriptRunner.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace lark {
namespace {

constexpr const char* kUsage =
    "usage: versolark [--headless] [--size WxH] [--assets DIR] [--data DIR] [--script FILE] [--shots DIR] "
    "[--events FILE|-] [--date YYYY-MM-DD]";

// The event log's destination for the whole run; closes a file it opened.
class EventSink {
public:
    explicit EventSink(const std::string& target)
    {
        // stdout is borrowed: `owned_` stays false, and the destructor flushes it instead of
        // closing it.
        if (target == "-") file_ = stdout;
        if (!target.empty() && target != "-") {
            file_ = std::fopen(target.c_str(), "w");
            owned_ = file_ != nullptr;
        }
    }
    ~EventSink()
    {
        if (owned_)
            std::fclose(file_);
        else if (file_)
            std::fflush(file_);
    }
    // No target is no failure; the log then gets a null sink.
    bool failed(const std::string& target) const { return !target.empty() && !file_; }
    void attach(EventLog& log) const
    {
        log.setSink(file_);
        log.setKeepEntries(false);
    }

private:
    std::FILE* file_ = nullptr;
    bool owned_ = false;
};

HostOptions hostOptions(const CommandLine& line)
{
    // Filled by position, so the order must match the fields of HostOptions.
    return {line.size, line.assetsDir, line.dataDir, line.date, line.opener};
}

int runHeadless(Application& app, const CommandLine& line, const std::string& script, const EventSink& sink)
{
    HeadlessHost host(hostOptions(line));
    sink.attach(host.engine().log());
    if (!host.launch(app)) return 1;
    std::string message;
    // Without a script file the text is empty: no command runs, the app is ended right after its
    // launch and the code is 0.
    const int code = ScriptRunner(host, line.shotsDir).run(script, message);
    if (!message.empty()) std::cerr << (line.script.empty() ? "script" : line.script) << ": " << message << "\n";
    return code;
}

int runDesktop(Application& app, const CommandLine& line, const EventSink& sink)
{
    // A std::runtime_error from building the host or from the run becomes a message and exit code
    // 1; unrelated exception types pass through.
    try {
        DesktopHost host(hostOptions(line));
        sink.attach(host.engine().log());
        return host.run(app);
    } catch (const std::runtime_error& error) {
        std::cerr << "versolark: " << error.what() << "\n";
        return 1;
    }
}

// The running binary's path: /proc/self/exe where there is one, else argv[0]
// when it names a path (a bare name was found on PATH and says nothing).
std::string executablePath(const char* argv0)
{
    // With an error code a missing link does not throw, and the search falls back to argv[0].
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.string();
    const std::string given = argv0 ? argv0 : "";
    return given.find('/') == std::string::npos ? std::string() : given;
}

}  // namespace

int runApplication(Application& app, int argc, char** argv)
{
    // Help wins over the rest of the line, even when another argument is bad.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help") {
            std::cout << kUsage << "\n";
            return 0;
        }
    }
    std::string error;
    // With argc 0 the range is empty and the path null, which `executablePath` accepts.
    auto line = CommandLine::parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), error,
                                   executablePath(argc > 0 ? argv[0] : nullptr));
    if (!line) {
        std::cerr << "versolark: " << error << "\n" << kUsage << "\n";
        return ScriptRunner::kBadScript;
    }
    // Its files would replace the packaged ones, for every later launch.
    if (Files::isSameOrInside(line->dataDir, line->assetsDir)) {
        std::cerr << "versolark: the data folder " << line->dataDir << " is the assets folder " << line->assetsDir
                  << " or inside it; give another with --data\n";
        return ScriptRunner::kBadScript;
    }
    std::string script;
    if (!line->script.empty()) {
        // A folder opens as a stream that reads as empty: only a regular file is a script.
        const auto text = Files::readRegularFile(line->script);
        if (!text) {
            std::cerr << "versolark: cannot read script " << line->script << "\n";
            return ScriptRunner::kBadScript;
        }
        script.assign(text->begin(), text->end());
    }
    // Opening truncates the file, so it comes after the checks above: a command line refused there
    // leaves an earlier log intact.
    EventSink sink(line->events);
    if (sink.failed(line->events)) {
        std::cerr << "versolark: cannot write events to " << line->events << "\n";
        return ScriptRunner::kBadScript;
    }
    // Scripts run on the headless host, so `--script` alone selects it.
    if (line->headless || !line->script.empty()) return runHeadless(app, *line, script, sink);
    return runDesktop(app, *line, sink);
}

}  // namespace lark
