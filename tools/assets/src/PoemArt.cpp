// The two poem modules: list, player and play settings, one family per prefix.
#include <cmath>

#include "tools/assets/src/Art.h"
#include "tools/assets/src/Draw.h"
#include "tools/assets/src/Widgets.h"

namespace vsassets {

namespace {

using namespace palette;

// One poem module's look. The prefix starts each of its file names. The seed is the first of three
// in a row: addList() uses it as it is, addPlayer() adds 1 and addPlaySettings() adds 2, so themes
// need seeds at least three apart to avoid sharing one.
struct Theme {
    std::string prefix;
    std::string title;
    Colour main, accent;
    std::uint32_t seed;
};

// Every measure is a fraction of the canvas, so the card scales with its size. The light look only
// changes colours, never the geometry, so the two looks line up when one replaces the other.
void scrollCard(Canvas& canvas, Colour c, bool light)
{
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Colour frame = light ? c.shade(0.55) : c;
    const Colour fill = light ? white : c.shade(0.8);
    // The shadow is the card's own shape moved by 0.02 of the width and height, 11.2 and 20.8 px
    // on the 560 × 1040 card. It must be drawn first, so that the card covers all but its right
    // and lower edges.
    roundedRect(cr, w * 0.06, h * 0.04, w * 0.88, h * 0.95, w * 0.14);
    setColour(cr, ink.withAlpha(0.15));
    cairo_fill(cr);
    roundedRect(cr, w * 0.04, h * 0.02, w * 0.88, h * 0.95, w * 0.14);
    setColour(cr, fill);
    // Preserving the path lets the stroke below follow the same outline; a plain fill would clear
    // it and leave no frame.
    cairo_fill_preserve(cr);
    setColour(cr, frame);
    cairo_set_line_width(cr, w * 0.05);
    cairo_stroke(cr);
    // Thin rollers, so that the title and the author (bottom-aligned) stay clear.
    for (double y : {0.02, 0.97}) {
        // Half the roller's height, 0.05 of the width, is subtracted so that the roller is centred
        // on its row. The radius equals that half, which makes the ends round.
        roundedRect(cr, w * 0.02, h * y - w * 0.05, w * 0.92, w * 0.1, w * 0.05);
        setColour(cr, frame.shade(-0.1));
        cairo_fill(cr);
    }
    // A little flower in the top corner, beside the title column.
    starPath(cr, w * 0.8, h * 0.1, w * 0.07, w * 0.035, 6);
    setColour(cr, light ? pink.shade(0.5) : pink);
    cairo_fill(cr);
}

// Painted from back to front: black disc, faint grooves, coloured label, star and centre hole.
// Each layer covers part of the one before, so the order matters. The canvas has to be square,
// since only its width is used.
void disc(Canvas& canvas, Colour c)
{
    cairo_t* cr = canvas.cr();
    const double s = canvas.width(), m = s / 2;
    cairo_arc(cr, m, m, s * 0.48, 0, 2 * M_PI);
    setColour(cr, ink);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.006);
    // The grooves begin outside the label's radius of 0.18 and stop short of the disc's edge at
    // 0.48.
    for (double r = 0.22; r < 0.46; r += 0.03) {
        cairo_arc(cr, m, m, s * r, 0, 2 * M_PI);
        setColour(cr, white.withAlpha(0.12));
        cairo_stroke(cr);
    }
    // The label is wide enough for the star: its centre lies about 0.09 from the middle and its
    // tips reach 0.06 further, about 0.15 against the label's 0.18.
    cairo_arc(cr, m, m, s * 0.18, 0, 2 * M_PI);
    setColour(cr, c);
    cairo_fill(cr);
    // An off-centre star so the turning is visible.
    starPath(cr, m + s * 0.09, m - s * 0.02, s * 0.06, s * 0.025, 5);
    setColour(cr, sun);
    cairo_fill(cr);
    cairo_arc(cr, m, m, s * 0.03, 0, 2 * M_PI);
    setColour(cr, white);
    cairo_fill(cr);
}

void bar(Canvas& canvas, Colour fill, Colour border)
{
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The path is inset by 1 px because half of the 2 px border falls outside it and would
    // otherwise be cut off at the canvas edge.
    roundedRect(cr, 1, 1, w - 2, h - 2, h / 2);
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, border);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Laid out for a 48 px canvas. The ring reaches 19 + 2.5 = 21.5 px from the centre, within the 24
// available, and its inner edge at 16.5 leaves a white gap of 6.5 px around the dot.
void radio(Canvas& canvas, Colour c, bool on)
{
    cairo_t* cr = canvas.cr();
    cairo_arc(cr, 24, 24, 19, 0, 2 * M_PI);
    setColour(cr, white);
    cairo_fill_preserve(cr);
    setColour(cr, c);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    if (on) {
        cairo_arc(cr, 24, 24, 10, 0, 2 * M_PI);
        setColour(cr, c);
        cairo_fill(cr);
    }
}

// The jobs capture the theme by value, while the reference p is used only here to build file
// names. Capturing p or t by reference would tie the jobs to the array in addPoemArt(), which is
// gone once that returns.
void addList(JobList& jobs, const Theme& t)
{
    const std::string& p = t.prefix;
    jobs.png(p + "_gatebg.png", 800, 480, [t](Canvas& c) { background(c, {.seed = t.seed}); });
    jobs.png(p + "_gatebg_banner.png", kBannerWidth, kBannerHeight, [t](Canvas& c) { banner(c, t.title); });
    jobs.png(p + "_gate_searchbg.png", 585, 92, [t](Canvas& c) { panel(c, cream, t.main, 40); });
    jobs.png(p + "_search_editbox.png", 290, 60, [t](Canvas& c) { panel(c, white, t.accent.shade(0.4), 24); });
    jobs.pressable(p + "_search_btn_search", 250, 120,
                   [t](Canvas& c, bool light) { button(c, "搜索", t.accent, light); });
    jobs.pressable(p + "_gate_listbg", 560, 1040, [t](Canvas& c, bool light) { scrollCard(c, t.main, light); });
    jobs.png(p + "_gate_numbg.png", 250, 90, [t](Canvas& c) { panel(c, white, t.main, 40); });
}

void addPlayer(JobList& jobs, const Theme& t)
{
    const std::string& p = t.prefix;
    jobs.png(p + "_gamebg.png", 800, 480,
             [t](Canvas& c) { background(c, {.skyTop = t.main.shade(0.55), .skyBottom = cream, .seed = t.seed + 1}); });
    // Room around the title with its pinyin and the verses view (shown at
    // 0.7): the panel fills the top 600 rows, so it reaches higher than it
    // reaches lower.
    jobs.png(p + "_game_topbg.png", 640, 640, [t](Canvas& c) { panelIn(c.cr(), 0, 0, 640, 600, paper, t.main, 48); });
    jobs.png(p + "_game_rightbg.png", 320, 450, [t](Canvas& c) { panel(c, paper, t.accent, 36); });
    const char* tabs[][2] = {{"yiwen", "译文"}, {"zhushi", "注释"}, {"shangxi", "赏析"}, {"zuozhe", "作者"}};
    // The first string of a pair goes into the file name and the second is the caption. The
    // caption is turned into a std::string in the capture, so each job owns its text.
    for (const auto& entry : tabs)
        jobs.pressable(p + "_game_thebtn_" + entry[0], 120, 100,
                       [t, caption = std::string(entry[1])](Canvas& c, bool light) {
                           // The chosen tab (the "_light" look) is bright and raised, the others plain.
                           tab(c, caption, t.main, light);
                       });
    const struct {
        const char* name;
        Symbol symbol;
    } controls[] = {{"_game_btn_prev.png", Symbol::Left},
                    {"_game_btn_next.png", Symbol::Right},
                    {"_game_btn_play.png", Symbol::Play},
                    {"_game_btn_pause.png", Symbol::Pause}};
    // Play and pause stand out from the arrows beside them by their colour.
    for (const auto& ctl : controls)
        jobs.png(p + ctl.name, 76, 76, [t, ctl](Canvas& c) {
            const bool transport = ctl.symbol == Symbol::Play || ctl.symbol == Symbol::Pause;
            roundIcon(c, ctl.symbol, transport ? green : t.accent);
        });
    jobs.png(p + "_detail_btn_set.png", 500, 500, [t](Canvas& c) { roundIcon(c, Symbol::Gear, t.main); });
    jobs.png(p + "_game_cd.png", 700, 700, [t](Canvas& c) { disc(c, t.main); });
    jobs.png(p + "_sliderTrack.png", 230, 14, [](Canvas& c) { bar(c, cream, brown.shade(0.5)); });
    // Same size and shape as the track above, so the two differ only in colour. A change to one
    // size needs the same change in the other.
    jobs.png(p + "_sliderProgress.png", 230, 14, [t](Canvas& c) { bar(c, t.main, t.main.shade(-0.2)); });
    jobs.png(p + "_sliderThumb.png", 28, 28, [t](Canvas& c) {
        // With half of the 4 px stroke the knob reaches 13 px from the centre, which leaves 1 px
        // to the edge of the 28 px canvas.
        cairo_arc(c.cr(), 14, 14, 11, 0, 2 * M_PI);
        setColour(c.cr(), white);
        cairo_fill_preserve(c.cr());
        setColour(c.cr(), t.main.shade(-0.2));
        cairo_set_line_width(c.cr(), 4);
        cairo_stroke(c.cr());
    });
}

void addPlaySettings(JobList& jobs, const Theme& t)
{
    const std::string& p = t.prefix;
    jobs.png(p + "_playset_bg.png", 800, 480,
             [t](Canvas& c) { background(c, {.skyTop = t.main.shade(0.6), .skyBottom = cream, .seed = t.seed + 2}); });
    jobs.png(p + "_playset_title.png", 400, 100, [t](Canvas& c) { titleBanner(c, "播放设置", t.main); });
    // The two buttons keep fixed colours in both modules, whereas the background, title and radio
    // marks follow the theme.
    jobs.png(p + "_playset_btn_cancel.png", 200, 80, [](Canvas& c) { button(c, "取消", purple); });
    jobs.png(p + "_playset_btn_ok.png", 200, 80, [](Canvas& c) { button(c, "确定", green); });
    jobs.png(p + "_playset_radio_off.png", 48, 48, [t](Canvas& c) { radio(c, t.main, false); });
    jobs.png(p + "_playset_radio_on.png", 48, 48, [t](Canvas& c) { radio(c, t.main, true); });
}

}  // namespace

void addPoemArt(JobList& jobs)
{
    // The prefixes must differ, because both themes go through the same three functions and only
    // the prefix keeps their file names apart.
    const Theme themes[] = {{"game637", "古诗歌曲", orange, coral, 21}, {"game638", "古诗朗诵", purple, blue, 31}};
    for (const auto& t : themes) {
        addList(jobs, t);
        addPlayer(jobs, t);
        addPlaySettings(jobs, t);
    }
}

}  // namespace vsassets
