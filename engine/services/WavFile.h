// Plain PCM WAV files (16-bit, the built-in voice's sound in the writable
// folder): written whole under a temporary name and renamed in the folder
// (see OwnFolder), so a reader never sees half a file; read back with every
// header value checked, never waiting on a pipe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Mp3Decoder.h"

namespace lark {

struct WavInfo {
    int rate;
    int channels;
    double seconds;
};

// Whether the file starts like a RIFF WAVE file (so it is not MP3).
bool looksLikeWav(const std::string& path);
// Seconds of sound; -1 when the file is missing or not 16-bit PCM WAV.
float wavDuration(const std::string& path);
// The format of the 16-bit PCM WAV file open at `fd`; none otherwise.
std::optional<WavInfo> wavInfo(int fd);
std::optional<Pcm> decodeWav(const std::string& path);
// Mono 16-bit samples at `rate`; false when the file cannot be written.
bool writeWav(const std::string& path, int rate, const std::vector<std::int16_t>& samples);

}  // namespace lark
