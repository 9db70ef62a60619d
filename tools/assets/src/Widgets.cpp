/*
 * Paints buttons, icons, panels and backdrops with cairo, measuring chiefly in fractions of the
 * canvas so that a piece keeps its proportions at different sizes. The order of calls is the
 * stacking order: shadow, body, rim, then symbol or caption on top. cairo_fill() and
 * cairo_stroke() use up the current path, so a shape that needs both is either built twice or kept
 * with cairo_fill_preserve(). symbol() fills the solid icons itself and hands the line-drawn ones
 * to strokeSymbol().
 */
#include "tools/assets/src/Widgets.h"

#include <cmath>

#include "tools/assets/src/Draw.h"

namespace vsassets {

namespace {

// Small deterministic generator so that decorations never change between runs.
struct Lcg {
    std::uint32_t state;
    double next()
    {
        // The unsigned arithmetic wraps at 2^32 by design; the wrap is the generator's modulus.
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat with short periods in such a generator, and divides
        // the remaining 24 by 2^24. The result is at least 0 and below 1: a state of 0x80000000
        // gives 8388608 / 16777216 = 0.5.
        return (state >> 8) / 16777216.0;
    }
};

// Paints just the shadow, so the caller must draw the body afterwards with the same box. The
// offset grows with the box: 200 by 50 shifts it 4 right and 3 down.
void shadowedShape(cairo_t* cr, double x, double y, double w, double h, double r)
{
    roundedRect(cr, x + w * 0.02, y + h * 0.06, w, h, r);
    setColour(cr, palette::ink.withAlpha(0.18));
    cairo_fill(cr);
}

// `direction` is 1 for a tip to the right and -1 for the left; it mirrors the x offsets. With s =
// 100 the tip lies 55 ahead of cx and the base 35 behind, so the centre of mass falls 5 behind cx.
// The fill takes the colour already set and any path still pending.
void triangle(cairo_t* cr, double cx, double cy, double s, double direction)
{
    cairo_move_to(cr, cx + direction * s * 0.55, cy);
    cairo_line_to(cr, cx - direction * s * 0.35, cy - s * 0.5);
    cairo_line_to(cr, cx - direction * s * 0.35, cy + s * 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void backArrow(cairo_t* cr, double cx, double cy, double s)
{
    cairo_set_line_width(cr, s * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx - s * 0.1, cy - s * 0.42);
    cairo_line_to(cr, cx - s * 0.45, cy - s * 0.12);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.18);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - s * 0.4, cy - s * 0.12);
    // The bow starts just inside the corner of the arrowhead, at the same height, so the two
    // strokes overlap and read as one arrow. It swings out to the right and ends under the centre.
    cairo_curve_to(cr, cx + s * 0.4, cy - s * 0.12, cx + s * 0.5, cy + s * 0.45, cx + s * 0.02, cy + s * 0.45);
    cairo_stroke(cr);
}

void speaker(cairo_t* cr, double cx, double cy, double s, bool on)
{
    cairo_move_to(cr, cx - s * 0.45, cy - s * 0.15);
    cairo_line_to(cr, cx - s * 0.25, cy - s * 0.15);
    cairo_line_to(cr, cx, cy - s * 0.4);
    cairo_line_to(cr, cx, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.25, cy + s * 0.15);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.15);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (on) {
        for (double r : {0.2, 0.38}) {
            // cairo_arc() draws a line from the current point to the start of the arc if there is
            // one; a new sub-path rules that out.
            cairo_new_sub_path(cr);
            // Angle 0 points right, so -45 to 45 degrees gives waves that open away from the cone.
            cairo_arc(cr, cx + s * 0.05, cy, s * r, -M_PI / 4, M_PI / 4);
            cairo_stroke(cr);
        }
    } else {
        cairo_move_to(cr, cx + s * 0.15, cy - s * 0.2);
        cairo_line_to(cr, cx + s * 0.45, cy + s * 0.2);
        cairo_move_to(cr, cx + s * 0.45, cy - s * 0.2);
        cairo_line_to(cr, cx + s * 0.15, cy + s * 0.2);
        cairo_stroke(cr);
    }
}

// Cases that end in break leave their path to the single cairo_stroke() at the bottom. Those that
// also fill something stroke first and return, because a fill would take in the open lines still
// on the path.
void strokeSymbol(cairo_t* cr, Symbol which, double cx, double cy, double s)
{
    cairo_set_line_width(cr, s * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (which) {
        case Symbol::Close:
            cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
            cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
            cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
            cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
            break;
        case Symbol::Tick:
            cairo_move_to(cr, cx - s * 0.35, cy);
            cairo_line_to(cr, cx - s * 0.08, cy + s * 0.28);
            cairo_line_to(cr, cx + s * 0.38, cy - s * 0.3);
            break;
        case Symbol::Retry:
            // Angles grow clockwise on screen because y points down. The arc runs from -36 to 270
            // degrees, which is 306 degrees and leaves a gap of 54 at the upper right. It ends at
            // the top of the circle, where the triangle is set as an arrowhead pointing into the
            // gap.
            cairo_arc(cr, cx, cy, s * 0.32, -M_PI * 0.2, M_PI * 1.5);
            cairo_stroke(cr);
            triangle(cr, cx + s * 0.05, cy - s * 0.32, s * 0.3, 1);
            return;
        case Symbol::Search:
            cairo_arc(cr, cx - s * 0.08, cy - s * 0.08, s * 0.26, 0, 2 * M_PI);
            // Starts a separate piece for the handle. The start is about 0.28 s from the lens
            // centre, just beyond the radius of 0.26 s, and the thick line closes the difference.
            cairo_move_to(cr, cx + s * 0.12, cy + s * 0.12);
            cairo_line_to(cr, cx + s * 0.38, cy + s * 0.38);
            break;
        case Symbol::Pen:
            cairo_move_to(cr, cx - s * 0.32, cy + s * 0.32);
            cairo_line_to(cr, cx + s * 0.3, cy - s * 0.3);
            cairo_stroke(cr);
            cairo_arc(cr, cx - s * 0.36, cy + s * 0.36, s * 0.06, 0, 2 * M_PI);
            cairo_fill(cr);
            return;
        case Symbol::Book:
            // One continuous line: from the top of the spine round the left page to its foot,
            // round the right page back to the top, then down the spine again.
            cairo_move_to(cr, cx, cy - s * 0.25);
            cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.38, cx - s * 0.35, cy - s * 0.3, cx - s * 0.42, cy - s * 0.28);
            cairo_line_to(cr, cx - s * 0.42, cy + s * 0.32);
            cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.28, cx - s * 0.15, cy + s * 0.3, cx, cy + s * 0.4);
            cairo_curve_to(cr, cx + s * 0.15, cy + s * 0.3, cx + s * 0.3, cy + s * 0.28, cx + s * 0.42, cy + s * 0.32);
            cairo_line_to(cr, cx + s * 0.42, cy - s * 0.28);
            cairo_curve_to(cr, cx + s * 0.35, cy - s * 0.3, cx + s * 0.2, cy - s * 0.38, cx, cy - s * 0.25);
            cairo_line_to(cr, cx, cy + s * 0.4);
            break;
        case Symbol::Trash:
            cairo_rectangle(cr, cx - s * 0.25, cy - s * 0.2, s * 0.5, s * 0.55);
            cairo_move_to(cr, cx - s * 0.35, cy - s * 0.3);
            cairo_line_to(cr, cx + s * 0.35, cy - s * 0.3);
            cairo_move_to(cr, cx - s * 0.08, cy - s * 0.4);
            cairo_line_to(cr, cx + s * 0.08, cy - s * 0.4);
            break;
        // Reached only by symbols that symbol() draws itself; the path gains nothing here.
        default:
            break;
    }
    cairo_stroke(cr);
}

}  // namespace

// Save and restore keep the colour, line width, caps and joins set here from leaking into the
// caller's drawing. The path is not part of cairo's saved state, so each case that builds one must
// also fill or stroke it.
void symbol(cairo_t* cr, Symbol which, double cx, double cy, double s, Colour colour)
{
    cairo_save(cr);
    setColour(cr, colour);
    switch (which) {
        case Symbol::None:
            break;
        case Symbol::Back:
            backArrow(cr, cx, cy, s);
            break;
        case Symbol::Left:
            // The shift offsets the triangle's own lean: for s = 100 it moves 5 left, while the
            // centre of mass of a triangle of size 70 lies 3.5 right, leaving it 1.5 off centre.
            // Right does the same mirrored.
            triangle(cr, cx - s * 0.05, cy, s * 0.7, -1);
            break;
        case Symbol::Right:
            triangle(cr, cx + s * 0.05, cy, s * 0.7, 1);
            break;
        case Symbol::Play:
            triangle(cr, cx + s * 0.05, cy, s * 0.75, 1);
            break;
        case Symbol::Pause:
            // The bars span -0.3 s to -0.1 s and 0.1 s to 0.3 s, so the gap is as wide as a bar.
            // Both lie on one path and take one fill.
            roundedRect(cr, cx - s * 0.3, cy - s * 0.35, s * 0.2, s * 0.7, s * 0.06);
            roundedRect(cr, cx + s * 0.1, cy - s * 0.35, s * 0.2, s * 0.7, s * 0.06);
            cairo_fill(cr);
            break;
        case Symbol::SoundOn:
        case Symbol::SoundOff:
            speaker(cr, cx, cy, s, which == Symbol::SoundOn);
            break;
        case Symbol::Home:
            cairo_move_to(cr, cx, cy - s * 0.42);
            cairo_line_to(cr, cx + s * 0.42, cy);
            cairo_line_to(cr, cx + s * 0.28, cy);
            cairo_line_to(cr, cx + s * 0.28, cy + s * 0.38);
            cairo_line_to(cr, cx - s * 0.28, cy + s * 0.38);
            cairo_line_to(cr, cx - s * 0.28, cy);
            cairo_line_to(cr, cx - s * 0.42, cy);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Symbol::Gear:
            starPath(cr, cx, cy, s * 0.45, s * 0.33, 8);
            cairo_fill(cr);
            // The hub is painted over the wheel in another shade; cairo_restore() undoes the
            // colour change.
            setColour(cr, colour.shade(-0.5));
            cairo_arc(cr, cx, cy, s * 0.14, 0, 2 * M_PI);
            cairo_fill(cr);
            break;
        case Symbol::Star:
            starPath(cr, cx, cy, s * 0.48, s * 0.22, 5);
            cairo_fill(cr);
            break;
        case Symbol::Heart:
            // Two mirrored curves: from the bottom tip up the left side to the notch at 0.18 s
            // above the centre, then down the right side.
            cairo_move_to(cr, cx, cy + s * 0.38);
            cairo_curve_to(cr, cx - s * 0.6, cy - s * 0.05, cx - s * 0.3, cy - s * 0.6, cx, cy - s * 0.18);
            cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.6, cx + s * 0.6, cy - s * 0.05, cx, cy + s * 0.38);
            cairo_fill(cr);
            break;
        default:
            strokeSymbol(cr, which, cx, cy, s);
            break;
    }
    cairo_restore(cr);
}

// Works from back to front: sky, stars or sun and clouds, hills, flowers. One generator feeds them
// in turn, so adding or dropping a next() call changes whatever is drawn after it for the same
// seed.
void background(Canvas& canvas, const Scenery& scenery)
{
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, scenery.skyTop, scenery.skyBottom);
    Lcg random{scenery.seed * 2654435761u + 7};

    if (scenery.night) {
        for (int i = 0; i < 40; ++i) {
            starPath(cr, random.next() * w, random.next() * h * 0.6, 3 + random.next() * 5, 1.5, 5);
            setColour(cr, palette::sun.withAlpha(0.5 + random.next() * 0.5));
            cairo_fill(cr);
        }
    } else {
        cairo_arc(cr, w * 0.88, h * 0.16, h * 0.09, 0, 2 * M_PI);
        setColour(cr, palette::sun);
        cairo_fill(cr);
        // Each cloud has its own stretch of sky: the centres start at 0.1, 0.32, 0.54 and 0.76 of
        // the width and move right by less than 0.08, so they keep their order from left to right.
        for (int i = 0; i < 4; ++i)
            cloud(cr, w * (0.1 + 0.22 * i + random.next() * 0.08), h * (0.12 + random.next() * 0.18),
                  0.8 + random.next() * 0.6, palette::white.withAlpha(0.85));
    }
    // Two rolling hills along the bottom.
    for (int layer = 0; layer < 2; ++layer) {
        // The far hill comes first and sits higher, so the near one covers its foot. The wave adds
        // 0.05 h either way: the far ridge stays between 0.73 h and 0.83 h, the near one between
        // 0.81 h and 0.91 h.
        const double base = h * (layer == 0 ? 0.78 : 0.86);
        cairo_move_to(cr, 0, h);
        cairo_line_to(cr, 0, base);
        const double phase = random.next() * M_PI;
        // 40 steps need 41 points; the last lands on the right edge, so the line down to the
        // corner is vertical. The sine covers 10 radians, about one and a half waves.
        for (int x = 0; x <= 40; ++x)
            cairo_line_to(cr, w * x / 40.0, base - h * 0.05 * std::sin(phase + x * 0.25 + layer));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        setColour(cr, layer == 0 ? scenery.ground.shade(0.25) : scenery.ground);
        cairo_fill(cr);
    }
    for (int i = 0; i < 10; ++i) {
        // Flowers stand between 0.90 h and 0.97 h, which is below the far hill's lowest ridge, so
        // they are on grass and not in the sky.
        const double x = random.next() * w, y = h * (0.9 + random.next() * 0.07);
        starPath(cr, x, y, h * 0.018, h * 0.008, 5);
        const Colour flowers[] = {palette::pink, palette::sun, palette::white, palette::coral};
        setColour(cr, flowers[i % 4]);
        cairo_fill(cr);
    }
}

void banner(Canvas& canvas, const std::string& title)
{
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    roundedRect(cr, 0, 0, w, h, h / 2);
    setColour(cr, palette::orange);
    cairo_fill(cr);
    TextStyle style{.size = h * 0.65, .colour = palette::white, .outline = 4, .outlineColour = palette::brown};
    // The wanted size goes in and the fitted one replaces it, with the outline already set in the
    // style that is passed. At 544 by 72 that means a wanted size of 46.8 and a width limit of
    // 489.6.
    style.size = fitSize(cr, title, w * 0.9, style.size, style);
    text(cr, title, w / 2, h / 2, style);
}

void button(Canvas& canvas, const std::string& caption, Colour colour, bool light, double captionHeight)
{
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Colour base = light ? colour.shade(0.5) : colour;
    // The pill is smaller than the canvas to leave room for its shadow. At 200 by 100 it spans x 8
    // to 192 and y 6 to 88, and the shadow ends near 195.7 and 92.9.
    const double x = w * 0.04, y = h * 0.06, bw = w * 0.92, bh = h * 0.82, r = bh / 2;
    shadowedShape(cr, x, y, bw, bh, r);
    roundedRect(cr, x, y, bw, bh, r);
    fillVertical(cr, y, y + bh, base.shade(0.3), base);
    roundedRect(cr, x, y, bw, bh, r);
    setColour(cr, palette::white);
    cairo_set_line_width(cr, std::max(2.0, h * 0.05));
    cairo_stroke(cr);
    // A translucent gloss across the upper part, painted before the caption so that it does not
    // veil the words.
    roundedRect(cr, x + bw * 0.08, y + bh * 0.1, bw * 0.84, bh * 0.28, bh * 0.14);
    setColour(cr, palette::white.withAlpha(0.3));
    cairo_fill(cr);
    TextStyle style{.colour = palette::white, .outline = std::max(1.5, h * 0.03), .outlineColour = base.shade(-0.35)};
    style.size = fitSize(cr, caption, bw * 0.8, bh * captionHeight, style);
    // Centred on the pill, not the canvas: the middle of the pill lies at 0.47 h.
    text(cr, caption, w / 2, y + bh / 2, style);
}

void roundIcon(Canvas& canvas, Symbol which, Colour colour, const std::string& caption, bool light, double part)
{
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The shorter side sets the size, so the disc stays round on an oblong canvas. At part = 1 the
    // shadow reaches 0.47 s below the centre and the rim 0.465 s, both inside the half side of 0.5
    // s.
    const double s = std::min(w, h) * part;
    const Colour base = light ? colour.shade(0.5) : colour;
    const double cx = w / 2, cy = h / 2, r = s * 0.44;
    cairo_arc(cr, cx + s * 0.01, cy + s * 0.03, r, 0, 2 * M_PI);
    setColour(cr, palette::ink.withAlpha(0.18));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillVertical(cr, cy - r, cy + r, base.shade(0.35), base);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColour(cr, palette::white);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    // With s = 100 a captioned button has a symbol of 30 placed 17 above the centre and words of
    // at most 27 placed 17 below; without a caption the symbol is 50 and centred. Symbol::None
    // with a caption draws no symbol and centres the words.
    const bool captioned = !caption.empty();
    // A caption takes the lower half of the disc, as large as it fits: these
    // buttons are small on a phone and their words must still read.
    symbol(cr, which, cx, captioned ? cy - s * 0.17 : cy, s * (captioned ? 0.3 : 0.5), palette::white);
    if (captioned) {
        TextStyle style{.colour = palette::white, .outline = s * 0.015, .outlineColour = base.shade(-0.4)};
        style.size = fitSize(cr, caption, r * 1.45, s * 0.27, style);
        text(cr, caption, cx, cy + (which == Symbol::None ? 0 : s * 0.17), style);
    }
}

void tab(Canvas& canvas, const std::string& caption, Colour colour, bool chosen)
{
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    if (chosen) {
        const double x = w * 0.03, y = h * 0.04, bw = w * 0.94, bh = h * 0.8, r = bh / 2;
        // The extra 0.04 h drops the shadow further than on a button, 0.088 h in all, which makes
        // the chosen tab look raised. The plain tab below has no shadow.
        shadowedShape(cr, x, y + h * 0.04, bw, bh, r);
        roundedRect(cr, x, y, bw, bh, r);
        fillVertical(cr, y, y + bh, palette::sun.shade(0.2), colour.shade(0.1));
        roundedRect(cr, x, y, bw, bh, r);
        setColour(cr, palette::white);
        cairo_set_line_width(cr, h * 0.07);
        cairo_stroke(cr);
        TextStyle style{.colour = palette::white, .outline = h * 0.04, .outlineColour = colour.shade(-0.45)};
        style.size = fitSize(cr, caption, bw * 0.78, bh * 0.56, style);
        text(cr, caption, w / 2, y + bh / 2, style);
        return;
    }
    const double x = w * 0.1, y = h * 0.14, bw = w * 0.8, bh = h * 0.68, r = bh / 2;
    roundedRect(cr, x, y, bw, bh, r);
    setColour(cr, colour.shade(-0.15).shade(0.25));
    // Keeps the path so that the border follows the same outline without building it again.
    cairo_fill_preserve(cr);
    setColour(cr, colour.shade(-0.3));
    cairo_set_line_width(cr, h * 0.03);
    cairo_stroke(cr);
    TextStyle style{.colour = palette::cream};
    style.size = fitSize(cr, caption, bw * 0.72, bh * 0.5, style);
    text(cr, caption, w / 2, y + bh / 2, style);
}

void listTile(Canvas& canvas, Colour c, bool light, double pillLeft, double pillWidth, double pillHeight)
{
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height(), inset = 24;
    // The side inset is in pixels, not a fraction: a canvas 600 wide gets a panel of 552.
    // `pillLeft` is measured from the canvas edge, so a value under 24 starts the pill outside the
    // panel.
    panelIn(cr, inset, 0, w - 2 * inset, h, light ? palette::white : c.shade(0.8), light ? c.shade(0.55) : c, 60);
    // A radius of 30 makes fully round ends at the default height of 60. The pill takes the same
    // colour as the panel's border and must be painted after the panel.
    roundedRect(cr, pillLeft, 14, pillWidth, pillHeight, 30);
    setColour(cr, light ? c.shade(0.55) : c);
    cairo_fill(cr);
}

void badge(Canvas& canvas, Colour fill)
{
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The margin doubles as the rim's width, and half of the rim falls outside the box. With h =
    // 100 it is 8, the box runs from 8 to 88.8, the rim ends at 92.8 and the shadow near 93.6.
    const double m = h * 0.08;
    shadowedShape(cr, m, m, w - 2 * m, h - 2.4 * m, (h - 2.4 * m) / 2);
    roundedRect(cr, m, m, w - 2 * m, h - 2.4 * m, (h - 2.4 * m) / 2);
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, palette::white);
    cairo_set_line_width(cr, m);
    cairo_stroke(cr);
}

void panel(Canvas& canvas, Colour fill, Colour border, double radius)
{
    panelIn(canvas.cr(), 0, 0, canvas.width(), canvas.height(), fill, border, radius);
}

void panelIn(cairo_t* cr, double x, double y, double w, double h, Colour fill, Colour border, double radius)
{
    // The margin is 2% of the shorter side but at least 4, so small panels keep a visible border.
    // The border is 1.2 m wide and lies half outside the box, 0.6 m, which stays within the
    // margin: 600 by 400 gives a margin of 8 and a border of 9.6.
    const double m = std::max(4.0, std::min(w, h) * 0.02);
    shadowedShape(cr, x + m, y + m, w - 2 * m, h - 2.5 * m, radius);
    roundedRect(cr, x + m, y + m, w - 2 * m, h - 2.5 * m, radius);
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, border);
    cairo_set_line_width(cr, m * 1.2);
    cairo_stroke(cr);
}

void titleBanner(Canvas& canvas, const std::string& caption, Colour colour)
{
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The two ribbon tails are closed shapes on one path and share a fill. They must come before
    // the body, which starts at 0.08 w and hides their inner ends at 0.12 w. The point at 0.05 w
    // cuts the notch into the outer edge.
    cairo_move_to(cr, 0, h * 0.25);
    cairo_line_to(cr, w * 0.12, h * 0.25);
    cairo_line_to(cr, w * 0.12, h * 0.85);
    cairo_line_to(cr, 0, h * 0.85);
    cairo_line_to(cr, w * 0.05, h * 0.55);
    cairo_close_path(cr);
    cairo_move_to(cr, w, h * 0.25);
    cairo_line_to(cr, w * 0.88, h * 0.25);
    cairo_line_to(cr, w * 0.88, h * 0.85);
    cairo_line_to(cr, w, h * 0.85);
    cairo_line_to(cr, w * 0.95, h * 0.55);
    cairo_close_path(cr);
    setColour(cr, colour.shade(-0.2));
    cairo_fill(cr);
    roundedRect(cr, w * 0.08, h * 0.08, w * 0.84, h * 0.72, h * 0.2);
    fillVertical(cr, h * 0.08, h * 0.8, colour.shade(0.3), colour);
    roundedRect(cr, w * 0.08, h * 0.08, w * 0.84, h * 0.72, h * 0.2);
    setColour(cr, palette::white);
    cairo_set_line_width(cr, h * 0.05);
    cairo_stroke(cr);
    TextStyle style{.colour = palette::white, .outline = h * 0.03, .outlineColour = colour.shade(-0.4)};
    style.size = fitSize(cr, caption, w * 0.7, h * 0.45, style);
    // 0.44 h is the middle of the body, which runs from 0.08 h to 0.8 h; the tails hang lower and
    // do not count.
    text(cr, caption, w / 2, h * 0.44, style);
}

}  // namespace vsassets
