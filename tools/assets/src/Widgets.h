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
    std::string title;  // drawn on a ribbon at the top when not empty
};

void background(Canvas& canvas, const Scenery& scenery);
// A pill button with a caption as high as `captionHeight` of the pill at most;
// `light` is the pressed look, clearly paler.
void button(Canvas& canvas, const std::string& caption, Colour colour, bool light = false, double captionHeight = 0.55);
// A round button with a symbol and an optional caption below it inside the disc.
void roundIcon(Canvas& canvas, Symbol symbol, Colour colour, const std::string& caption = {}, bool light = false);
// A rounded paper panel with a coloured border.
void panel(Canvas& canvas, Colour fill, Colour border, double radius);
// A panel with a title ribbon, for titles shown as pictures.
void titleBanner(Canvas& canvas, const std::string& caption, Colour colour);
void symbol(cairo_t* cr, Symbol which, double cx, double cy, double size, Colour colour);

}  // namespace vsassets
