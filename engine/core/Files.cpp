/*
 * Reads, writes, copies and links files so that a destination is replaced whole or left as it was.
 * Files turns names into full paths, splits off the last part and hands it to OwnFolder, which
 * keeps the folder open as a descriptor and accepts only plain names in it. New content goes into
 * a temporary entry in the same folder, is synced, and is then renamed over the old name, after
 * which the folder is synced. The reading functions check the type on the opened descriptor, so
 * what was checked is what is read.
 */
#include "engine/core/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lark {

namespace fs = std::filesystem;

namespace {

// Closes a file descriptor on every way out.
struct Descriptor {
    // Negative when the open failed; the destructor then has nothing to close.
    int fd;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

// A write may take only part of the data: if 4 of 10 bytes go, the next call starts at data + 4
// with 6 left. A result of zero counts as failure, as retrying it could loop forever. An empty
// input succeeds without a write.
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
        // The source may grow while it is copied, so the total is raised to match: with a total of
        // 100 and 130 bytes copied, 130 of 130 is reported. An empty file brings no call at all.
        if (progress) progress(copied, std::max(total, copied));
    }
}

// The folder given, made absolute, with the links of its path resolved:
// the user chose it, but no link found inside it is followed from then on.
// Reads the rest of `fd`, a regular file, to the end; none past `maxBytes`
// (a file may grow after its size was seen).
std::optional<std::vector<std::uint8_t>> readBounded(int fd, std::size_t maxBytes)
{
    struct stat status {};
    // Refuses a file already over the cap before any memory is taken for it.
    if (::fstat(fd, &status) != 0 || status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        return std::nullopt;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    for (;;) {
        // One byte of room beyond the cap shows a file that grew past it.
        if (filled == data.size()) data.resize(std::min(data.size() + 64 * 1024, maxBytes + 1));
        const ssize_t n = ::read(fd, data.data() + filled, data.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
        // With a cap of 10 the buffer grows to 11 bytes at most; if the eleventh gets filled, the
        // file outgrew the cap and nothing is returned. A file of exactly 10 bytes reads to its
        // end and passes.
        if (filled > maxBytes) return std::nullopt;
    }
    data.resize(filled);
    return data;
}

// An empty `dir` means the working directory. Only with `resolve` is the folder created and its
// links resolved. The result ends in '/', so a name can be appended directly.
std::string absoluteDir(const std::string& dir, bool resolve)
{
    std::error_code ignored;
    fs::path path = fs::absolute(dir.empty() ? "." : dir, ignored).lexically_normal();
    if (resolve) {
        fs::create_directories(path, ignored);
        // If resolving fails, the plain absolute path is kept.
        if (fs::path real = fs::weakly_canonical(path, ignored); !ignored) path = real;
    }
    std::string text = path.string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

// "/a/b.txt" gives "/a" and "b.txt". A path ending in '/' gives an empty name, which isPlainName()
// then refuses.
std::pair<std::string, std::string> splitPath(const std::string& path)
{
    const fs::path p(path);
    return {p.parent_path().string(), p.filename().string()};
}

// A name directly in the folder: no separator, not "." or "..".
bool isPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// O_NOFOLLOW makes the open fail when the last part of the path is a link, and O_DIRECTORY when it
// is anything but a folder.
int openFolder(const std::string& path)
{
    return ::open(path.empty() ? "/" : path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

std::string withSeparator(std::string path)
{
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

OwnFolder::OwnFolder(const std::string& path, bool create) : path_(withSeparator(path))
{
    // The trailing '/' has to go: with it, a link in the last place would be followed in spite of
    // O_NOFOLLOW. The root folder keeps its only character.
    const std::string bare = path_.size() > 1 ? path_.substr(0, path_.size() - 1) : path_;
    fd_ = openFolder(bare);
    if (fd_ >= 0 || !create) return;
    const auto [parentPath, name] = splitPath(bare);
    const OwnFolder parent(parentPath);
    if (!parent.isOpen() || !isPlainName(name)) return;
    // Something has the name but could not be opened as a folder, such as a file or a link. It is
    // renamed, not deleted, to make room.
    if (parent.status(name)) parent.moveAside(name, "aside");
    // EEXIST is accepted because another process may have just made the folder; the open below
    // decides whether it really is one.
    if (::mkdirat(parent.fd_, name.c_str(), 0755) != 0 && errno != EEXIST) return;
    fd_ = ::openat(parent.fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

OwnFolder::~OwnFolder()
{
    if (fd_ >= 0) ::close(fd_);
}

// `fill` writes the new content to the descriptor it is given, which stays owned here, and returns
// false to give up. For "save.json" the content goes to "save.json.partial" first, so until the
// rename a reader still finds the old file. On failure the temporary is removed.
bool OwnFolder::replace(const std::string& name, const std::function<bool(int fd)>& fill) const
{
    if (!isOpen() || !isPlainName(name)) return false;
    const std::string temporary = name + ".partial";
    // A leftover or planted entry under the temporary's name goes (a link
    // itself, never what it names); the temporary is then made new.
    if (::unlinkat(fd_, temporary.c_str(), 0) != 0 && errno != ENOENT) return false;
    {
        // O_EXCL makes the open fail if an entry has appeared under this name since the unlink.
        // The inner block closes the descriptor before the rename.
        Descriptor out{::openat(fd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)};
        if (out.fd < 0) return false;
        // The content must reach the disk before the rename does, or a power cut could leave the
        // final name on an incomplete file.
        if (!fill(out.fd) || ::fsync(out.fd) != 0) {
            const int error = errno;  // the caller tells why
            ::unlinkat(fd_, temporary.c_str(), 0);
            errno = error;
            return false;
        }
    }
    if (::renameat(fd_, temporary.c_str(), fd_, name.c_str()) != 0) {
        // The unlink that follows may change errno, so the rename's own error is kept for the
        // caller.
        const int error = errno;
        ::unlinkat(fd_, temporary.c_str(), 0);
        errno = error;
        return false;
    }
    sync();
    return true;
}

bool OwnFolder::write(const std::string& name, const std::string& bytes) const
{
    return replace(name, [&](int out) { return writeAll(out, bytes); });
}

// symlinkat() cannot replace an existing entry, so the link is made as name + ".link" and renamed
// over the old one. The target is stored as text and need not exist.
bool OwnFolder::link(const std::string& target, const std::string& name) const
{
    if (!isOpen() || !isPlainName(name)) return false;
    const std::string temporary = name + ".link";
    if (::unlinkat(fd_, temporary.c_str(), 0) != 0 && errno != ENOENT) return false;
    if (::symlinkat(target.c_str(), fd_, temporary.c_str()) != 0) return false;
    if (::renameat(fd_, temporary.c_str(), fd_, name.c_str()) != 0) {
        ::unlinkat(fd_, temporary.c_str(), 0);
        return false;
    }
    sync();
    return true;
}

// The caller owns the descriptor returned; -1 means that the name is missing, is a link or is not
// a regular file. The type is checked on the opened descriptor, not by name, so a swap in between
// cannot change the answer.
int OwnFolder::openRegular(const std::string& name) const
{
    if (!isOpen() || !isPlainName(name)) return -1;
    // Non-blocking, so that a named pipe in place of the file does not wait for a writer.
    const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

std::optional<std::vector<std::uint8_t>> OwnFolder::read(const std::string& name, std::size_t maxBytes) const
{
    Descriptor file{openRegular(name)};
    return file.fd < 0 ? std::nullopt : readBounded(file.fd, maxBytes);
}

bool OwnFolder::removeRegular(const std::string& name) const
{
    return isRegular(name) && ::unlinkat(fd_, name.c_str(), 0) == 0;
}

// RENAME_NOREPLACE makes the check and the rename one step: when `to` exists the call fails and
// both entries stay as they are.
bool OwnFolder::renameEntry(const std::string& from, const std::string& to) const
{
    if (!isOpen() || !isPlainName(from) || !isPlainName(to)) return false;
    if (::renameat2(fd_, from.c_str(), fd_, to.c_str(), RENAME_NOREPLACE) != 0) return false;
    sync();
    return true;
}

// Renames the entry to the first free numbered name and returns it: "data" with label "aside"
// becomes "data.aside-2" when "data.aside-1" is taken. A link is moved itself, not its target.
std::optional<std::string> OwnFolder::moveAside(const std::string& name, const std::string& label) const
{
    if (!isOpen() || !isPlainName(name) || !status(name)) return std::nullopt;
    for (int n = 1; n < 1000000; ++n) {
        const std::string aside = name + "." + label + "-" + std::to_string(n);
        if (status(aside)) continue;
        if (::renameat(fd_, name.c_str(), fd_, aside.c_str()) != 0) return std::nullopt;
        sync();
        return aside;
    }
    return std::nullopt;
}

// Describes the entry itself, so a link is reported as a link. That is why isRegular(), and the
// removal, touch and listing built on these checks, pass links over.
std::optional<struct stat> OwnFolder::status(const std::string& name) const
{
    struct stat found {};
    if (!isOpen() || !isPlainName(name) || ::fstatat(fd_, name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return found;
}

bool OwnFolder::isRegular(const std::string& name) const
{
    const auto found = status(name);
    return found && S_ISREG(found->st_mode);
}

bool OwnFolder::touch(const std::string& name) const
{
    // The null times set both access and modification time to now.
    return isRegular(name) && ::utimensat(fd_, name.c_str(), nullptr, AT_SYMLINK_NOFOLLOW) == 0;
}

std::vector<OwnFolder::Listed> OwnFolder::regularFiles() const
{
    std::vector<Listed> files;
    if (!isOpen()) return files;
    // A new descriptor rather than fd_, because closedir() closes the one it was given, and so
    // each listing starts from the beginning with its own read position.
    const int listing = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        // fdopendir() takes over the descriptor only when it succeeds, so after a failure it must
        // be closed here.
        if (listing >= 0) ::close(listing);
        return files;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // status() refuses "." and "..", and gives nothing for an entry removed since it was
        // listed, so these drop out here.
        const auto found = status(name);
        if (found && S_ISREG(found->st_mode))
            files.push_back({name, static_cast<std::uintmax_t>(found->st_size), found->st_mtim});
    }
    ::closedir(dir);
    return files;
}

void OwnFolder::sync() const
{
    if (isOpen()) ::fsync(fd_);
}

// user_ is initialised from writable_, so the class must declare writable_ before it. The assets
// folder is neither created nor resolved.
Files::Files(std::string assetsDir, std::string writableDir)
    : assets_(absoluteDir(assetsDir, false)), writable_(absoluteDir(writableDir, true)), user_(writable_)
{
}

// The folder is taken as given apart from the closing '/'; unlike the writable one it is not
// created or made absolute.
void Files::setUserPath(std::string folder)
{
    user_ = withSeparator(std::move(folder));
}

// Relative names belong to the assets folder and absolute ones pass unchanged. The writing
// functions use this too, so a caller writing elsewhere has to give an absolute path.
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
        // Even a file that did not change gets here, as only a read that returns 0 shows the end
        // and that read needs room in the buffer.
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

// Unlike readRegularFile(), this refuses a link in the last place of the path and any file larger
// than `maxBytes`.
std::optional<std::vector<std::uint8_t>> Files::readUntrustedFile(const std::string& path, std::size_t maxBytes)
{
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW)};
    struct stat status {};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return readBounded(file.fd, maxBytes);
}

std::optional<std::string> Files::getStringFromFile(const std::string& path) const
{
    auto data = getDataFromFile(path);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

bool Files::copyFile(const std::string& from, const std::string& to, const CopyProgress& progress) const
{
    // The source is opened and checked before the destination is touched, so a missing source
    // leaves the old file in place.
    Descriptor in{::open(fullPathForFilename(from).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat status {};
    if (in.fd < 0 || ::fstat(in.fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    const auto [folder, name] = splitPath(fullPathForFilename(to));
    return OwnFolder(folder).replace(
        name, [&](int out) { return copyStream(in.fd, out, static_cast<std::uint64_t>(status.st_size), progress); });
}

bool Files::linkFile(const std::string& from, const std::string& to) const
{
    const auto [folder, name] = splitPath(fullPathForFilename(to));
    return OwnFolder(folder).link(fullPathForFilename(from), name);
}

// Compares the text stored in the link, which linkFile() sets to the full path of `from`. A link
// reaching the same file by another route gives false.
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
    const auto [folder, name] = splitPath(fullPathForFilename(path));
    return OwnFolder(folder).write(name, text);
}

// The rename itself lives in the directory, so the directory is synced too.
void Files::syncDirectoryOf(const std::string& path)
{
    Descriptor dir{::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
}

void Files::markPackageDamaged(const std::string& name) const
{
    const std::lock_guard lock(damaged_->mutex);
    damaged_->names.insert(name);
}

bool Files::isPackageDamaged(const std::string& name) const
{
    const std::lock_guard lock(damaged_->mutex);
    return damaged_->names.count(name) == 1;
}

bool Files::isSameOrInside(const std::string& path, const std::string& folder)
{
    std::error_code ignored;
    // Links are resolved in the part of the path that exists; the rest may be missing.
    const fs::path inner = fs::weakly_canonical(fs::absolute(path, ignored), ignored);
    const fs::path outer = fs::weakly_canonical(fs::absolute(folder, ignored), ignored);
    auto a = inner.begin(), b = outer.begin();
    // Whole path parts are compared, so "/d/ab" is not inside "/d/a": "/" and "d" match, "ab" and
    // "a" do not. A folder ending in '/' has an empty last part, where the loop stops.
    for (; b != outer.end() && b->empty() == false; ++a, ++b)
        if (a == inner.end() || *a != *b) return false;
    return true;
}

void Files::setAsideForeignEntriesOf(const std::string& databasePath)
{
    const auto [folder, name] = splitPath(databasePath);
    const OwnFolder own(folder);
    // These are the endings SQLite gives the files it keeps beside a database. Regular files stay;
    // a link, folder or other entry under such a name is renamed out of the way.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const auto found = own.status(name + suffix);
        if (found && !S_ISREG(found->st_mode)) own.moveAside(name + suffix, "aside");
    }
}

bool Files::isRegularUnlinked(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool Files::removeFile(const std::string& path) const
{
    return removeRegularFile(fullPathForFilename(path));
}

// Takes the path as it is, whereas removeFile() first places a relative one in the assets folder.
// Links and folders are left alone and give false.
bool Files::removeRegularFile(const std::string& path)
{
    const auto [folder, name] = splitPath(path);
    return OwnFolder(folder).removeRegular(name);
}

}  // namespace lark
