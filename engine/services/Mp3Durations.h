// Durations of MP3 files, read with libmpg123 and remembered per file: the
// header's length where the file has one (a Xing/Info frame), a single
// scan of the frames otherwise. The WAV files of the built-in voice are
// read from their header. Thread-safe.
#pragma once

#include <map>
#include <mutex>
#include <string>

namespace lark {

class Mp3Durations {
public:
    // Seconds; -1 when the file is missing or not decodable MP3.
    float duration(const std::string& path);
    static float probe(const std::string& path);

private:
    std::mutex mutex_;
    std::map<std::string, float> known_;
};

}  // namespace lark
