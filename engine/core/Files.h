// File utilities: the packaged assets folder (read) and the writable
// directory (created when missing; its path ends in a separator). Reads
// take regular files only and never throw; writes are synced before they
// replace the target.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lark {

class Files {
public:
    Files(std::string assetsDir, std::string writableDir);
    const std::string& getWritablePath() const { return writable_; }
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
    bool removeFile(const std::string& path) const;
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

private:
    std::string assets_, writable_;
};

}  // namespace lark
