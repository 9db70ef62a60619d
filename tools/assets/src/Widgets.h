// Composite pieces of the sample art: backgrounds, buttons, round icons and
// panels, each filling a whole canvas so every file is one call.
#pragma once

#include <cstdint>
#include <string>

#include "tools/assets/src/Canvas.h"
#include "tools/assets/src/Colour.h"

namespace vsassets {

enum class Symbol {
    None,
    Back,
    Left,
    Right,
    Play,
    Pause,
    Close,
    SoundOn,
    SoundOff,
    Home,
    Retry,
    Gear,
    Pen,
    Book,
    Trash,
    Search,
    Star,
    Heart,
    Tick
};

struct Scenery {
    Colour skyTop = palette::sky;
    Colour skyBottom = palette::skyLow;
    Colour ground = palette::grass;
    bool night = false;
    std::uint32_t seed = 1;
};

void background(Canvas& canvas, const Scenery& scenery);
// A screen's title on its orange ribbon, a picture apart from the background
// so that the screen keeps it clear of the window's top at every shape:
// drawn twice the design size, shown at scale factor 0.5.
void banner(Canvas& canvas, const std::string& title);
inline constexpr int kBannerWidth = 544, kBannerHeight = 72;
// A pill button with a caption as high as `captionHeight` of the pill at most;
// `light` is the pressed look, clearly paler.
void button(Canvas& canvas, const std::string& caption, Colour colour, bool light = false, double captionHeight = 0.55);
// A round button with a symbol and an optional caption below it inside the
// disc, which takes `part` of the canvas (the rest stays clear, to keep
// buttons placed close together apart).
void roundIcon(Canvas& canvas, Symbol symbol, Colour colour, const std::string& caption = {}, bool light = false,
               double part = 1);
// A pill-shaped tab: the chosen one (`chosen`) bright, raised and rimmed in
// sunshine, the others plain, flat and quieter.
void tab(Canvas& canvas, const std::string& caption, Colour colour, bool chosen);
// A list tile: a panel inset from the canvas's sides (so tiles in a list
// stand off the screen's edge) with a pill at the top from `pillLeft`,
// `pillWidth` pixels wide, for the tile's number or title.
void listTile(Canvas& canvas, Colour colour, bool light, double pillLeft, double pillWidth, double pillHeight = 60);
// A badge behind a label: a rounded box of `fill` with a white rim.
void badge(Canvas& canvas, Colour fill);
// A rounded paper panel with a coloured border.
void panel(Canvas& canvas, Colour fill, Colour border, double radius);
// The same panel in the box (x, y, w, h) of a canvas.
void panelIn(cairo_t* cr, double x, double y, double w, double h, Colour fill, Colour border, double radius);
// A panel with a title ribbon, for titles shown as pictures.
void titleBanner(Canvas& canvas, const std::string& caption, Colour colour);
void symbol(cairo_t* cr, Symbol which, double cx, double cy, double size, Colour colour);

}  // namespace vsassets
