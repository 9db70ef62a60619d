#include "engine/core/Files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace lark {

namespace fs = std::filesystem;

namespace {

std::string absoluteDir(const std::string& dir)
{
    std::error_code ignored;
    std::string path = fs::absolute(dir.empty() ? "." : dir, ignored).lexically_normal().string();
    if (path.back() != '/') path += '/';
    return path;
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
    std::ifstream in(fullPathForFilename(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

std::optional<std::string> Files::getStringFromFile(const std::string& path) const
{
    auto data = getDataFromFile(path);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

bool Files::writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) const
{
    return writeStringToFile(std::string(data.begin(), data.end()), path);
}

// Written to a temporary beside the target and renamed over it, so a write
// that stops halfway never leaves a partial file under the real name.
bool Files::writeStringToFile(const std::string& text, const std::string& path) const
{
    const std::string target = fullPathForFilename(path);
    const std::string temporary = target + ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) std::remove(temporary.c_str());
    return !error;
}

bool Files::removeFile(const std::string& path) const
{
    std::error_code ignored;
    return fs::remove(fullPathForFilename(path), ignored);
}

}  // namespace lark
