/*
 * Runs small bodies through runInChild and checks the ChildOutcome that comes back: the lines the
 * body told through its ProgressWriter, and whether it exited, crashed, stalled or was killed. The
 * body runs in the child while the killOnLine predicate runs in the parent. Where the order of a
 * line and a kill matters, pipes made before the child starts hold the two sides in step.
 */
#include "tools/reliability/ChildRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <csignal>

namespace reliability {
namespace {

TEST(ChildRunTest, LinesAndTheWayTheChildEndedComeBack)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the bodies in this table can capture nothing.
        int (*body)(ProgressWriter&);
        std::string outcome;
        bool clean;
    } cases[] = {
        {"exit 0",
         [](ProgressWriter& w) {
             w.line("one");
             w.line("two");
             return 0;
         },
         "exit code 0", true},
        {"exit 3",
         [](ProgressWriter& w) {
             w.line("one");
             w.line("two");
             return 3;
         },
         "exit code 3", false},
        {"a crash",
         [](ProgressWriter& w) {
             w.line("one");
             w.line("two");
             // With the default action the signal ends the process. A handler taken over from the
             // test process could turn it into an ordinary exit, and the outcome would no longer
             // be "signal 11".
             std::signal(SIGSEGV, SIG_DFL);
             std::raise(SIGSEGV);
             return 0;
         },
         "signal 11", false},
    };
    for (const Case& c : cases) {
        ChildOptions quiet;
        quiet.quiet = true;
        const ChildOutcome outcome = runInChild(c.body, quiet);
        EXPECT_EQ(outcome.lines, (std::vector<std::string>{"one", "two"})) << c.what;
        EXPECT_EQ(outcome.describe(), c.outcome) << c.what;
        EXPECT_EQ(outcome.clean(), c.clean) << c.what;
    }
}

TEST(ChildRunTest, AChildThatMakesNoProgressIsKilledAsStalled)
{
    ChildOptions options;
    options.stallSeconds = 0.2;
    const ChildOutcome outcome = runInChild(
        [](ProgressWriter& w) {
            w.line("started");
            // The child stays alive but silent, so only the stall limit of 0.2 seconds can end
            // this run.
            for (;;) pause();
            return 0;
        },
        options);
    EXPECT_TRUE(outcome.stalled);
    EXPECT_EQ(outcome.describe(), "no progress (stalled)");
    EXPECT_EQ(outcome.lines, std::vector<std::string>{"started"});
}

TEST(ChildRunTest, KillOnLineKillsAsThatLineArrives)
{
    ChildOptions options;
    options.killOnLine = [](const std::string& line) { return line == "writing"; };
    const ChildOutcome outcome = runInChild(
        [](ProgressWriter& w) {
            w.line("launched");
            w.line("writing");
            for (;;) pause();
            return 0;
        },
        options);
    EXPECT_TRUE(outcome.killed);
    EXPECT_FALSE(outcome.clean());
    EXPECT_EQ(outcome.lines, (std::vector<std::string>{"launched", "writing"}));
    ChildOutcome again = outcome;
    EXPECT_TRUE(outcome.sameFailure(again));
}

// The child writes each line only once the parent has seen the one
// before, so every line comes in a read of its own.
TEST(ChildRunTest, KillOnLineCountsLinesThatArriveApart)
{
    int seen[2];
    ASSERT_EQ(pipe(seen), 0);
    ChildOptions options;
    // The count lives inside the predicate, so the third line kills only if one and the same copy
    // is asked about each line. "set 1" and "set 2" each send a byte that lets the child go on;
    // "set 3" returns true without one, so the child stays blocked in read and "set 4" is not
    // written.
    options.killOnLine = [count = 0, seen](const std::string&) mutable {
        if (++count == 3) return true;
        const char byte = 0;
        // A failed write asks for the kill at once, since the child would otherwise wait for a
        // byte that never comes.
        return write(seen[1], &byte, 1) != 1;
    };
    const ChildOutcome outcome = runInChild(
        [seen](ProgressWriter& w) {
            for (const char* line : {"set 1", "set 2", "set 3", "set 4", "set 5"}) {
                w.line(line);
                char byte;
                if (read(seen[0], &byte, 1) != 1) return 1;
            }
            return 0;
        },
        options);
    close(seen[0]);
    close(seen[1]);
    EXPECT_TRUE(outcome.killed) << outcome.describe();
    EXPECT_EQ(outcome.lines, (std::vector<std::string>{"set 1", "set 2", "set 3"}));
}

// The child announces a write, goes on once the parent has read that line,
// announces the next and only then is killed: the parent, which stopped
// reading at the kill, still reports the second announcement.
TEST(ChildRunTest, ALineWrittenBeforeTheKillIsNeverLost)
{
    int seen[2], written[2];
    ASSERT_EQ(pipe(seen), 0);
    ASSERT_EQ(pipe(written), 0);
    ChildOptions options;
    options.killOnLine = [seen, written](const std::string& line) {
        if (line != "begin a") return false;
        char byte = 0;
        // The first half releases the child, the second blocks until it has written "begin b".
        // Only then is the kill asked for, so that line is already on its way when the child dies.
        return write(seen[1], &byte, 1) == 1 && read(written[0], &byte, 1) == 1;
    };
    const ChildOutcome outcome = runInChild(
        [seen, written](ProgressWriter& w) {
            w.line("begin a");
            char byte = 0;
            if (read(seen[0], &byte, 1) != 1) return 1;
            w.line("begin b");
            if (write(written[1], &byte, 1) != 1) return 1;
            for (;;) pause();
            return 0;
        },
        options);
    for (int fd : {seen[0], seen[1], written[0], written[1]}) close(fd);
    EXPECT_TRUE(outcome.killed) << outcome.describe();
    EXPECT_EQ(outcome.lines, (std::vector<std::string>{"begin a", "begin b"}));
}

}  // namespace
}  // namespace reliability
