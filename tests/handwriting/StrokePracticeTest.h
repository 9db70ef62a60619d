// The character practice screen with stroke checking, driven through real
// input: strokes dragged or traced over the writing area in the unit square
// of the character's box, the canvas and the pen read back, the stars and
// saved rows looked up.
#pragma once

#include "characters/GameSence301Write.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/ui/RenderTarget.h"
#include "handwriting/CharacterStrokes.h"
#include "handwriting/StrokeMatcher.h"
#include "tests/characters/CharacterFixture.h"
#include "tests/handwriting/SyntheticStrokes.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

class StrokePracticeTest : public CharacterScreenTest {
public:
    using Line = std::vector<lark::Vec2>;
    static constexpr int kYi = 1, kShi = 10, kDa = 13;  // 一, 十 and 大
    static constexpr int kSave = 2, kClear = 1;

protected:
    void practise(int id)
    {
        start([id] { return GameSence301Write::createScene(id); });
    }

    Line centreLine(int id, int stroke)
    {
        const auto strokes = CharacterStrokes::load(std::string(VERSOLARK_ASSETS_DIR) + "/game301_" +
                                                    std::to_string(id) + "_strokes.txt");
        return strokes ? strokes->lines().at(static_cast<std::size_t>(stroke)) : Line{};
    }

    // The character's box in the window: the sample writing grid holds it
    // 6.5 % in from each side of the writing area.
    lark::Rect box()
    {
        const lark::Rect area = app.findByName("practice.area")->getBoundingBox();
        const float inset = (10 + 400 * 0.04f / 0.92f) / 420;
        return {area.minX() + area.size.width * inset, area.minY() + area.size.height * inset,
                area.size.width * (1 - 2 * inset), area.size.height * (1 - 2 * inset)};
    }
    lark::Vec2 inWindow(lark::Vec2 unit)
    {
        const lark::Rect b = box();
        return {b.minX() + unit.x * b.size.width, b.minY() + unit.y * b.size.height};
    }

    // A straight drag with the harness from the first point of the line to its last.
    void drag(const Line& unitLine)
    {
        const lark::Vec2 from = inWindow(unitLine.front()), to = inWindow(unitLine.back());
        app.drag(from.x / kWidth * 100, from.y / kHeight * 100, to.x / kWidth * 100, to.y / kHeight * 100, 0.3);
        app.frames(1);
    }
    // The finger down at the first point, one move a frame through the others, up at the last.
    void trace(const Line& unitLine)
    {
        lark::EventDispatcher& events = app.engine().events();
        events.touchBegan(0, inWindow(unitLine.front()));
        for (std::size_t i = 1; i < unitLine.size(); ++i) {
            events.touchMoved(0, inWindow(unitLine[i]));
            app.frames(1);
        }
        events.touchEnded(0, inWindow(unitLine.back()));
        app.frames(1);
    }
    void forwards(int id, int stroke) { drag(centreLine(id, stroke)); }
    void backwards(int id, int stroke) { drag(synthetic::reversed(centreLine(id, stroke))); }
    void elsewhere(int id, int stroke) { drag(synthetic::moved(centreLine(id, stroke), {0, -0.35f})); }

    // The colour of the pixel under a point of the character's box.
    lark::Color4B colourAt(const lark::Image& image, lark::Vec2 unit)
    {
        const lark::Vec2 p = inWindow(unit);
        const int x = static_cast<int>(p.x), y = image.height - 1 - static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {};
        const std::size_t at = static_cast<std::size_t>((y * image.width + x) * 4);
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
    }
    // Window points a pixel apart along the lines (in the character's box).
    std::vector<lark::Vec2> pixelsAlong(const std::vector<Line>& lines)
    {
        std::vector<lark::Vec2> points;
        for (const Line& line : lines) {
            Line window;
            for (lark::Vec2 p : line) window.push_back(inWindow(p));
            const int count = std::max(2, static_cast<int>(StrokeMatcher::length(window)));
            for (lark::Vec2 p : StrokeMatcher::resample(window, count)) points.push_back(p);
        }
        return points;
    }
    static bool paintedNear(const lark::Image& image, lark::Vec2 p, int reach)
    {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = static_cast<int>(p.x) + dx, y = image.height - 1 - static_cast<int>(p.y) + dy;
                if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                    image.rgba[static_cast<std::size_t>((y * image.width + x) * 4 + 3)] > 0)
                    return true;
            }
        return false;
    }
    // The share of the points (window) that have paint within 2 pixels.
    float covered(const lark::Image& image, const std::vector<lark::Vec2>& points)
    {
        int hit = 0;
        for (lark::Vec2 p : points) hit += paintedNear(image, p, 2);
        return static_cast<float>(hit) / static_cast<float>(points.size());
    }
    // The share of painted pixels farther than a brush dot from every point (window).
    float stray(const lark::Image& image, const std::vector<lark::Vec2>& points)
    {
        int painted = 0, away = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                if (image.rgba[static_cast<std::size_t>((y * image.width + x) * 4 + 3)] == 0) continue;
                ++painted;
                const lark::Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(image.height - 1 - y) + 0.5f};
                const bool near = std::any_of(points.begin(), points.end(),
                                              [p](lark::Vec2 q) { return std::hypot(p.x - q.x, p.y - q.y) <= 5; });
                away += !near;
            }
        return painted ? static_cast<float>(away) / static_cast<float>(painted) : 1;
    }
    std::vector<std::string> judged(const char* field) { return app.eventValues("stroke", field); }
    bool hasInk() { return !paintedColumns().empty(); }
    lark::ui::RenderTarget* pen()
    {
        const auto targets = app.findAll<lark::ui::RenderTarget>();
        return targets.size() > 1 ? targets.back() : nullptr;
    }
    bool penHasInk()
    {
        const lark::Image pixels = pen()->readPixels();
        for (std::size_t i = 3; i < pixels.rgba.size(); i += 4)
            if (pixels.rgba[i] > 0) return true;
        return false;
    }
    // The picture of character `id`'s stroke `k` (from 1).
    static std::string strokeImage(int id, int k)
    {
        return "game301_" + std::to_string(id) + "_stroke" + std::to_string(k) + ".png";
    }
    // The stroke `k` laid over the model, when it shows character `id`'s stroke k.
    lark::Sprite* modelStroke(int id, int k)
    {
        auto* sprite = dynamic_cast<lark::Sprite*>(app.findByName("practice.model.stroke." + std::to_string(k)));
        return sprite && sprite->getParent() == app.findByName("practice.model") &&
                       imageOf(sprite) == strokeImage(id, k)
                   ? sprite
                   : nullptr;
    }
    // The pictures of the stars the practice gives, in order (filled or empty).
    std::vector<std::string> starImages()
    {
        std::vector<std::string> images;
        for (lark::Sprite* sprite : app.findAll<lark::Sprite>())
            if (sprite->getName().starts_with("practice.star.")) images.push_back(imageOf(sprite));
        return images;
    }
    std::vector<std::pair<int, int>> savedStars()
    {
        std::vector<std::pair<int, int>> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* q = nullptr;
            if (sqlite3_prepare_v2(db, "select record_id, stars from t_stars_game301 order by record_id", -1, &q,
                                   nullptr) == SQLITE_OK)
                while (sqlite3_step(q) == SQLITE_ROW)
                    out.emplace_back(sqlite3_column_int(q, 0), sqlite3_column_int(q, 1));
            sqlite3_finalize(q);
        }
        sqlite3_close(db);
        return out;
    }
    // Switches the outline to trace on or off, unless it is so already (the choice is kept).
    void showOutline(bool shown)
    {
        if ((app.engine().settings().getIntegerForKey("game301_outline", 1) != 0) == shown) return;
        app.tapNode(app.findByName("practice.outline"));
        app.frames(1);
    }
    void saveAndWait()
    {
        EXPECT_TRUE(app.tapName("practice.save"));
        app.frames(1);
        app.advance(1.6);
        settle();
    }
};
