#include "engine/core/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lark {

namespace fs = std::filesystem;

namespace {

// Closes a file descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

bool writeAll(int fd, const char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const std::string& text)
{
    return writeAll(fd, text.data(), text.size());
}

// A copy's memory is this chunk, whatever the file's size.
constexpr std::size_t kCopyChunk = 1 << 20;

// Appends the rest of `in` to `out`; false on a failed read or write.
bool copyStream(int in, int out, std::uint64_t total, const Files::CopyProgress& progress)
{
    std::vector<char> chunk(kCopyChunk);
    std::uint64_t copied = 0;
    for (;;) {
        const ssize_t n = ::read(in, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!writeAll(out, chunk.data(), static_cast<std::size_t>(n))) return false;
        copied += static_cast<std::uint64_t>(n);
        if (progress) progress(copied, std::max(total, copied));
    }
}

std::string absoluteDir(const std::string& dir)
{
    std::error_code ignored;
    std::string path = fs::absolute(dir.empty() ? "." : dir, ignored).lexically_normal().string();
    if (path.back() != '/') path += '/';
    return path;
}

// Renames `temporary` over `target` and syncs their folder, so that the
// rename lasts a power loss; a temporary that cannot be renamed is removed.
bool renameIntoPlace(const std::string& temporary, const std::string& target)
{
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    Files::syncDirectoryOf(target);
    return true;
}

// Written to a temporary beside the target by `fill`, synced, and renamed
// over it, so neither a write that stops halfway nor a power loss after the
// rename leaves a partial file under the real name.
bool replaceThroughTemporary(const std::string& target, const std::function<bool(int fd)>& fill)
{
    const std::string temporary = target + ".partial";
    {
        Descriptor out{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
        if (out.fd < 0) return false;
        if (!fill(out.fd) || ::fsync(out.fd) != 0) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    return renameIntoPlace(temporary, target);
}

}  // namespace

Files::Files(std::string assetsDir, std::string writableDir)
    : assets_(absoluteDir(assetsDir)), writable_(absoluteDir(writableDir))
{
    std::error_code ignored;
    fs::create_directories(writable_, ignored);
}

std::string Files::fullPathForFilename(const std::string& name) const
{
    if (name.empty() || name.front() == '/') return name;
    return assets_ + name;
}

bool Files::isFileExist(const std::string& path) const
{
    std::error_code ignored;
    return fs::is_regular_file(fullPathForFilename(path), ignored);
}

std::optional<std::vector<std::uint8_t>> Files::getDataFromFile(const std::string& path) const
{
    return readRegularFile(fullPathForFilename(path));
}

// Read to the end rather than to the size seen at opening, so a file that
// changes meanwhile still gives what was there.
std::optional<std::vector<std::uint8_t>> Files::readRegularFile(const std::string& path)
{
    // Non-blocking, so that a named pipe in place of the file does not wait for a writer.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat status {};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    for (;;) {
        if (filled == data.size()) data.resize(data.size() + 64 * 1024);
        const ssize_t n = ::read(file.fd, data.data() + filled, data.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    data.resize(filled);
    return data;
}

std::optional<std::vector<std::uint8_t>> Files::readUntrustedFile(const std::string& path, std::size_t maxBytes)
{
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW)};
    struct stat status {};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        return std::nullopt;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    for (;;) {
        // One byte of room beyond the cap shows a file that grew past it.
        if (filled == data.size()) data.resize(std::min(data.size() + 64 * 1024, maxBytes + 1));
        const ssize_t n = ::read(file.fd, data.data() + filled, data.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
        if (filled > maxBytes) return std::nullopt;
    }
    data.resize(filled);
    return data;
}

std::optional<std::string> Files::getStringFromFile(const std::string& path) const
{
    auto data = getDataFromFile(path);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

bool Files::copyFile(const std::string& from, const std::string& to, const CopyProgress& progress) const
{
    Descriptor in{::open(fullPathForFilename(from).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat status {};
    if (in.fd < 0 || ::fstat(in.fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    return replaceThroughTemporary(fullPathForFilename(to), [&](int out) {
        return copyStream(in.fd, out, static_cast<std::uint64_t>(status.st_size), progress);
    });
}

bool Files::linkFile(const std::string& from, const std::string& to) const
{
    const std::string target = fullPathForFilename(to), temporary = target + ".link";
    std::error_code error;
    fs::remove(temporary, error);
    if (::symlink(fullPathForFilename(from).c_str(), temporary.c_str()) != 0) return false;
    return renameIntoPlace(temporary, target);
}

bool Files::isLinkTo(const std::string& path, const std::string& from) const
{
    std::error_code error;
    const fs::path text = fs::read_symlink(fullPathForFilename(path), error);
    return !error && text == fullPathForFilename(from);
}

bool Files::writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) const
{
    return writeStringToFile(std::string(data.begin(), data.end()), path);
}

bool Files::writeStringToFile(const std::string& text, const std::string& path) const
{
    return replaceThroughTemporary(fullPathForFilename(path), [&](int out) { return writeAll(out, text); });
}

// The rename itself lives in the directory, so the directory is synced too.
void Files::syncDirectoryOf(const std::string& path)
{
    Descriptor dir{::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
}

bool Files::removeFile(const std::string& path) const
{
    std::error_code ignored;
    return fs::remove(fullPathForFilename(path), ignored);
}

}  // namespace lark
