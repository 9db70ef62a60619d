/*
 * Decodes PNG and JPEG bytes into RGBA images, saves images as PNG files and wraps them in
 * textures. Image::decode picks the decoder from the leading bytes, so a file's extension plays no
 * part, and both decoders check the size in the header before they allocate pixels. Failures come
 * back as nullopt or false: the libraries' error paths end in a jump to the cleanup code of the
 * function that called them. savePng goes through a temporary file that takes the target's name
 * only after each write step has succeeded.
 */
#include "engine/core/Texture.h"

#include "engine/core/Files.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

namespace lark {
namespace {

bool isPng(const std::uint8_t* data, std::size_t size)
{
    // The length test comes first because png_sig_cmp reads all 8 signature bytes.
    return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}
bool isJpeg(const std::uint8_t* data, std::size_t size)
{
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8;
}

bool drawableSize(unsigned width, unsigned height)
{
    // Compared as unsigned, before any cast to int, so a huge claimed size cannot turn negative
    // and pass. A side of 4096 is accepted, 4097 is not.
    return width <= static_cast<unsigned>(Image::kMaxSide) && height <= static_cast<unsigned>(Image::kMaxSide);
}

std::optional<Image> decodePng(const std::uint8_t* data, std::size_t size)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) return std::nullopt;
    // Only the header has been read here. Leaving before png_image_finish_read means the read
    // state must be freed by hand.
    if (!drawableSize(png.width, png.height)) {
        png_image_free(&png);
        return std::nullopt;
    }
    // The format must be set before PNG_IMAGE_SIZE, which derives the byte count from it: 100 x 50
    // pixels in RGBA need 20000 bytes.
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

struct JpegError {
    // Must stay the first member: onJpegError gets a pointer to the manager and casts it to the
    // whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error_exit, which ends the process. libjpeg requires that this
// handler not return, hence the jump back into decodeJpeg.
void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

std::optional<Image> decodeJpeg(const std::uint8_t* data, std::size_t size)
{
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    // Set after jpeg_std_error, which fills the whole table with defaults and would overwrite it.
    error.manager.error_exit = onJpegError;
    Image image;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!drawableSize(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    // Takes effect only between jpeg_read_header and jpeg_start_decompress. This libjpeg-turbo
    // colour space gives four bytes a pixel, which the buffer size and row offsets below count on.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.rgba.data() + static_cast<std::size_t>(info.output_scanline) * image.width * 4;
        // Advances info.output_scanline, which both ends the loop and picks the next row's
        // address.
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

bool writePng(std::FILE* file, const Image& image, int compressionLevel)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // An error in any libpng call below lands here a second time, with setjmp returning nonzero.
    // png_destroy_write_struct also accepts a null info.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, compressionLevel);
    // Filtering costs more time than it saves bytes on drawings and screenshots.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::optional<Image> Image::decode(const std::uint8_t* data, std::size_t size)
{
    if (!data) return std::nullopt;
    if (isPng(data, size)) return decodePng(data, size);
    if (isJpeg(data, size)) return decodeJpeg(data, size);
    return std::nullopt;
}

std::optional<Image> Image::decodeFile(const std::string& path)
{
    const auto bytes = Files::readRegularFile(path);
    if (!bytes) return std::nullopt;
    return decode(bytes->data(), bytes->size());
}

bool Image::savePng(const std::string& path, int compressionLevel, bool synced) const
{
    // The pixel buffer must match the size exactly, as writePng steps through it by width * 4
    // bytes a row without further checks.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
    // Written beside the target and renamed, so a failed write never leaves a partial PNG.
    std::string temp = path + ".XXXXXX";
    // The temporary file lies in the target's directory, since rename cannot cross file systems.
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        std::remove(temp.c_str());
        return false;
    }
    bool ok = writePng(file, *this, compressionLevel);
    // Flushed before fsync, which only covers what stdio has already passed to the system. The
    // call stands left of `&& ok` so it runs even after a failed write; fclose below likewise, or
    // the file would stay open.
    ok = (std::fflush(file) == 0) && ok;
    if (synced) ok = ok && fsync(fd) == 0;
    ok = (std::fclose(file) == 0) && ok;
    std::error_code error;
    // mkstemp creates the file readable by its owner alone. A failure to widen that is ignored, as
    // the image itself is complete.
    if (ok) std::filesystem::permissions(temp, std::filesystem::perms(0644), error);
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        // The caller tells why the write failed.
        const int error = errno;
        std::remove(temp.c_str());
        errno = error;
    }
    // The rename is an entry in the directory, so the directory needs its own sync.
    if (ok && synced) Files::syncDirectoryOf(path);
    return ok;
}

Texture* Texture::create(Image image, std::string key)
{
    auto* texture = new Texture;
    texture->image_ = std::move(image);
    texture->key_ = std::move(key);
    return autoreleased(texture);
}

void Texture::replaceImage(Image image)
{
    image_ = std::move(image);
    ++version_;
}

}  // namespace lark
