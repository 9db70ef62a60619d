// Reading back generated media: picture sizes and brightness, MP3 durations.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace assettest {

struct Picture {
    int width = 0, height = 0;
    double meanLuminance = 0;  // 0..255 over visible pixels, weighted by alpha
};

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // rows top to bottom, four bytes a pixel
};

// PNG through libpng, JPEG through libjpeg; nothing when the file does not decode.
std::optional<Picture> readPicture(const std::string& path);
// The pixels of a PNG as RGBA; nothing when the file does not decode.
std::optional<Pixels> readPngPixels(const std::string& path);
// Seconds of audio decoded by mpg123; nothing when the file does not decode.
std::optional<double> mp3Duration(const std::string& path);

}  // namespace assettest
