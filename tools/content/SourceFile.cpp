/*
 * Loads a whole file into memory with raw POSIX calls, and flushes finished files and folders to
 * disk. readSourceFile opens first and then inspects the open descriptor, so its checks and its
 * reads concern the same file even if the path is replaced meanwhile. The two sync functions share
 * one helper and differ in the path and flags they hand it. Failures leave as ContentError, and
 * Descriptor closes the file on the way out.
 */
#include "tools/content/SourceFile.h"

#include "tools/content/ContentError.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace versolark::content {
namespace {

struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

std::string megabytes(std::uintmax_t bytes)
{
    return std::to_string(bytes >> 20) + " MB";
}

}  // namespace

std::string readSourceFile(const std::filesystem::path& file, std::uintmax_t maxBytes)
{
    // Non-blocking, so that a named pipe does not wait for a writer.
    const Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0) throw ContentError(file.string() + ": cannot be read: " + std::strerror(errno));
    struct stat status {};
    if (::fstat(in.fd, &status) != 0) throw ContentError(file.string() + ": cannot be read: " + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw ContentError(file.string() + ": not a regular file (a pipe, a device or a folder)");
    const auto tooLarge = [&] {
        return ContentError(file.string() + ": larger than " + megabytes(maxBytes) + ", not a source file");
    };
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) throw tooLarge();
    std::string text;
    // Only a hint: the loop reads to the real end, whatever size fstat gave.
    text.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in.fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ContentError(file.string() + ": cannot be read: " + std::strerror(errno));
        if (n == 0) return text;
        // Tested before appending, so text never holds more than maxBytes.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) throw tooLarge();
        text.append(chunk, static_cast<std::size_t>(n));
    }
}

namespace {
void sync(const std::filesystem::path& target, int flags)
{
    const Descriptor fd{::open(target.c_str(), flags | O_CLOEXEC)};
    if (fd.fd < 0 || ::fsync(fd.fd) != 0)
        throw ContentError(target.string() + ": cannot be synced to disk: " + std::strerror(errno));
}
}  // namespace

void syncFile(const std::filesystem::path& path)
{
    sync(path, O_RDONLY);
}

void syncFolderOf(const std::filesystem::path& path)
{
    // A bare name such as "poems.db" has no parent path; its folder is the current one.
    sync(path.has_parent_path() ? path.parent_path() : ".", O_RDONLY | O_DIRECTORY);
}

}  // namespace versolark::content
