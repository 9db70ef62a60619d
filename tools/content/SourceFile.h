// Reading an importer's input file whole: only a regular file is taken (a
// pipe, a device or a folder is refused at once, without waiting on it), and
// never more than a bound, checked against its size before reading and again
// while reading, as a file may grow meanwhile. Every refusal names the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace versolark::content {

// Far above any source file; the parsed form of a JSON file is about ten times its size.
constexpr std::uintmax_t kMaxSourceBytes = 256u << 20;

// Throws ContentError when the file cannot be read, is not a regular file or
// holds more than `maxBytes`.
std::string readSourceFile(const std::filesystem::path& file, std::uintmax_t maxBytes = kMaxSourceBytes);

// Makes the bytes of the finished file at `path` last a power loss.
void syncFile(const std::filesystem::path& path);
// Makes a rename or creation in the folder of `path` last a power loss.
void syncFolderOf(const std::filesystem::path& path);

}  // namespace versolark::content
