// Runs a piece of work in a forked child process and watches it from the
// parent: the child reports progress as text lines over a pipe, the parent
// collects them, kills the child with SIGKILL when it stalls or when a
// chosen wall-clock moment comes, and tells how it ended (exit code, signal).
// A crash, a sanitizer report or an abort in the child thus ends only the
// child, and the parent still knows what the child did up to that point.
// POSIX only; the parent must not run other threads while it forks.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

// The child's end of the pipe.
class ProgressWriter {
public:
    explicit ProgressWriter(int fd) : fd_(fd) {}
    // One line (without its newline), written at once: the parent has it
    // even when the child dies right after.
    void line(const std::string& text);

private:
    int fd_;
};

struct ChildOptions {
    // Killed (and reported as stalled) after this many seconds without a line.
    double stallSeconds = 60;
    // Killed with SIGKILL this many seconds after the start (a kill trial).
    std::optional<double> killAfterSeconds;
    // Killed with SIGKILL as soon as a line makes this true (a kill trial).
    // Called once per line, in order, on this object: it may count lines.
    std::function<bool(const std::string& line)> killOnLine;
    // The child's standard error goes to /dev/null (repeated replays).
    bool quiet = false;
    // The child's address space in MiB (0: no limit), so that runaway memory
    // ends in a failed allocation rather than the kernel's out-of-memory
    // killer. Not applied under AddressSanitizer, whose shadow needs far more.
    std::size_t memoryLimitMb = 0;
};

struct ChildOutcome {
    std::vector<std::string> lines;
    int exitCode = 0;      // when it exited
    int signal = 0;        // when a signal ended it
    bool stalled = false;  // killed by us for making no progress
    bool killed = false;   // killed by us at killAfterSeconds
    double seconds = 0;    // wall-clock time until its work ended (the pipe closed)

    // Ended by itself with exit code 0.
    bool clean() const { return !stalled && !killed && signal == 0 && exitCode == 0; }
    // "exit code 1", "signal 11", "no progress (stalled)", "killed by the test".
    std::string describe() const;
    // Same way of failing (same signal, same exit code, or both stalled).
    bool sameFailure(const ChildOutcome& other) const;
};

// Forks; the child runs `body` and exits with its result.
ChildOutcome runInChild(const std::function<int(ProgressWriter&)>& body, const ChildOptions& options);

}  // namespace reliability
