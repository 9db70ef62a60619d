/*
 * Forks a child that writes lines into a pipe while the parent polls the other end, until end of
 * file, a time limit or a matching line ends the watch. Each side closes the pipe end it does not
 * use, because the parent sees end of file only once no process holds the write end. Afterwards
 * the order counts: the child is reaped first and the pipe drained next, so that nothing it wrote
 * is missed, and only then is its status turned into an outcome.
 */
#include "tools/reliability/ChildRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace reliability {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The shift turns MiB into bytes: 512 becomes 536870912. The hard limit is lowered along with the
// soft one.
void limitMemory(std::size_t megabytes)
{
#ifndef __SANITIZE_ADDRESS__
    if (megabytes == 0) return;
    const rlimit limit{megabytes << 20, megabytes << 20};
    setrlimit(RLIMIT_AS, &limit);
#else
    (void)megabytes;
#endif
}

[[noreturn]] void runChild(const std::function<int(ProgressWriter&)>& body, int writeFd, bool quiet,
                           std::size_t memoryLimitMb)
{
    limitMemory(memoryLimitMb);
    if (quiet) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDERR_FILENO);
    }
    ProgressWriter writer(writeFd);
    const int code = body(writer);
    // The parent's watch ends at this close, so the exit work below counts neither towards the
    // stall limit nor towards the measured seconds.
    close(writeFd);
    // exit, not _exit: the leak check and buffered output run as in any process.
    std::exit(code);
}

// Splits what arrived into whole lines; keeps a partial last line pending.
void takeLines(std::string& pending, std::vector<std::string>& lines)
{
    // With "a\nbc" pending, "a" is taken and "bc" stays; a later "d\n" completes it as "bcd".
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(pending.substr(start, end - start));
    pending.erase(0, start);
}

// Reads what is left in the pipe, without waiting for more (a process the
// child started may still hold the pipe open).
void drain(int fd, std::string& pending)
{
    // Without this flag a read on an empty pipe that is still held open would block; now it fails
    // and ends the loop.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        pending.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

void ProgressWriter::line(const std::string& text)
{
    // A short write goes on from where it stopped. Any error other than an interruption drops the
    // rest of the line without telling the caller.
    const std::string whole = text + "\n";
    std::size_t done = 0;
    while (done < whole.size()) {
        const ssize_t n = write(fd_, whole.data() + done, whole.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// The parent's own kills come first: they leave the signal at 0, and the last line would call them
// "exit code 0".
std::string ChildOutcome::describe() const
{
    if (stalled) return "no progress (stalled)";
    if (killed) return "killed by the test";
    if (signal != 0) return "signal " + std::to_string(signal);
    return "exit code " + std::to_string(exitCode);
}

// A clean run matches nothing, not even another clean run. Lines and times are not compared.
bool ChildOutcome::sameFailure(const ChildOutcome& other) const
{
    return !clean() && stalled == other.stalled && killed == other.killed && signal == other.signal &&
           exitCode == other.exitCode;
}

ChildOutcome runInChild(const std::function<int(ProgressWriter&)>& body, const ChildOptions& options)
{
    ChildOutcome outcome;
    int fds[2];
    if (pipe(fds) != 0) {
        // A child's own exit code lies between 0 and 255, so -1 marks a run that never started.
        outcome.exitCode = -1;
        return outcome;
    }
    // Output still buffered here would be copied into the child and written a second time when it
    // exits.
    std::fflush(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        runChild(body, fds[1], options.quiet, options.memoryLimitMb);
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        outcome.exitCode = -1;
        return outcome;
    }
    std::string pending;
    Clock::time_point lastLine = start;
    for (bool open = true; open;) {
        // The nearer limit wins: 10 s after the last line with a stall limit of 60, and 25 s after
        // the start with a kill at 30, the wait is min(50, 5) = 5 s.
        double wait = options.stallSeconds - secondsSince(lastLine);
        if (options.killAfterSeconds) wait = std::min(wait, *options.killAfterSeconds - secondsSince(start));
        if (wait <= 0) {
            // When both limits have passed, it counts as the planned kill.
            const bool planned = options.killAfterSeconds && secondsSince(start) >= *options.killAfterSeconds;
            outcome.killed = planned;
            outcome.stalled = !planned;
            kill(child, SIGKILL);
            break;
        }
        pollfd watch{fds[0], POLLIN, 0};
        // The added millisecond keeps a wait of 0.0004 s from becoming a zero timeout, which would
        // spin. A timeout only goes round again; the kill is decided at the top.
        const int ready = poll(&watch, 1, static_cast<int>(wait * 1000) + 1);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) open = false;
        if (n > 0) {
            const std::size_t before = outcome.lines.size();
            pending.append(buffer, static_cast<std::size_t>(n));
            takeLines(pending, outcome.lines);
            lastLine = Clock::now();
            // Called on the options' own object: a copy would forget
            // what it counted in earlier reads.
            bool due = false;
            // Starts at the first line of this read, so no line is offered twice, and stops at the
            // first match.
            for (std::size_t i = before; options.killOnLine && !due && i < outcome.lines.size(); ++i)
                due = options.killOnLine(outcome.lines[i]);
            if (due) {
                kill(child, SIGKILL);
                outcome.killed = true;
                break;
            }
        }
    }
    outcome.seconds = secondsSince(start);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // What the child wrote before it died is still in the pipe: a kill
    // must not hide a line, or a write it announced would go unreported.
    drain(fds[0], pending);
    takeLines(pending, outcome.lines);
    close(fds[0]);
    if (WIFSIGNALED(status) && !outcome.killed && !outcome.stalled) outcome.signal = WTERMSIG(status);
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    // A last line cut off before its newline is reported too.
    if (!pending.empty()) outcome.lines.push_back(pending);
    return outcome;
}

}  // namespace reliability
