// Decodes a whole MP3 file with libmpg123 into interleaved float samples
// at the file's own rate (a WAV file of the built-in voice as it is).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lark {

struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
};

std::optional<Pcm> decodeMp3(const std::string& path);

}  // namespace lark
