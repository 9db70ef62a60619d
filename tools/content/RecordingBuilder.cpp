/*
 * Turns speech jobs into MP3 files by running two external programs in turn for each job, on a
 * pool of threads. The threads share an atomic counter that hands out jobs and a list of failed
 * names behind a mutex. A job reported as failed does not stop the others; the names are thrown
 * together once the threads have ended.
 */
#include "tools/content/RecordingBuilder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>

#include "tools/content/ContentError.h"

extern char** environ;

namespace versolark::content {
namespace {

// Runs a program found on PATH with the given arguments; true when it exits with 0.
bool runProgram(std::vector<std::string> args)
{
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which is this function's own copy and outlives
    // the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child is reaped and status is
    // filled.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool buildOne(const RecordingJob& job, const std::filesystem::path& folder)
{
    const auto wav = (folder / (job.name + ".wav.tmp")).string();
    const auto part = (folder / (job.name + ".mp3.tmp")).string();
    const bool ok =
        runProgram({"espeak-ng", "-m", "-v", "cmn-latn-pinyin", "-s", "130", "-w", wav, "--", job.speech}) &&
        runProgram({"lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "32", wav, part});
    std::error_code ec;
    std::filesystem::remove(wav, ec);
    if (ok) std::filesystem::rename(part, folder / (job.name + ".mp3"), ec);
    if (!ok || ec) std::filesystem::remove(part, ec);
    return ok && !ec;
}

}  // namespace

void buildRecordings(const std::vector<RecordingJob>& jobs, const std::filesystem::path& folder, unsigned workers)
{
    std::filesystem::create_directories(folder);
    std::atomic<std::size_t> next{0};
    std::mutex failedMutex;
    std::vector<std::string> failed;
    auto work = [&] {
        // Each index goes to one thread only; an index past the end stops the loop.
        for (std::size_t i; (i = next++) < jobs.size();) {
            if (buildOne(jobs[i], folder)) continue;
            std::lock_guard lock(failedMutex);
            failed.push_back(jobs[i].name);
        }
    };
    std::vector<std::jthread> threads;
    for (unsigned w = 0; w < std::max(1u, workers); ++w) threads.emplace_back(work);
    // Destroying a jthread joins it, so from here failed is read without the lock.
    threads.clear();
    if (failed.empty()) return;
    std::sort(failed.begin(), failed.end());
    std::string names;
    for (const auto& n : failed) names += " " + n;
    throw ContentError(folder.string() + ": recordings failed:" + names);
}

}  // namespace versolark::content
