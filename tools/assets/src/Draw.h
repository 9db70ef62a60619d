// Drawing primitives on a cairo context, shared by every picture family.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/assets/src/Colour.h"

namespace vsassets {

struct TextStyle {
    double size = 32;  // pixel height of the font
    Colour colour = palette::ink;
    bool bold = true;
    double wrapWidth = -1;  // wrap and centre lines inside this width when positive
    double outline = 0;     // width of a border stroked around the glyphs
    Colour outlineColour = palette::white;
    bool leftAligned = false;
};

void setColour(cairo_t* cr, Colour c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
void cloud(cairo_t* cr, double cx, double cy, double scale, Colour c);
// Fills the current path with a top-to-bottom gradient.
void fillVertical(cairo_t* cr, double y0, double y1, Colour top, Colour bottom);
// Draws UTF-8 text centred on (x, y) (left edge at x when left aligned); returns its size.
void text(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style);
// The smallest font size `text` has drawn on this thread since the last
// call, 0 when none: how small the words of one picture are.
double takeSmallestTextSize();
double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style);
// Largest font size (up to maxSize) at which the text fits into width on one line.
double fitSize(cairo_t* cr, const std::string& utf8, double width, double maxSize, const TextStyle& style);

}  // namespace vsassets
