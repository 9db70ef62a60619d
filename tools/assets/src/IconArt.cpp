#include "tools/assets/src/IconArt.h"

#include "tools/assets/src/Canvas.h"
#include "tools/assets/src/Draw.h"

namespace vsassets {

using namespace palette;

void writeAppIcon(const std::string& path, int size)
{
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double s = size;
    // Launchers show icons on any colour: a soft shadow under a tile that keeps a small transparent margin.
    roundedRect(cr, s * 0.07, s * 0.09, s * 0.86, s * 0.86, s * 0.2);
    setColour(cr, ink.withAlpha(0.2));
    cairo_fill(cr);
    roundedRect(cr, s * 0.06, s * 0.05, s * 0.86, s * 0.86, s * 0.2);
    fillVertical(cr, s * 0.05, s * 0.91, sky, blue);
    roundedRect(cr, s * 0.06, s * 0.05, s * 0.86, s * 0.86, s * 0.2);
    setColour(cr, white);
    cairo_set_line_width(cr, s * 0.035);
    cairo_stroke(cr);
    starPath(cr, s * 0.8, s * 0.16, s * 0.075, s * 0.033, 5);
    setColour(cr, sun);
    cairo_fill(cr);
    text(cr, "学", s * 0.48, s * 0.53,
         {.size = s * 0.52, .colour = white, .outline = s * 0.035, .outlineColour = blue.shade(-0.5)});
    canvas.savePng(path);
}

}  // namespace vsassets
