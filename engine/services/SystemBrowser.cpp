/*
 * Hands a web address to an external opener program and finds out in the background whether it
 * worked. openUrl logs the address, checks it with isWebAddress, spawns the opener and returns
 * without waiting. A separate watch then polls the child process through openerFailed and, on
 * failure, passes the callback to the work tracker or runs it itself when there is no tracker.
 */
#include "engine/services/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "engine/core/EventLog.h"
#include "engine/core/WorkTracker.h"
#include "engine/services/EngineLinks.h"

extern char** environ;

namespace lark {

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    // The length test must come first, because std::equal reads prefix.size() characters of text.
    // Only text is lowered, so prefix has to be given in lower case.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

// Waits up to the verdict time for the opener: true when it failed by then.
// One still running is left to a thread of its own, which reaps it.
bool openerFailed(pid_t pid)
{
    using Clock = std::chrono::steady_clock;
    const auto verdict = Clock::now() + std::chrono::duration<double>(SystemBrowser::kVerdictSeconds);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // Death by a signal counts as a failure, just as a non-zero exit code does.
        if (done == pid) return !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        if (done < 0) return false;
        if (Clock::now() >= verdict) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return false;
}

}  // namespace

bool SystemBrowser::isWebAddress(const std::string& address)
{
    bool printable = std::all_of(address.begin(), address.end(), [](char c) {
        // Without the cast, bytes above 0x7f would be negative where char is signed, and would
        // fail the test below.
        auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7f;
    });
    bool web = startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://");
    return printable && web && address.find("://") + 3 < address.size();
}

bool SystemBrowser::openUrl(const std::string& address, Failed failed)
{
    // Written before the check, so refused addresses appear in the log too.
    if (EventLog* log = eventLogOr(log_)) log->write("url", {{"address", address}});
    if (!isWebAddress(address)) return false;
    // argv needs writable character arrays, hence the copies.
    std::string program = opener_, argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    WorkTracker* work = workTrackerOr(nullptr);
    auto watch = [pid, work, failed = std::move(failed)] {
        if (!openerFailed(pid)) return;
        if (work)
            work->post(failed);
        else if (failed)
            failed();
    };
    if (work)
        work->runDetached(std::move(watch));
    else
        std::thread(std::move(watch)).detach();
    return true;
}

}  // namespace lark
