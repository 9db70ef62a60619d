/*
 * Holds a cairo image surface for one picture and writes it out as PNG or JPEG. Drawing goes
 * through the context; both save methods flush the surface before its pixels are read, by cairo
 * itself for PNG and row by row into libjpeg for JPEG.
 */
#include "tools/assets/src/Canvas.h"

#include <jpeglib.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vsassets {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_))
{
}

Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::savePng(const std::string& path) const
{
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void Canvas::saveJpeg(const std::string& path, int quality) const
{
    cairo_surface_flush(surface_);
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot write " + path);

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = width_;
    info.image_height = height_;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Has to follow the defaults, which set a quality of their own.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);

    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width_) * 3);
    for (int y = 0; y < height_; ++y) {
        // Rows lie stride bytes apart, which cairo may make more than width * 4.
        const auto* px = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            // Premultiplied ARGB over white.
            const std::uint32_t p = px[x];
            const unsigned alpha = p >> 24;
            for (int c = 0; c < 3; ++c) {
                const unsigned v = (p >> (16 - 8 * c)) & 0xff;
                // Half-transparent red is stored as 0x80800000: alpha 128 lets 127 of the white
                // through, giving 255, 127, 127. A premultiplied channel does not exceed its
                // alpha, so the sum stays within 255.
                row[x * 3 + c] = static_cast<JSAMPLE>(v + (255 - alpha));
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    if (std::ferror(file.get())) throw std::runtime_error("cannot write " + path);
}

}  // namespace vsassets
