// The character module: list, card, practice and records, with every
// character's picture and the frames that write it stroke by stroke from its
// stroke record.
#include <cmath>
#include <vector>

#include "tools/assets/src/Art.h"
#include "tools/assets/src/Draw.h"
#include "tools/assets/src/Widgets.h"

namespace vsassets {

namespace {

using namespace palette;

constexpr Colour strokeModel = Colour::rgb(0xdcd7d2);
constexpr Colour newestStroke = red;
constexpr Colour radicalStroke = blue.shade(-0.35);

Colour cardColour(int number)
{
    const Colour colours[] = {coral, orange, green, blue, purple, teal, pink};
    return colours[(number - 1) % 7];
}

// A square writing grid with the dashed cross and diagonals of a copybook.
void writingGrid(cairo_t* cr, double x, double y, double s)
{
    roundedRect(cr, x, y, s, s, s * 0.04);
    setColour(cr, white);
    cairo_fill_preserve(cr);
    setColour(cr, red.shade(0.2));
    cairo_set_line_width(cr, s * 0.02);
    cairo_stroke(cr);
    const double dash[] = {s * 0.03, s * 0.025};
    cairo_save(cr);
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, s * 0.008);
    setColour(cr, grid);
    cairo_move_to(cr, x + s / 2, y);
    cairo_line_to(cr, x + s / 2, y + s);
    cairo_move_to(cr, x, y + s / 2);
    cairo_line_to(cr, x + s, y + s / 2);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + s, y + s);
    cairo_move_to(cr, x + s, y);
    cairo_line_to(cr, x, y + s);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void picture(Canvas& canvas, const Character& ch)
{
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    const Colour c = cardColour(ch.number);
    roundedRect(cr, s * 0.04, s * 0.05, s * 0.92, s * 0.92, s * 0.1);
    setColour(cr, ink.withAlpha(0.18));
    cairo_fill(cr);
    roundedRect(cr, s * 0.03, s * 0.02, s * 0.92, s * 0.92, s * 0.1);
    fillVertical(cr, 0, s, c.shade(0.45), c.shade(0.1));
    text(cr, ch.pinyin, s * 0.49, s * 0.14,
         {.size = s * 0.13, .colour = white, .outline = s * 0.012, .outlineColour = c.shade(-0.4)});
    writingGrid(cr, s * 0.17, s * 0.25, s * 0.64);
    text(cr, ch.glyph, s * 0.49, s * 0.565, {.size = s * 0.5, .colour = ink});
}

// Where a stroke record's box lands on a picture: its 1024 units across `size`
// pixels from (left, top), y turned to point down (the record's top is y = 900).
struct RecordBox {
    double left, top, size;

    double x(double recordX) const { return left + recordX * size / 1024; }
    double y(double recordY) const { return top + (900 - recordY) * size / 1024; }
};

void traceOutline(cairo_t* cr, const std::vector<PathSegment>& outline, const RecordBox& box)
{
    using Op = PathSegment::Op;
    cairo_new_path(cr);
    for (const PathSegment& segment : outline) {
        const auto& p = segment.points;
        switch (segment.op) {
            case Op::Move:
                cairo_move_to(cr, box.x(p[0].x), box.y(p[0].y));
                break;
            case Op::Line:
                cairo_line_to(cr, box.x(p[0].x), box.y(p[0].y));
                break;
            case Op::Quad: {
                // cairo draws cubics only: the same curve has its controls 2/3 of the way to the quadratic's.
                double x0 = 0, y0 = 0;
                cairo_get_current_point(cr, &x0, &y0);
                const double qx = box.x(p[0].x), qy = box.y(p[0].y), x = box.x(p[1].x), y = box.y(p[1].y);
                cairo_curve_to(cr, x0 + 2 * (qx - x0) / 3, y0 + 2 * (qy - y0) / 3, x + 2 * (qx - x) / 3,
                               y + 2 * (qy - y) / 3, x, y);
                break;
            }
            case Op::Cubic:
                cairo_curve_to(cr, box.x(p[0].x), box.y(p[0].y), box.x(p[1].x), box.y(p[1].y), box.x(p[2].x),
                               box.y(p[2].y));
                break;
            case Op::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

void fillStroke(cairo_t* cr, const std::vector<PathSegment>& outline, const RecordBox& box, Colour colour)
{
    traceOutline(cr, outline, box);
    setColour(cr, colour);
    cairo_fill(cr);
}

// Frame `written` of the animation: the first `written` strokes in writing
// order, the newest in red, the radical's earlier strokes in blue and the
// other earlier ones in ink; the strokes still to come show as a grey model.
void writingFrame(Canvas& canvas, const StrokeRecord& record, int written)
{
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    writingGrid(cr, s * 0.04, s * 0.04, s * 0.92);
    const RecordBox box{s * 0.08, s * 0.08, s * 0.84};
    const int strokes = static_cast<int>(record.strokes.size());
    for (int i = written; i < strokes; ++i) fillStroke(cr, record.strokes[i], box, strokeModel);
    for (int i = 0; i < written; ++i) {
        const Colour colour = i == written - 1 ? newestStroke : record.isRadical(i) ? radicalStroke : ink;
        fillStroke(cr, record.strokes[i], box, colour);
    }
}

// Stroke `index` alone, white on transparent, where the frames of the
// animation put it: the app tints it for the progress on the model, the hint
// and the stroke drawn for the child in the writing area.
void strokeMask(Canvas& canvas, const StrokeRecord& record, int index)
{
    const double s = canvas.width();
    fillStroke(canvas.cr(), record.strokes[index], {s * 0.08, s * 0.08, s * 0.84}, white);
}

// The writing grid of the animation frames without a character: the model's
// ground while the child's strokes are checked.
void modelGrid(Canvas& canvas)
{
    const double s = canvas.width();
    writingGrid(canvas.cr(), s * 0.04, s * 0.04, s * 0.92);
}

// A star of the practice screen and the records; the empty one is a pale outline.
void star(Canvas& canvas, bool filled)
{
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    starPath(cr, s / 2, s * 0.52, s * 0.46, s * 0.2, 5);
    setColour(cr, filled ? sun : white.withAlpha(0.55));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.05);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, filled ? orange.shade(-0.2) : ink.withAlpha(0.35));
    cairo_stroke(cr);
}

// A records tile is shown at 0.4 × 0.5 in a list 380 high: 740 high it
// fits whole; its pill spans the 70 % of the width that its title may take
// (centred at 43 %), left of the delete button.
constexpr int kRecordTileWidth = 400, kRecordTileHeight = 740;
// The header pill holds the record's title on two lines.
constexpr double kRecordPillLeft = 26, kRecordPillWidth = 296, kRecordPillHeight = 100;

void screens(JobList& jobs)
{
    jobs.png("game301write_modelgrid.png", 260, 260, [](Canvas& c) { modelGrid(c); });
    jobs.png("game301write_star.png", 96, 96, [](Canvas& c) { star(c, true); });
    jobs.png("game301write_star_empty.png", 96, 96, [](Canvas& c) { star(c, false); });
    // Where the next stroke starts, under its number: a round badge ringed in white.
    jobs.png("game301write_strokestart.png", 64, 64, [](Canvas& c) {
        cairo_arc(c.cr(), 32, 32, 29, 0, 2 * M_PI);
        setColour(c.cr(), white);
        cairo_fill(c.cr());
        cairo_arc(c.cr(), 32, 32, 25, 0, 2 * M_PI);
        setColour(c.cr(), orange.shade(-0.1));
        cairo_fill(c.cr());
    });
    // The brush's soft dot in white, for the app to tint: the stroke drawn
    // for the child, the hint in the writing frame, the start dot.
    jobs.png("game301write_dot.png", 32, 32, [](Canvas& c) {
        cairo_pattern_t* p = cairo_pattern_create_radial(16, 16, 9, 16, 16, 16);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(c.cr(), p);
        cairo_paint(c.cr());
        cairo_pattern_destroy(p);
    });
    jobs.png("game301_gatebg.png", 800, 480, [](Canvas& c) { background(c, {.seed = 41}); });
    jobs.png("game301_gatebg_banner.png", kBannerWidth, kBannerHeight, [](Canvas& c) { banner(c, "识字乐园"); });
    jobs.png("game301_gamebg.png", 800, 480,
             [](Canvas& c) { background(c, {.skyTop = Colour::rgb(0xffe3a8), .skyBottom = cream, .seed = 42}); });
    jobs.png("game301_writebg.png", 800, 480, [](Canvas& c) {
        // No title ribbon: the stars of a written character show there.
        background(c, {.skyTop = Colour::rgb(0xc6f0c2), .skyBottom = cream, .seed = 43});
    });
    jobs.png("game301_recordbg.png", 800, 480,
             [](Canvas& c) { background(c, {.skyTop = Colour::rgb(0xffd0e4), .skyBottom = cream, .seed = 44}); });
    jobs.png("game301_recordbg_banner.png", kBannerWidth, kBannerHeight, [](Canvas& c) { banner(c, "我的作品"); });
    jobs.pressable("game301_gate_listbg", 400, 800,
                   [](Canvas& c, bool light) { listTile(c, orange, light, 100, 200); });
    jobs.pressable("game301record_listbg", kRecordTileWidth, kRecordTileHeight, [](Canvas& c, bool light) {
        listTile(c, orange, light, kRecordPillLeft, kRecordPillWidth, kRecordPillHeight);
    });
    jobs.png("gamebaby_btn_prev.png", 90, 90, [](Canvas& c) { roundIcon(c, Symbol::Left, orange); });
    jobs.png("gamebaby_btn_next.png", 90, 90, [](Canvas& c) { roundIcon(c, Symbol::Right, orange); });
    jobs.png("game301_game_btn_write.png", 300, 110, [](Canvas& c) { button(c, "写一写", green); });
    jobs.png("game301_game_btn_record.png", 300, 110, [](Canvas& c) { button(c, "我的作品", blue); });
    jobs.png("game301write_demobg.png", 560, 560, [](Canvas& c) { panel(c, cream, orange, 60); });
    // Narrow enough to stay clear of the writing frame beside them.
    jobs.png("game301write_btn_clear.png", 220, 120, [](Canvas& c) { button(c, "擦掉", purple); });
    jobs.png("game301write_btn_save.png", 220, 120, [](Canvas& c) { button(c, "保存", green); });
    jobs.png("game301write_btn_again.png", 220, 120, [](Canvas& c) { button(c, "再写一次", orange); });
    // The outline switch: bright while the outline shows, pale while it is off.
    jobs.png("game301write_btn_outline.png", 220, 120, [](Canvas& c) { button(c, "描红", coral); });
    jobs.png("game301write_btn_outline_off.png", 220, 120, [](Canvas& c) { button(c, "描红", coral, true); });
    // Behind the card's number (two digits at most), at scale factor 0.5.
    jobs.png("game301_numbg.png", 112, 72, [](Canvas& c) { badge(c, sun); });
    jobs.png("game301write_userbg.png", 420, 420, [](Canvas& c) { writingGrid(c.cr(), 10, 10, 400); });
    jobs.pressable("game301record_list_btn_del", 80, 80,
                   [](Canvas& c, bool light) { roundIcon(c, Symbol::Trash, coral, {}, light); });
    // The second thought before a drawing goes, on the tile of both modules.
    jobs.png("record_del_yes.png", 80, 80, [](Canvas& c) { roundIcon(c, Symbol::Tick, green); });
    jobs.png("record_del_no.png", 80, 80, [](Canvas& c) { roundIcon(c, Symbol::Close, blue); });
    jobs.png("record_del_confirm_bg.png", 200, 120, [](Canvas& c) {
        roundedRect(c.cr(), 4, 4, 192, 112, 28);
        setColour(c.cr(), ink.withAlpha(0.55));
        cairo_fill(c.cr());
    });
}

}  // namespace

void addCharacterArt(JobList& jobs, const Content& content)
{
    screens(jobs);
    for (const Character& ch : content.characters) {
        const std::string stem = "game301_" + std::to_string(ch.number);
        jobs.png(stem + "_pic.png", 300, 300, [&ch](Canvas& c) { picture(c, ch); });
        for (int k = 1; k <= ch.strokeCount(); ++k)
            jobs.png(stem + "_anim" + std::to_string(k) + ".png", 260, 260,
                     [&ch, k](Canvas& c) { writingFrame(c, ch.strokeOrder, k); });
        for (int k = 1; k <= ch.strokeCount(); ++k)
            jobs.png(stem + "_stroke" + std::to_string(k) + ".png", 260, 260,
                     [&ch, k](Canvas& c) { strokeMask(c, ch.strokeOrder, k - 1); });
    }
}

}  // namespace vsassets
