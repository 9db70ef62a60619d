// One picture being drawn: a cairo ARGB surface with its context, saved as
// PNG (alpha kept) or JPEG (flattened on white).
#pragma once

#include <cairo.h>

#include <string>

namespace vsassets {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Both throw std::runtime_error when the file cannot be written.
    void savePng(const std::string& path) const;
    void saveJpeg(const std::string& path, int quality = 90) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace vsassets
