// File utilities: the packaged assets folder (read) and the writable
// directory (created when missing; its path ends in a separator, with the
// links of the path given resolved once, so that no link found inside it is
// ever followed). Reads take regular files only and never throw; writes go
// through OwnFolder and are synced before they replace the target.
#pragma once

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lark {

// A folder the app writes in (the writable folder, or a folder of its own
// inside it), opened once without following a link. Every entry is reached
// through the folder's descriptor, and none through a link: a write goes to
// a temporary created new beside its target (O_EXCL, never an entry found
// there), is synced and renamed over the target, so that a link, pipe or
// file found under the target's name is replaced, never written through,
// and a folder there is left alone. Reads, listings and removals take
// regular files only; a read never waits for a writer.
class OwnFolder {
public:
    // With `create`, a missing folder is made, and a link or file standing
    // under its name is moved aside first ("<name>.aside-<n>").
    explicit OwnFolder(const std::string& path, bool create = false);
    ~OwnFolder();
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The folder's path, ending in a separator.
    const std::string& path() const { return path_; }

    // The bytes `fill` writes become the file `name`, whole or not at all.
    bool replace(const std::string& name, const std::function<bool(int fd)>& fill) const;
    bool write(const std::string& name, const std::string& bytes) const;
    // Makes `name` a symbolic link to `target` by one rename.
    bool link(const std::string& target, const std::string& name) const;
    // A descriptor of the regular file `name` for reading (the caller
    // closes it); -1 for a link, a pipe, a device or a folder.
    int openRegular(const std::string& name) const;
    // The regular file `name` whole; none when it is not one or holds more
    // than `maxBytes`.
    std::optional<std::vector<std::uint8_t>> read(const std::string& name, std::size_t maxBytes) const;
    // Removes `name` when it is a regular file; a link or anything else stays.
    bool removeRegular(const std::string& name) const;
    // Moves whatever stands at `name` to "<name>.<label>-<n>", the first n
    // free; the new name, or none when nothing was moved.
    std::optional<std::string> moveAside(const std::string& name, const std::string& label) const;
    // Renames the entry `from` (whatever it is) to `to`, never over an
    // entry standing there; false when nothing was moved.
    bool renameEntry(const std::string& from, const std::string& to) const;
    // The entry `name` itself (a link is not followed); none when missing.
    std::optional<struct stat> status(const std::string& name) const;
    bool isRegular(const std::string& name) const;
    // Marks the regular file `name` as modified now.
    bool touch(const std::string& name) const;

    struct Listed {
        std::string name;
        std::uintmax_t bytes;
        struct timespec modified;
    };
    // The regular files directly in the folder.
    std::vector<Listed> regularFiles() const;
    // Makes renames and creations in the folder last a power loss.
    void sync() const;

private:
    std::string path_;
    int fd_ = -1;
};

class Files {
public:
    Files(std::string assetsDir, std::string writableDir);
    const std::string& getWritablePath() const { return writable_; }
    // The folder of the one using the app, where their own files live (the
    // writable folder itself, or a folder of theirs inside it, ending in a
    // separator); the writable folder until it is set.
    const std::string& getUserPath() const { return user_; }
    void setUserPath(std::string folder);
    const std::string& getAssetsPath() const { return assets_; }
    // Absolute paths stay; other names resolve inside the assets folder.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;
    // The whole content of the regular file at `path` as it stands; none
    // for a directory, a device or a failed read.
    static std::optional<std::vector<std::uint8_t>> readRegularFile(const std::string& path);
    // The same for a file that may be hostile: none when the last part of
    // the path is a symbolic link or the file holds more than `maxBytes`
    // (checked before anything is read, and again while reading).
    static std::optional<std::vector<std::uint8_t>> readUntrustedFile(const std::string& path, std::size_t maxBytes);
    std::optional<std::vector<std::uint8_t>> getDataFromFile(const std::string& path) const;
    std::optional<std::string> getStringFromFile(const std::string& path) const;
    bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) const;
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    // Removes the regular file at `path`; never a link's target, never a folder.
    bool removeFile(const std::string& path) const;
    // The same for an absolute path, from any thread.
    static bool removeRegularFile(const std::string& path);
    // Copies the regular file `from` to `to` a bounded chunk at a time,
    // through a synced temporary beside the target renamed over it, as the
    // writes above. `progress(copied, total)` after each chunk, on the
    // calling thread. False, and no file under the target's name changed,
    // when either side fails.
    using CopyProgress = std::function<void(std::uint64_t copied, std::uint64_t total)>;
    bool copyFile(const std::string& from, const std::string& to, const CopyProgress& progress = {}) const;
    // Makes `to` a symbolic link to the path of `from`, put in place by one
    // rename over whatever stood there, its folder synced: the target then
    // reads as that file, whatever its size, without a byte copied. False,
    // and nothing under the target's name changed, when the folder takes no
    // link.
    bool linkFile(const std::string& from, const std::string& to) const;
    // Whether `path` is a symbolic link to the path of `from`, as linkFile
    // makes it.
    bool isLinkTo(const std::string& path, const std::string& from) const;
    // Makes a rename or creation in the folder of `path` last a power loss.
    static void syncDirectoryOf(const std::string& path);
    // True the first time it is asked for these files (a launch's): a write
    // that failed is told the user once, not at every try.
    bool firstWriteFailure() const { return !writeFailureTold_->exchange(true); }
    // Packaged files found damaged in this launch (by their check), told on
    // the screens that read them; any thread.
    void markPackageDamaged(const std::string& name) const;
    bool isPackageDamaged(const std::string& name) const;
    // Whether the folder `path` is `folder` or lies inside it, links resolved.
    static bool isSameOrInside(const std::string& path, const std::string& folder);
    // Moves a link, pipe or folder standing where SQLite keeps the journal,
    // WAL or shared-memory file of the database at `databasePath` to
    // "<name>.aside-<n>": SQLite refuses to open those through a link, which
    // would leave the database unwritable.
    static void setAsideForeignEntriesOf(const std::string& databasePath);
    // Whether `path` names a regular file itself, not through a link.
    static bool isRegularUnlinked(const std::string& path);

private:
    std::string assets_, writable_, user_;
    std::shared_ptr<std::atomic<bool>> writeFailureTold_ = std::make_shared<std::atomic<bool>>(false);
    struct Damaged {
        std::mutex mutex;
        std::set<std::string> names;
    };
    std::shared_ptr<Damaged> damaged_ = std::make_shared<Damaged>();
};

}  // namespace lark
