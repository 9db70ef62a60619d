// Loading screen, main menu, consent dialogs, module selection and the
// shared buttons and effects.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "app/ModuleTable.h"
#include "tools/assets/src/Art.h"
#include "tools/assets/src/Draw.h"
#include "tools/assets/src/Widgets.h"

namespace vsassets {

namespace {

using namespace palette;

// The name must include its extension. `part` is handed to roundIcon, and the default of 1 is for
// icons that need no extra margin.
void icon(JobList& jobs, const std::string& name, int size, Symbol s, Colour c, const std::string& caption = {},
          double part = 1)
{
    jobs.png(name, size, size, [=](Canvas& canvas) { roundIcon(canvas, s, c, caption, false, part); });
}

// The menu's side buttons stand a little closer than they are tall: their
// discs leave a margin so that they stay apart.
constexpr double kSideButtonPart = 0.78;

void pill(JobList& jobs, const std::string& name, int w, int h, const std::string& caption, Colour c)
{
    jobs.png(name, w, h, [=](Canvas& canvas) { button(canvas, caption, c); });
}

// Makes a layer of one even colour to lie over a whole 800 × 480 scene. An alpha of 0.45 lets 55
// percent of what is beneath show through.
void dim(JobList& jobs, const std::string& name, double alpha)
{
    jobs.png(name, 800, 480, [=](Canvas& canvas) {
        cairo_paint_with_alpha(canvas.cr(), 0);
        setColour(canvas.cr(), ink.withAlpha(alpha));
        cairo_paint(canvas.cr());
    });
}

void titleTile(Canvas& canvas, const std::string& glyph, Colour c)
{
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    // The shadow has the tile's size but sits 0.02 further right and 0.06 lower, so only a rim
    // shows. On a 180-pixel tile that is 3.6 and 10.8 pixels.
    roundedRect(cr, s * 0.1, s * 0.12, s * 0.8, s * 0.8, s * 0.22);
    setColour(cr, ink.withAlpha(0.2));
    cairo_fill(cr);
    roundedRect(cr, s * 0.08, s * 0.06, s * 0.8, s * 0.8, s * 0.22);
    fillVertical(cr, s * 0.06, s * 0.86, c.shade(0.35), c);
    // Filling consumed the path, so the same outline is built again for the border.
    roundedRect(cr, s * 0.08, s * 0.06, s * 0.8, s * 0.8, s * 0.22);
    setColour(cr, white);
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);
    // The glyph is centred on the tile, not on the canvas: 0.08 + 0.8 / 2 = 0.48 across and 0.06 +
    // 0.8 / 2 = 0.46 down.
    text(cr, glyph, s * 0.48, s * 0.46,
         {.size = s * 0.55, .colour = white, .outline = s * 0.03, .outlineColour = c.shade(-0.45)});
}

void moduleCard(Canvas& canvas, const std::string& title, const std::string& glyph, Colour c)
{
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    panel(canvas, cream, c, w * 0.12);
    // The coloured field spans 0.1 to 0.66 of the height, so its middle is 0.38, where the glyph
    // goes. The title stands in the free strip below, at 0.8.
    roundedRect(cr, w * 0.12, h * 0.1, w * 0.76, h * 0.56, w * 0.1);
    fillVertical(cr, h * 0.1, h * 0.66, c.shade(0.45), c.shade(0.1));
    starPath(cr, w * 0.8, h * 0.17, w * 0.06, w * 0.025, 5);
    setColour(cr, sun);
    cairo_fill(cr);
    TextStyle big{.colour = white, .outline = w * 0.015, .outlineColour = c.shade(-0.4)};
    // The size is set last because fitSize needs the rest of the style. On a 330 × 350 card the
    // glyph gets at most 105 pixels of height and 217.8 of width. The outline is not part of the
    // measured width.
    big.size = fitSize(cr, glyph, w * 0.66, h * 0.3, big);
    text(cr, glyph, w / 2, h * 0.38, big);
    TextStyle caption{.colour = c.shade(-0.3)};
    caption.size = fitSize(cr, title, w * 0.8, h * 0.13, caption);
    text(cr, title, w / 2, h * 0.8, caption);
}

// The locked gate's face: a sleepy moon of a face, eyes closed and smiling,
// so that a child waits instead of being told off.
void calmFace(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    const double s = canvas.width(), c = s / 2;
    // The same disc a little lower serves as the shadow; the face covers all but a thin rim. At
    // 160 pixels it is shifted by 3.2.
    cairo_arc(cr, c, c * 1.04, s * 0.44, 0, 2 * M_PI);
    setColour(cr, ink.withAlpha(0.18));
    cairo_fill(cr);
    cairo_arc(cr, c, c, s * 0.44, 0, 2 * M_PI);
    fillVertical(cr, s * 0.06, s * 0.94, sun.shade(0.35), sun);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.04);
    setColour(cr, brown);
    for (const double eye : {c - s * 0.15, c + s * 0.15}) {
        // Without a new sub-path the second arc would be joined to the first by a line across the
        // face. Both eyes are then stroked together.
        cairo_new_sub_path(cr);
        // As y points down, these angles run through the bottom of the circle, which draws a
        // lowered lid.
        cairo_arc(cr, eye, s * 0.42, s * 0.07, 0.15 * M_PI, 0.85 * M_PI);
    }
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, s * 0.6, s * 0.12, 0.2 * M_PI, 0.8 * M_PI);
    cairo_stroke(cr);
    for (const double cheek : {c - s * 0.25, c + s * 0.25}) {
        cairo_arc(cr, cheek, s * 0.58, s * 0.06, 0, 2 * M_PI);
        setColour(cr, pink.withAlpha(0.6));
        cairo_fill(cr);
    }
}

// Draws one frame of an effect. `grow` moves the small stars outward and enlarges the middle one,
// while `fade` is the alpha of them all. The small stars keep their size, so `grow` can reach
// about 1.34 before their tips may pass the canvas edge.
void burst(Canvas& canvas, double grow, double fade, Colour c)
{
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    for (int i = 0; i < 10; ++i) {
        // Ten stars stand 36 degrees apart. An even number lets the two colours alternate all the
        // way round.
        const double a = i * M_PI / 5;
        starPath(cr, s / 2 + std::cos(a) * s * 0.32 * grow, s / 2 + std::sin(a) * s * 0.32 * grow, s * 0.07, s * 0.03,
                 5);
        setColour(cr, (i % 2 ? c : sun).withAlpha(fade));
        cairo_fill(cr);
    }
    starPath(cr, s / 2, s / 2, s * 0.3 * grow, s * 0.14 * grow, 8);
    setColour(cr, c.shade(0.3).withAlpha(fade));
    cairo_fill(cr);
}

void addPreloaded(JobList& jobs)
{
    icon(jobs, "btn_exit.png", 72, Symbol::Close, coral);
    icon(jobs, "btn_main.png", 72, Symbol::Home, blue);
    icon(jobs, "btn_next.png", 72, Symbol::Right, green);
    icon(jobs, "btn_prev.png", 72, Symbol::Left, green);
    icon(jobs, "btn_retry.png", 72, Symbol::Retry, orange);
    icon(jobs, "btn_sound_close.png", 72, Symbol::SoundOff, purple);
    icon(jobs, "btn_sound_open.png", 72, Symbol::SoundOn, blue);
    pill(jobs, "btn_start.png", 260, 100, "开始", green);
    pill(jobs, "btn_start1.png", 260, 100, "开始学习", green);
    for (bool selected : {false, true})
        jobs.png(selected ? "ball_selected.png" : "ball.png", 48, 48, [selected](Canvas& c) {
            // Both states share the canvas size and centre, so swapping the pictures makes the
            // ball grow without moving. The gradient from 4 to 44 spans the larger ball exactly.
            cairo_arc(c.cr(), 24, 24, selected ? 20 : 14, 0, 2 * M_PI);
            fillVertical(c.cr(), 4, 44, (selected ? orange : sky).shade(0.4), selected ? orange : blue);
        });
    pill(jobs, "game_gate.png", 200, 80, "关卡", purple);
    pill(jobs, "game_time.png", 160, 60, "时间", teal);
    jobs.png("game_top.png", 800, 80, [](Canvas& c) {
        // The shape starts 40 pixels above the canvas, which hides its upper corners and leaves a
        // bar rounded only at the bottom. It ends at 75, so the last 5 rows stay transparent.
        roundedRect(c.cr(), 0, -40, 800, 115, 40);
        fillVertical(c.cr(), 0, 80, orange.shade(0.3), orange);
    });
    jobs.png("gatebg.png", 800, 480, [](Canvas& c) { background(c, {.seed = 3}); });
    jobs.png("gatebg_banner.png", kBannerWidth, kBannerHeight, [](Canvas& c) { banner(c, "选一选，学什么？"); });
    jobs.png("menubg.png", 800, 480, [](Canvas& c) { background(c, {.seed = 1}); });
    jobs.png("progessbg.png", 400, 30, [](Canvas& c) {
        // An inset of 1 with a line of 2 puts the border's outer edge exactly on the canvas edge.
        roundedRect(c.cr(), 1, 1, 398, 28, 14);
        setColour(c.cr(), cream);
        cairo_fill_preserve(c.cr());
        setColour(c.cr(), brown.shade(0.4));
        cairo_set_line_width(c.cr(), 2);
        cairo_stroke(c.cr());
    });
    jobs.png("progess.png", 400, 30, [](Canvas& c) {
        // Has the same canvas size as the frame, so both can be placed at one position. The
        // frame's border ends 2 pixels in and this bar starts at 4, which leaves a cream gap of 2
        // all round.
        roundedRect(c.cr(), 4, 4, 392, 22, 11);
        fillVertical(c.cr(), 4, 26, orange.shade(0.4), orange);
    });
    dim(jobs, "resultbg.png", 0.45);
    const struct {
        const char* name;
        const char* caption;
        Colour colour;
    } results[] = {{"resultbg_fail.png", "再试一次", purple},
                   {"resultbg_finish.png", "完成啦", teal},
                   {"resultbg_success.png", "真棒！", orange}};
    // Each painter copies its row, because the table is gone by the time the pictures are drawn.
    for (const auto& r : results)
        jobs.png(r.name, 400, 300, [r](Canvas& c) {
            panel(c, cream, r.colour, 40);
            symbol(c.cr(), Symbol::Star, 200, 110, 120, sun);
            text(c.cr(), r.caption, 200, 220, {.size = 52, .colour = r.colour.shade(-0.2)});
        });
    jobs.png("sunshine.png", 300, 300, [](Canvas& c) {
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            // Starting at the centre turns the arc into a wedge. Twelve of them stand 30 degrees
            // apart and each is 0.24 radians, about 14 degrees, wide, so the gaps are slightly
            // wider than the rays.
            cairo_move_to(c.cr(), 150, 150);
            cairo_arc(c.cr(), 150, 150, 150, a - 0.12, a + 0.12);
            cairo_close_path(c.cr());
        }
        setColour(c.cr(), sun.withAlpha(0.55));
        cairo_fill(c.cr());
        // The opaque disc comes last and hides the point where the translucent rays meet.
        cairo_arc(c.cr(), 150, 150, 60, 0, 2 * M_PI);
        setColour(c.cr(), sun);
        cairo_fill(c.cr());
    });
    // Drawn wider and taller than the design size: shown at 0.46 × 0.85 it
    // keeps the text off its rim and reaches down over the filing bar.
    jobs.png("yszc_bg.png", 880, 530, [](Canvas& c) { panel(c, paper, orange, 60); });
    pill(jobs, "yszc_btn_cancel.png", 240, 88, "不同意", purple);
    pill(jobs, "yszc_btn_ok.png", 240, 88, "同意", green);
    icon(jobs, "yszc_showbtn1.png", 200, Symbol::Book, purple, "隐私", kSideButtonPart);
    icon(jobs, "yszc_showbtn2.png", 200, Symbol::Book, teal, "协议", kSideButtonPart);
    dim(jobs, "yszc_blackbg.png", 0.55);
    pill(jobs, "yszc_btn_back.png", 240, 88, "返回", blue);
    pill(jobs, "yszc_btn_second_exit.png", 240, 88, "退出", coral);
    pill(jobs, "yszc_btn_second_ok.png", 240, 88, "同意", green);

    // The frames spread while they fade: `grow` is 0.7, 1.0 and 1.3, and `fade` is 1.0, 0.8 and
    // 0.6. At 1.3 the outer tips reach 97.2 of the 100 pixels from centre to edge.
    for (int i = 1; i <= 3; ++i)
        jobs.png("bigboom_" + std::to_string(i) + ".png", 200, 200,
                 [i](Canvas& c) { burst(c, 0.4 + 0.3 * i, 1.0 - 0.2 * (i - 1), coral); });
    for (int i = 1; i <= 4; ++i) {
        // The cloud swells from scale 1.45 to 2.2 while its alpha falls from 0.72 to 0.18, so the
        // four frames played in order look like clearing fog.
        jobs.png("fog_" + std::to_string(i) + ".png", 200, 200,
                 [i](Canvas& c) { cloud(c.cr(), 100, 100, 1.2 + 0.25 * i, white.withAlpha(0.9 - 0.18 * i)); });
        // A twinkle: grows to frame 3, then fades.
        const double sizes[] = {0.25, 0.38, 0.48, 0.3};
        // Copies the one size it needs, as the array ends with the loop pass. The coloured star's
        // radius is 64 × s: frame 3 gives 30.72, just inside the 32 available, so a larger value
        // would be clipped.
        jobs.png("star_ani" + std::to_string(i) + ".png", 64, 64, [i, s = sizes[i - 1]](Canvas& c) {
            starPath(c.cr(), 32, 32, 32 * s * 2, 32 * s * 0.8, 5);
            setColour(c.cr(), sun.withAlpha(i == 4 ? 0.6 : 1.0));
            cairo_fill(c.cr());
            starPath(c.cr(), 32, 32, 32 * s, 32 * s * 0.35, 4);
            setColour(c.cr(), white.withAlpha(0.9));
            cairo_fill(c.cr());
        });
    }
    const char* title[] = {"宝", "宝", "学", "堂"};
    const Colour titleColours[] = {coral, orange, green, blue};
    // Files are numbered from 1 in reading order. The first two tiles share a character and differ
    // only in colour, so both are needed.
    for (int i = 0; i < 4; ++i)
        jobs.png("title_" + std::to_string(i + 1) + ".png", 180, 180,
                 [g = std::string(title[i]), c = titleColours[i]](Canvas& canvas) { titleTile(canvas, g, c); });
}

void addMenuAndModules(JobList& jobs, const Content& content)
{
    icon(jobs, "comment_showbtn.png", 200, Symbol::Pen, blue, "反馈", kSideButtonPart);
    icon(jobs, "del_account.png", 200, Symbol::Trash, coral, "注销", kSideButtonPart);
    icon(jobs, "comment_update.png", 200, Symbol::Retry, teal, "更新", kSideButtonPart);
    icon(jobs, "c_jubao_show_btn.png", 200, Symbol::Heart, orange, "举报", kSideButtonPart);
    // The parent gate: a keypad key (the digit is a label over it) and its close button.
    jobs.png("parent_gate_key.png", 100, 100, [](Canvas& c) { roundIcon(c, Symbol::None, blue); });
    icon(jobs, "parent_gate_close.png", 72, Symbol::Close, purple);
    jobs.png("parent_gate_locked.png", 160, 160, calmFace);
    // The plain question's buttons; their words are labels over them.
    pill(jobs, "dialog_btn.png", 200, 68, "", coral);
    pill(jobs, "dialog_btn_keep.png", 200, 68, "", teal);
    jobs.png("app_beian_number_bg.png", 540, 36, [](Canvas& c) {
        // The radius is half the height, which makes the ends full half circles.
        roundedRect(c.cr(), 0, 0, 540, 36, 18);
        setColour(c.cr(), ink.withAlpha(0.45));
        cairo_fill(c.cr());
    });
    // Each module's card: its title from the text resources, its own glyph and colour.
    const struct {
        std::string_view id;
        const char* glyph;
        Colour colour;
    } faces[] = {{"today", "今日", blue},
                 {"songs", "♪ 唱", orange},
                 {"recite", "诵", purple},
                 {"pinyin", "a o e", teal},
                 {"characters", "字", coral}};
    // The module table decides which cards exist and what their files are called; `faces` only
    // adds the decoration. An entry in `faces` without a module draws nothing.
    for (const ModuleEntry& module : module_table::kEntries) {
        const auto face =
            std::find_if(std::begin(faces), std::end(faces), [&](const auto& f) { return f.id == module.id; });
        // Looked up while the list is being built, so a missing title stops the run before any
        // picture is drawn.
        const std::string title = content.string(std::string(module.titleKey));
        // A module that has no row in `faces` still gets a card, in blue and without a glyph,
        // instead of an error.
        const char* glyph = face == std::end(faces) ? "" : face->glyph;
        const Colour colour = face == std::end(faces) ? blue : face->colour;
        jobs.png(std::string(module.cardImage), 330, 350,
                 [title, glyph, colour](Canvas& c) { moduleCard(c, title, glyph, colour); });
    }
}

void addShared(JobList& jobs)
{
    icon(jobs, "btn_fallback.png", 72, Symbol::Back, orange);
    icon(jobs, "btn_fallback2.png", 72, Symbol::Back, teal);
    icon(jobs, "btn_fallback3.png", 72, Symbol::Back, purple);
    icon(jobs, "btn_fallback4.png", 72, Symbol::Back, coral);
    jobs.png("point_black.png", 32, 32, [](Canvas& c) {
        // The gradient runs between radius 9 and 16. Inside 9 its first colour continues, giving a
        // solid core; beyond 16 the corners stay transparent. Halfway, at 12.5, the black is half
        // opaque.
        cairo_pattern_t* p = cairo_pattern_create_radial(16, 16, 9, 16, 16, 16);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
        cairo_set_source(c.cr(), p);
        cairo_paint(c.cr());
        cairo_pattern_destroy(p);
    });
    // Like the bigboom frames but with four steps: `grow` goes from 0.52 to 1.18 and `fade` from
    // 1.0 to 0.55, and odd frames are pink, even ones teal.
    for (int i = 1; i <= 4; ++i)
        jobs.png("o" + std::to_string(i) + ".png", 200, 200,
                 [i](Canvas& c) { burst(c, 0.3 + 0.22 * i, 1.0 - 0.15 * (i - 1), i % 2 ? pink : teal); });
}

}  // namespace

// Only queues the jobs. Their order decides which shard draws which picture, but not how it looks,
// since each job gets a canvas of its own.
void addMenuArt(JobList& jobs, const Content& content)
{
    addPreloaded(jobs);
    addMenuAndModules(jobs, content);
    addShared(jobs);
}

}  // namespace vsassets
