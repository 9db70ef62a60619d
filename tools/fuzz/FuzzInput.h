// Helpers shared by the fuzz targets: the input as text, split in two at
// its first NUL byte (for targets that read two files), and a scratch
// folder emptied for each input.
#pragma once

#include "engine/testing/TempDir.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace fuzz_input {

inline std::string text(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Before and after the first NUL byte (the second part empty when none).
inline std::pair<std::string, std::string> halves(const std::string& input)
{
    const auto cut = input.find('\0');
    if (cut == std::string::npos) return {input, {}};
    return {input.substr(0, cut), input.substr(cut + 1)};
}

// One folder for the whole fuzzing process, emptied before each input.
class Scratch {
public:
    const lark::testing::TempDir& fresh()
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.folder(), error))
            std::filesystem::remove_all(entry.path(), error);
        return dir_;
    }
    void write(const std::string& name, const std::string& contents) const
    {
        std::ofstream(dir_.file(name), std::ios::binary) << contents;
    }

private:
    lark::testing::TempDir dir_;
};

}  // namespace fuzz_input
