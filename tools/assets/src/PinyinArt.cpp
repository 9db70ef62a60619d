// The pinyin module: page browser, table, card, practice and records, with
// the letters, tones, words and descriptions of every item.
#include <cmath>

#include "tools/assets/src/Art.h"
#include "tools/assets/src/Draw.h"
#include "tools/assets/src/ToneMarks.h"
#include "tools/assets/src/Widgets.h"

namespace vsassets {

namespace {

using namespace palette;

// Indexed directly by item.type, which runs from 1 to 3, so slot 0 only fills the gap. items()
// appends the item's number to the stem: type 2 with number 5 becomes "game404_sm5".
const char* kStems[] = {"", "game404_ym", "game404_sm", "game404_zt"};

// Shared by the cards, the page buttons and the badges, so one type keeps one hue throughout the
// module. There is no range check: type must be 0 to 3, and 0 gives the same teal as 1.
Colour typeColour(int type)
{
    const Colour colours[] = {teal, teal, coral, purple};
    return colours[type];
}

// Pinyin pictures are JPEG: no transparency, so the card fills the frame.
void letters(Canvas& canvas, const PinyinItem& item)
{
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    const Colour c = typeColour(item.type);
    // The width serves for both sides, so this needs a square canvas, such as the 210 × 210 that
    // items() asks for.
    cairo_rectangle(cr, 0, 0, s, s);
    fillVertical(cr, 0, s, c.shade(0.7), c.shade(0.4));
    // A radius of 0.44 makes the disc 184.8 px across on a 210 px card, leaving 12.6 px of the
    // gradient visible at each edge. The letters get at most 0.74 of the side, 155.4 px, and so
    // stay inside the disc.
    cairo_arc(cr, s / 2, s / 2, s * 0.44, 0, 2 * M_PI);
    setColour(cr, white);
    cairo_fill(cr);
    TextStyle style{.colour = c.shade(-0.3), .outline = s * 0.01, .outlineColour = white};
    style.size = fitSize(cr, item.letters, s * 0.74, s * 0.5, style);
    text(cr, item.letters, s / 2, s * 0.47, style);
}

// The number counts from 1 and picks the colour, so it must be 1 to 4. items() passes the position
// in item.tones plus one, which means an item may list at most four tones.
void tone(Canvas& canvas, const std::string& marked, int number)
{
    const Colour colours[] = {coral, orange, green, blue};
    button(canvas, marked, colours[number - 1], false, 0.9);
}

// Draws both lower cards of an item. With bigTop the upper line is a bold, ink-coloured word;
// without it the line is a plain, slightly smaller description in a darker shade of the card's
// colour.
void wordCard(Canvas& canvas, const std::string& top, const std::string& bottom, Colour c, bool bigTop)
{
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    panel(canvas, cream, c, 50);
    TextStyle upper{.colour = bigTop ? ink : c.shade(-0.3), .bold = bigTop};
    // fitSize() receives the style itself, so colour and weight are set before the size is worked
    // out. On the 600 × 250 card a line may be 510 px wide, and the height value is 85 for a word
    // or 75 for a description.
    upper.size = fitSize(cr, top, w * 0.85, h * (bigTop ? 0.34 : 0.3), upper);
    text(cr, top, w / 2, h * 0.36, upper);
    TextStyle lower{.colour = c.shade(-0.25)};
    lower.size = fitSize(cr, bottom, w * 0.85, h * 0.22, lower);
    text(cr, bottom, w / 2, h * 0.7, lower);
}

// The drawing lambdas capture what they need by value and hold no reference to this function's
// locals. The structs they copy contain only pointers to string literals, which last as long as
// the program.
void pages(JobList& jobs)
{
    // Every background in pages() and practice() has its own seed, 51 to 56 in order.
    jobs.png("game404_gatebg.png", 800, 480, [](Canvas& c) { background(c, {.seed = 51}); });
    jobs.png("game404_gatebg_banner.png", kBannerWidth, kBannerHeight, [](Canvas& c) { banner(c, "拼音乐园"); });
    const struct {
        const char* name;
        const char* sample;
    } groups[] = {{"韵母", "a o e"}, {"声母", "b p m"}, {"整体认读", "zhi chi"}};
    // The loop counts from 0 but file names and types count from 1, so i = 0 draws
    // "game404_gate1.png" in the colour of type 1.
    for (int i = 0; i < 3; ++i)
        jobs.png("game404_gate" + std::to_string(i + 1) + ".png", 560, 600, [g = groups[i], i](Canvas& c) {
            const Colour col = typeColour(i + 1);
            panel(c, cream, col, 70);
            roundedRect(c.cr(), 60, 60, 440, 300, 60);
            // The gradient runs over the same rows as the rounded field, 60 to 360. The sample is
            // centred at x = 280, half of the 560 px canvas, and its 380 px limit leaves 30 px
            // free on each side of the 440 px field.
            fillVertical(c.cr(), 60, 360, col.shade(0.5), col.shade(0.1));
            TextStyle big{.colour = white, .outline = 6, .outlineColour = col.shade(-0.4)};
            big.size = fitSize(c.cr(), g.sample, 380, 150, big);
            text(c.cr(), g.sample, 280, 205, big);
            text(c.cr(), g.name, 280, 470, {.size = 96, .colour = col.shade(-0.3)});
        });
    jobs.png("game404_gametable_bg.png", 800, 480,
             [](Canvas& c) { background(c, {.skyTop = Colour::rgb(0xb9ecff), .skyBottom = cream, .seed = 52}); });
    jobs.png("game404_gametable_fontbg.png", 300, 300, [](Canvas& c) { panel(c, white, orange, 60); });
    jobs.png("game404_gamebg.png", 800, 480,
             [](Canvas& c) { background(c, {.skyTop = Colour::rgb(0x7fd6c9), .skyBottom = cream, .seed = 53}); });
    jobs.png("game404_gamebg_zt.png", 800, 480, [](Canvas& c) {
        background(c, {.skyTop = Colour::rgb(0x3d3a8c), .skyBottom = Colour::rgb(0x9b7bff), .night = true, .seed = 54});
    });
    const struct {
        const char* name;
        Symbol symbol;
    } controls[] = {{"gamestudy_btn_prev.png", Symbol::Left},
                    {"gamestudy_btn_next.png", Symbol::Right},
                    {"gamestudy_btn_play.png", Symbol::Play},
                    {"gamestudy_btn_pause.png", Symbol::Pause}};
    // Play and pause stand out from the arrows beside them by their colour.
    for (const auto& ctl : controls)
        jobs.png(ctl.name, 76, 76, [ctl](Canvas& c) {
            const bool transport = ctl.symbol == Symbol::Play || ctl.symbol == Symbol::Pause;
            roundIcon(c, ctl.symbol, transport ? green : orange);
        });
    // Behind the card's white type label ("韵母 3", "整体认读音节 16", 30 px
    // high), at the label's own scale: each as long as its type's longest.
    const int typeBadgeWidths[] = {150, 150, 276};
    // Types count from 1 while the width table starts at 0, hence the subtraction. A new type
    // would need an entry there as well as in typeColour() and kStems.
    for (int type = 1; type <= 3; ++type)
        jobs.png("game404_typebg" + std::to_string(type) + ".png", typeBadgeWidths[type - 1], 56,
                 [type](Canvas& c) { badge(c, typeColour(type).shade(-0.25)); });
    jobs.png("game404_game_btn_write.png", 300, 110, [](Canvas& c) { button(c, "写一写", green); });
    jobs.png("game404_game_btn_record.png", 300, 110, [](Canvas& c) { button(c, "我的作品", blue); });
}

void practice(JobList& jobs)
{
    jobs.png("game404writebg.png", 800, 480,
             [](Canvas& c) { background(c, {.skyTop = Colour::rgb(0xc6f0c2), .skyBottom = cream, .seed = 55}); });
    jobs.png("game404writebg_banner.png", kBannerWidth, kBannerHeight, [](Canvas& c) { banner(c, "写一写"); });
    jobs.png("game404write_demobg.png", 380, 380, [](Canvas& c) { panel(c, cream, teal, 50); });
    jobs.png("game404write_btn_clear.png", 300, 120, [](Canvas& c) { button(c, "擦掉", purple); });
    jobs.png("game404write_btn_save.png", 300, 120, [](Canvas& c) { button(c, "保存", green); });
    jobs.png("game404write_userbg.png", 440, 440, [](Canvas& c) {
        panel(c, white, teal, 40);
        // The four lines of a pinyin copybook.
        cairo_set_line_width(c.cr(), 3);
        // The lines fall at y = 130, 190, 250 and 310. The third, at 250, is the red one. Each is
        // stroked inside the loop because its colour may differ from the one before.
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(c.cr(), 30, 130 + i * 60);
            cairo_line_to(c.cr(), 410, 130 + i * 60);
            setColour(c.cr(), i == 2 ? red : grid);
            cairo_stroke(c.cr());
        }
    });
    jobs.png("game404recordbg.png", 800, 480,
             [](Canvas& c) { background(c, {.skyTop = Colour::rgb(0xffd0e4), .skyBottom = cream, .seed = 56}); });
    jobs.png("game404recordbg_banner.png", kBannerWidth, kBannerHeight, [](Canvas& c) { banner(c, "我的作品"); });
    // Shown at 0.4 × 0.5: whole in its list, and its pill spans the 70 % of
    // the width its title may take (centred at 43 %), left of the delete button.
    jobs.pressable("game404record_listbg", 400, 740,
                   [](Canvas& c, bool light) { listTile(c, teal, light, 26, 296, 100); });
    jobs.pressable("game404record_list_btn_del", 80, 80,
                   [](Canvas& c, bool light) { roundIcon(c, Symbol::Trash, coral, {}, light); });
}

// Yields one JPEG for each item, one PNG for each tone and, if the item has a word, two more
// cards. All names share the stem, so type and number together must be unique or files would
// collide.
void items(JobList& jobs, const Content& content)
{
    for (const PinyinItem& item : content.pinyin) {
        const std::string stem = kStems[item.type] + std::to_string(item.number);
        // The item is copied into the job, so drawing doesn't depend on the content object still
        // being alive.
        jobs.jpeg(stem + ".jpg", 210, 210, [item](Canvas& c) { letters(c, item); });
        // Suffixes count from 1: the first tone of "game404_ym3" goes to "game404_ym3_1.png". An
        // item without tones adds none.
        for (std::size_t k = 0; k < item.tones.size(); ++k)
            jobs.png(stem + "_" + std::to_string(k + 1) + ".png", 200, 140,
                     [t = item.tones[k], k](Canvas& c) { tone(c, t, static_cast<int>(k) + 1); });
        // An item without a word gets neither the word card nor the description card, even if it
        // has a description.
        if (item.word.empty()) continue;
        jobs.png(stem + "_ci.png", 600, 250,
                 [item](Canvas& c) { wordCard(c, item.word, markTones(item.wordVoice), typeColour(item.type), true); });
        jobs.png(stem + "_desc.png", 600, 250, [item](Canvas& c) {
            wordCard(c, item.description, item.letters, typeColour(item.type).shade(-0.1), false);
        });
    }
}

}  // namespace

// Only items() reads the content; the pages and practice pictures are fixed and come out the same
// whatever the content holds.
void addPinyinArt(JobList& jobs, const Content& content)
{
    pages(jobs);
    practice(jobs);
    items(jobs, content);
}

}  // namespace vsassets
