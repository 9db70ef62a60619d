// The children's pictures (six animal faces), the rest and good-night
// pictures, and the buttons of the children's chooser and the parent's page.
#include "tools/assets/src/Art.h"
#include "tools/assets/src/Canvas.h"
#include "tools/assets/src/Draw.h"
#include "tools/assets/src/Widgets.h"

#include <array>
#include <cmath>
#include <string>

namespace vsassets {
namespace {

using namespace palette;

// Holds what differs between the faces; animalFace takes its proportions from the canvas. A new
// animal therefore needs only a row in addChildArt's table and a higher loop bound there.
struct Animal {
    Colour fur, inner;
    enum Ears { Pointed, Long, Round, None } ears;
    bool mask;  // dark patches round the eyes (the panda)
};

// Only adds the outline of one ear to the path; the caller colours and fills it. `side` is -1 for
// the left ear and 1 for the right. None adds nothing, so the caller's fill then paints nothing.
void ear(cairo_t* cr, double x, double y, double r, Animal::Ears ears, double side)
{
    if (ears == Animal::Pointed) {
        // Multiplying the x offsets by `side` mirrors the triangle. With r = 10 the right ear's
        // corners lie at -9, 2 and 10 from x, the left ear's at 9, -2 and -10.
        cairo_move_to(cr, x - r * side * 0.9, y + r * 0.6);
        cairo_line_to(cr, x + r * side * 0.2, y - r * 1.3);
        cairo_line_to(cr, x + r * side * 1.0, y + r * 0.4);
        cairo_close_path(cr);
    } else if (ears == Animal::Long) {
        cairo_save(cr);
        // The path keeps the points as transformed when the arc was added, so the ellipse survives
        // the restore. It reaches from 2.5 r above y to 0.1 r below it.
        cairo_translate(cr, x, y - r * 1.2);
        cairo_scale(cr, 0.45, 1.3);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_restore(cr);
    } else if (ears == Animal::Round) {
        cairo_arc(cr, x, y, r * 0.75, 0, 2 * M_PI);
    }
}

void animalFace(Canvas& canvas, const Animal& a)
{
    cairo_t* cr = canvas.cr();
    // Everything scales with the width alone, so the canvas must be square for the face to be
    // centred. At 200 pixels c is 100 and r is 68.
    const double s = canvas.width(), c = s / 2, r = s * 0.34;
    cairo_arc(cr, c, c, s * 0.48, 0, 2 * M_PI);
    setColour(cr, cream);
    cairo_fill(cr);
    // The ears come before the head, whose disc then covers their lower ends and makes them look
    // attached.
    for (const double side : {-1.0, 1.0}) {
        ear(cr, c + side * r * 0.75, c - r * 0.8, r * 0.42, a.ears, side);
        setColour(cr, a.mask ? ink : a.fur);
        cairo_fill(cr);
    }
    cairo_arc(cr, c, c + s * 0.04, r, 0, 2 * M_PI);
    setColour(cr, a.fur);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, c, c + r * 0.45);
    cairo_scale(cr, 1.0, 0.7);
    cairo_arc(cr, 0, 0, r * 0.5, 0, 2 * M_PI);
    cairo_restore(cr);
    setColour(cr, a.inner);
    cairo_fill(cr);
    for (const double side : {-1.0, 1.0}) {
        const double ex = c + side * r * 0.4, ey = c - r * 0.05;
        // The patch must be painted before the eye that lies on it. The eye then turns white,
        // since ink on ink would vanish.
        if (a.mask) {
            cairo_save(cr);
            cairo_translate(cr, ex, ey);
            // The sign of `side` tilts the two patches in opposite directions, as mirror images.
            cairo_rotate(cr, side * 0.5);
            cairo_scale(cr, 0.8, 1.1);
            cairo_arc(cr, 0, 0, r * 0.22, 0, 2 * M_PI);
            cairo_restore(cr);
            setColour(cr, ink);
            cairo_fill(cr);
        }
        cairo_arc(cr, ex, ey, r * 0.1, 0, 2 * M_PI);
        setColour(cr, a.mask ? white : ink);
        cairo_fill(cr);
        cairo_arc(cr, c + side * r * 0.62, c + r * 0.3, r * 0.11, 0, 2 * M_PI);
        setColour(cr, pink.withAlpha(0.7));
        cairo_fill(cr);
    }
    cairo_arc(cr, c, c + r * 0.28, r * 0.09, 0, 2 * M_PI);
    setColour(cr, ink);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.02);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // With y pointing down, the angles from 0.25 π to 0.75 π pass through the bottom of the
    // circle, which gives a smile.
    cairo_arc(cr, c, c + r * 0.3, r * 0.22, 0.25 * M_PI, 0.75 * M_PI);
    cairo_stroke(cr);
}

// A sleeping crescent moon among a few stars.
void restMoon(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    const double s = canvas.width(), c = s / 2;
    // The crescent is cut out with the CLEAR operator, which would also erase whatever the canvas
    // already holds. Inside a group it erases only the moon's own layer, which is then painted on
    // as a whole.
    cairo_push_group(cr);
    cairo_arc(cr, c, c, s * 0.36, 0, 2 * M_PI);
    fillVertical(cr, c - s * 0.36, c + s * 0.36, sun, sun.shade(0.25));
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The cutting disc sits to the right of and above the moon's centre, so the thick part stays
    // at the lower left, where the closed eye is drawn.
    cairo_arc(cr, c + s * 0.16, c - s * 0.1, s * 0.3, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_set_line_width(cr, s * 0.025);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, brown);
    cairo_arc(cr, c - s * 0.2, c + s * 0.02, s * 0.05, 0.1 * M_PI, 0.9 * M_PI);
    cairo_stroke(cr);
    // Each triple is x, y and outer radius as fractions of the width. At 240 pixels the first star
    // is centred at (187.2, 52.8) with a radius of 12.
    for (const auto& [x, y, r] : {std::array{0.78, 0.22, 0.05}, {0.86, 0.55, 0.035}, {0.62, 0.86, 0.04}}) {
        starPath(cr, s * x, s * y, s * r, s * r * 0.45, 5);
        setColour(cr, white);
        cairo_fill(cr);
    }
}

}  // namespace

void addChildArt(JobList& jobs)
{
    // The order fixes the file names: row 0 becomes child_1.png and row 5 becomes child_6.png, so
    // moving a row changes which animal a number shows.
    const Animal animals[] = {
        {orange, cream, Animal::Pointed, false},            // cat
        {white, pink.withAlpha(0.5), Animal::Long, false},  // rabbit
        {white, cream, Animal::Round, true},                // panda
        {brown.shade(0.35), cream, Animal::Round, false},   // bear
        {coral, white, Animal::Pointed, false},             // fox
        {sun, orange.shade(0.5), Animal::None, false},      // chick
    };
    for (int i = 0; i < 6; ++i) {
        // The painter runs only in JobList::run, after this array is gone, so it captures its own
        // copy.
        const Animal animal = animals[i];
        jobs.png("child_" + std::to_string(i + 1) + ".png", 200, 200, [animal](Canvas& c) { animalFace(c, animal); });
    }
    jobs.png("rest_moon.png", 240, 240, restMoon);
    jobs.png("rest_parent_btn.png", 200, 68, [](Canvas& c) { button(c, "", teal); });
    jobs.png("menu_parents_btn.png", 100, 100, [](Canvas& c) { roundIcon(c, Symbol::None, purple); });
    jobs.png("profile_add_btn.png", 200, 200, [](Canvas& c) { roundIcon(c, Symbol::None, green); });
    jobs.png("profile_edit_btn.png", 100, 100, [](Canvas& c) { roundIcon(c, Symbol::Pen, purple); });
    jobs.png("parent_bar.png", 32, 32, [](Canvas& c) {
        roundedRect(c.cr(), 0, 0, 32, 32, 8);
        setColour(c.cr(), white);
        cairo_fill(c.cr());
    });
    jobs.png("panel_bg.png", 400, 300, [](Canvas& c) {
        // The inset of 4 leaves room for the border: a 6-pixel line reaches 3 pixels outside the
        // path, to 1 on the left and 399 on the right, so it is not clipped.
        roundedRect(c.cr(), 4, 4, 392, 292, 28);
        setColour(c.cr(), paper);
        cairo_fill_preserve(c.cr());
        cairo_set_line_width(c.cr(), 6);
        setColour(c.cr(), sun);
        cairo_stroke(c.cr());
    });
}

}  // namespace vsassets
