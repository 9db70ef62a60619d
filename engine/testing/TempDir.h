// Temporary folders for tests: a fresh folder under the system's temporary
// folder, removed with its contents by ~TempDir. Depends on the standard
// library only, so tests of any folder can use it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace lark::testing {

// A new empty folder; its path ends in a separator, as the writable
// directory is given.
inline std::string makeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "versolark-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern + "/";
}

class TempDir {
public:
    TempDir() : path_(makeTempDir()) {}
    ~TempDir()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The same folder as a filesystem path, without the trailing separator.
    std::filesystem::path folder() const { return std::filesystem::path(path_).parent_path(); }
    std::filesystem::path file(const std::string& name) const { return std::filesystem::path(path_) / name; }

private:
    std::string path_;
};

}  // namespace lark::testing
