/*
 * Gives the picture painters their shapes, gradients and text on a cairo context. roundedRect and
 * starPath only add to the current path and leave colouring and filling to the caller, while
 * cloud, fillVertical and text paint at once. Drawing and measuring text share makeLayout, so a
 * measured width matches what is drawn. text also notes its font size in a per-thread variable,
 * which takeSmallestTextSize reads and resets around each picture.
 */
#include "tools/assets/src/Draw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vsassets {

namespace {

// Latin letters and tone marks from DejaVu Sans (WenQuanYi Micro Hei maps ǎ, ǚ
// and their kin to empty glyphs), Chinese from Micro Hei, whose bold is real.
constexpr const char* kFamily = "DejaVu Sans,WenQuanYi Micro Hei";

using LayoutPtr = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

LayoutPtr makeLayout(cairo_t* cr, const std::string& utf8, const TextStyle& style)
{
    LayoutPtr layout(pango_cairo_create_layout(cr), &g_object_unref);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kFamily);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size counts in pixels instead of points, so the screen's resolution has no
    // influence. Pango wants it in units of 1/1024: size 32 becomes 32768.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    // Without a wrap width the lines of a text keep Pango's default left alignment among
    // themselves.
    if (style.wrapWidth > 0) {
        pango_layout_set_width(layout.get(), static_cast<int>(style.wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout.get(), style.leftAligned ? PANGO_ALIGN_LEFT : PANGO_ALIGN_CENTER);
    }
    pango_layout_set_text(layout.get(), utf8.c_str(), -1);
    return layout;
}

}  // namespace

void setColour(cairo_t* cr, Colour c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Limits the radius to half the shorter side, so opposite corners cannot overlap: 200 × 68
    // with radius 50 gets 34, a pill shape.
    const double r = std::min(radius, std::min(w, h) / 2);
    // Starts afresh, as the first arc would otherwise be joined by a line to an earlier point.
    // Between the corners that same joining draws the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Starts at the top and steps by half a point's angle, 36 degrees for five points,
        // alternating tips and notches.
        const double angle = -M_PI / 2 + i * M_PI / points;
        cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

void cloud(cairo_t* cr, double cx, double cy, double scale, Colour c)
{
    setColour(cr, c);
    // Each puff is x offset, y offset and radius before scaling. All go into one path with one
    // fill, so overlaps in a translucent colour do not turn denser.
    const double puffs[][3] = {{-30, 6, 22}, {-8, -8, 28}, {20, -2, 24}, {38, 10, 16}, {0, 12, 20}};
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + p[0] * scale, cy + p[1] * scale, p[2] * scale, 0, 2 * M_PI);
    }
    cairo_fill(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, Colour top, Colour bottom)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

namespace {
thread_local double smallestTextSize = 0;
}  // namespace

double takeSmallestTextSize()
{
    const double size = smallestTextSize;
    smallestTextSize = 0;
    return size;
}

void text(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style)
{
    // Blank text leaves no mark and is not counted. Zero means nothing recorded yet, so it must
    // not enter the minimum: sizes 40, 22 and 30 leave 22.
    if (utf8.find_first_not_of(" \n") != std::string::npos)
        smallestTextSize = smallestTextSize > 0 ? std::min(smallestTextSize, style.size) : style.size;
    LayoutPtr layout = makeLayout(cr, utf8, style);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
    // logical.x is the offset of centred lines inside the wrap width. A 200-pixel line wrapped at
    // 340 has an offset of 70, so the layout starts at x - 170 and the words at x - 100.
    const double left = style.leftAligned ? x : x - logical.width / 2.0 - logical.x;
    const double top = y - logical.height / 2.0 - logical.y;
    cairo_save(cr);
    cairo_move_to(cr, left, top);
    if (style.outline > 0) {
        pango_cairo_layout_path(cr, layout.get());
        setColour(cr, style.outlineColour);
        // The line is centred on the glyph's edge and the fill then covers its inner half, so
        // twice the width leaves `outline` visible outside.
        cairo_set_line_width(cr, style.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // Stroking cleared the path and with it the current point, which the layout is placed at.
        cairo_move_to(cr, left, top);
    }
    setColour(cr, style.colour);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style)
{
    LayoutPtr layout = makeLayout(cr, utf8, style);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
    return logical.width;
}

double fitSize(cairo_t* cr, const std::string& utf8, double width, double maxSize, const TextStyle& style)
{
    TextStyle probe = style;
    probe.wrapWidth = -1;
    probe.size = maxSize;
    const double w = textWidth(cr, utf8, probe);
    // Width grows nearly in step with size: 300 pixels at size 40 must shrink to 20 to fit 150.
    // Below 8 the text is left to overflow.
    return w <= width ? maxSize : std::max(8.0, maxSize * width / w);
}

}  // namespace vsassets
