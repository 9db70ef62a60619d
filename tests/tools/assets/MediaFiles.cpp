/*
 * Decodes media files down to the few values a test can compare. readPicture chooses the decoder
 * by file name: a .jpg is read row by row as grey, and other names go through readPngPixels, whose
 * RGBA buffer is then averaged. mp3Duration stands apart and needs only the sample count and rate.
 * The decoders share no state, and a file that cannot be opened or decoded gives an empty
 * optional.
 */
#include "tests/tools/assets/MediaFiles.h"

#include <jpeglib.h>
#include <mpg123.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace assettest {

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

File open(const std::string& path)
{
    return File(std::fopen(path.c_str(), "rb"), &std::fclose);
}

// Weights each pixel by its alpha, so an opaque white pixel beside a fully transparent black one
// averages 255, not 127.5. A picture with no visible pixel has weight 0 and reports 0 instead of
// dividing by it.
std::optional<Picture> readPng(const std::string& path)
{
    const auto decoded = readPngPixels(path);
    if (!decoded) return std::nullopt;
    const std::vector<unsigned char>& pixels = decoded->rgba;
    double sum = 0, weight = 0;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned char r = pixels[i], g = pixels[i + 1], b = pixels[i + 2], a = pixels[i + 3];
        const double alpha = a / 255.0;
        sum += alpha * (0.299 * r + 0.587 * g + 0.114 * b);
        weight += alpha;
    }
    return Picture{decoded->width, decoded->height, weight > 0 ? sum / weight : 0};
}

// base must stay the first member: libjpeg hands back a pointer to it, and error_exit casts that
// pointer to the whole struct to reach jump.
struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

std::optional<Picture> readJpeg(const std::string& path)
{
    File file = open(path);
    if (!file) return std::nullopt;
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.base);
    // libjpeg's default error_exit ends the process, and a replacement must not return to the
    // library, hence the jump.
    error.base.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file.get());
    jpeg_read_header(&info, TRUE);
    // Has to come after the header is read, which sets the default, and before decompression
    // starts. Grey output has one sample a pixel, so a row is output_width long.
    info.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&info);
    std::vector<JSAMPLE> row(info.output_width);
    double sum = 0;
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (JSAMPLE v : row) sum += v;
    }
    Picture picture{static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                    sum / (static_cast<double>(info.output_width) * info.output_height)};
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

}  // namespace

std::optional<Pixels> readPngPixels(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Pixels pixels{static_cast<int>(image.width), static_cast<int>(image.height),
                  std::vector<unsigned char>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) return std::nullopt;
    return pixels;
}

std::optional<Picture> readPicture(const std::string& path)
{
    return path.ends_with(".jpg") ? readJpeg(path) : readPng(path);
}

std::optional<double> mp3Duration(const std::string& path)
{
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> handle(mpg123_new(nullptr, nullptr), &mpg123_delete);
    if (!handle || mpg123_open(handle.get(), path.c_str()) != MPG123_OK) return std::nullopt;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0) return std::nullopt;
    // Walks the whole file so that the length below is counted, not estimated from the file size.
    if (mpg123_scan(handle.get()) != MPG123_OK) return std::nullopt;
    const off_t samples = mpg123_length(handle.get());
    mpg123_close(handle.get());
    if (samples <= 0) return std::nullopt;
    // The length counts a sample once for all channels: 88200 at 44100 Hz is 2 seconds, mono or
    // stereo.
    return static_cast<double>(samples) / rate;
}

}  // namespace assettest
