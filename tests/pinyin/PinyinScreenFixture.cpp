#include "tests/pinyin/PinyinScreenFixture.h"

#include "engine/core/ConfigDictionary.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/ScreenInfo.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"
#include "engine/testing/TempDir.h"

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr float kWidth = 1280, kHeight = 720;

struct Size {
    int width, height;
};

// The assets are the same for every test: written once for the program.
class FixtureAssets {
public:
    // The item counts 24, 23 and 16 are the ones at which the cards wrap and the table ends, so
    // they must change together with those tests.
    FixtureAssets()
    {
        const Size screen{800, 480}, icon{72, 72}, control{76, 76};
        for (const char* name :
             {"game404_gatebg.png", "game404_gametable_bg.png", "game404_gamebg.png", "game404_gamebg_zt.png"})
            image(name, screen);
        for (const char* name : {"btn_fallback.png", "btn_prev.png", "btn_next.png"}) image(name, icon);
        for (const char* name :
             {"gamestudy_btn_prev.png", "gamestudy_btn_next.png", "gamestudy_btn_play.png", "gamestudy_btn_pause.png"})
            image(name, control);
        for (int i = 1; i <= 3; ++i) image("game404_gate" + std::to_string(i) + ".png", {560, 600});
        image("game404_gametable_fontbg.png", {300, 300});
        image("game404_game_btn_write.png", {300, 110});
        image("game404_game_btn_record.png", {300, 110});
        items("game404_ym", 24, true, true);
        items("game404_sm", 23, false, true);
        items("game404_zt", 16, false, false);
    }
    const std::string& dir() const { return dir_.path(); }

private:
    void image(const std::string& name, Size size)
    {
        // Names of equal size share one file: all the item pictures lead to 210x210.png. A name
        // ending in .jpg therefore also leads to PNG data.
        const std::string key = std::to_string(size.width) + "x" + std::to_string(size.height);
        const fs::path plain = fs::path(plainDir_.path()) / (key + ".png");
        if (!fs::exists(plain)) {
            lark::Image pixels{size.width, size.height, {}};
            // Four bytes a pixel, all 200, alpha included. The cast comes first so that the
            // product is computed as size_t, not int.
            pixels.rgba.assign(static_cast<std::size_t>(size.width) * size.height * 4, 200);
            pixels.savePng(plain.string());
        }
        // imageOf depends on the link's own name staying in the texture key; a key with the link
        // resolved would read 210x210.png for every item.
        fs::create_symlink(plain, dir_.file(name));
    }
    // Takes the name the app asks for and the stem of a fixture MP3. The audio folder is a macro
    // that must be defined when this is compiled.
    void recording(const std::string& name, const char* fixture)
    {
        fs::create_symlink(fs::path(PINYIN_FIXTURE_AUDIO_DIR) / (std::string(fixture) + ".mp3"), dir_.file(name));
    }
    // The "_1" recording exists for every item. Tones add four pictures and the recordings "_2" to
    // "_4"; words add the "_ci" and "_desc" pairs. Item 5 of game404_sm thus has the recordings
    // "_1", "_ci" and "_desc" only.
    void items(const std::string& prefix, int count, bool tones, bool words)
    {
        for (int n = 1; n <= count; ++n) {
            const std::string stem = prefix + std::to_string(n);
            image(stem + ".jpg", {210, 210});
            recording(stem + "_1.mp3", "one_half");
            if (tones) {
                for (int k = 1; k <= 4; ++k) image(stem + "_" + std::to_string(k) + ".png", {200, 140});
                recording(stem + "_2.mp3", "half");
                recording(stem + "_3.mp3", "two_half");
                recording(stem + "_4.mp3", "half");
            }
            if (words) {
                image(stem + "_ci.png", {600, 250});
                image(stem + "_desc.png", {600, 250});
                recording(stem + "_ci.mp3", "one_half");
                recording(stem + "_desc.mp3", "two_half");
            }
        }
    }

    // Members are destroyed in reverse order, so the folder of links goes before the folder
    // holding the PNGs they point to.
    lark::testing::TempDir plainDir_, dir_;
};

// Half a pixel on either axis absorbs float rounding in the percent and world conversions, yet
// keeps neighbouring cells apart.
bool near(lark::Vec2 a, lark::Vec2 b)
{
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
}

}  // namespace

// assetsDir runs before app exists, which works because it touches nothing but its own static
// object.
PinyinScreenTest::PinyinScreenTest() : app(assetsDir(), {kWidth, kHeight}) {}

const std::string& PinyinScreenTest::assetsDir()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for all tests. They share the folder and must not change its files.
    static const FixtureAssets assets;
    return assets.dir();
}

// The fixture's assets hold no "strings.plist": the type names alone.
void PinyinScreenTest::loadTypeNames(lark::Engine& engine)
{
    engine.config().loadString(
        "<plist><dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict><key>data</key><dict>"
        "<key>game404_type_1</key><string>韵母</string><key>game404_type_2</key><string>声母</string>"
        "<key>game404_type_3</key><string>整体认读音节</string></dict></dict></plist>");
}

std::string PinyinScreenTest::screenName()
{
    return app.host().currentScreenName();
}

std::vector<std::string> PinyinScreenTest::screensCreated()
{
    return app.eventValues("screen", "name");
}

std::vector<std::string> PinyinScreenTest::effects()
{
    return app.eventValues("effect", "file");
}

std::vector<PinyinScreenTest::Played> PinyinScreenTest::musicPlayed()
{
    std::vector<Played> played;
    for (const auto& entry : app.eventsOf("music")) played.push_back({entry.get("file"), entry.t});
    return played;
}

std::vector<std::string> PinyinScreenTest::musicFiles()
{
    std::vector<std::string> files;
    for (const Played& played : musicPlayed()) files.push_back(played.file);
    return files;
}

double PinyinScreenTest::createdAt(const std::string& name, int n)
{
    // The count drops only on a matching name, because && skips n-- otherwise. With n = 1 the
    // first match lowers it to 0 and the second one is returned.
    for (const auto& entry : app.eventsOf("screen"))
        if (entry.get("name") == name && n-- == 0) return entry.t;
    return -1;
}

lark::Transition* PinyinScreenTest::transition()
{
    // Null when an ordinary scene is running, that is before a transition starts or after it has
    // ended.
    return dynamic_cast<lark::Transition*>(app.scene());
}

void PinyinScreenTest::expectTransition(lark::Transition::Kind kind, const std::string& screen)
{
    lark::Transition* running = transition();
    // A failed assertion leaves only this helper, not the calling test, which goes on with its
    // next line.
    ASSERT_NE(running, nullptr) << screen;
    EXPECT_EQ(running->kind(), kind) << screen;
    EXPECT_FLOAT_EQ(running->duration(), 1.0f) << screen;
    // The incoming scene is asked for its class because the destination is still on its way in.
    EXPECT_EQ(lark::screenClassOf(running->incoming()), screen);
}

lark::Sprite* PinyinScreenTest::spriteAt(float x, float y)
{
    const lark::Vec2 point = app.host().percentPoint(x, y);
    // A node's position is relative to its parent, so the parent converts it. The first match in
    // findAll order wins; a second sprite at the same point is not seen, and callers expecting one
    // there should search by name.
    for (auto* sprite : app.findAll<lark::Sprite>())
        if (near(sprite->getParent()->convertToWorldSpace(sprite->getPosition()), point)) return sprite;
    return nullptr;
}

std::vector<lark::Sprite*> PinyinScreenTest::spritesNamedFrom(const std::string& prefix)
{
    std::vector<lark::Sprite*> found;
    for (lark::Sprite* sprite : app.findAll<lark::Sprite>())
        if (sprite->getName().starts_with(prefix)) found.push_back(sprite);
    return found;
}

std::string PinyinScreenTest::imageOf(const lark::Sprite* sprite)
{
    // The empty string stands for no sprite or no texture, which lets a test compare for an absent
    // picture without a null check.
    if (!sprite || !sprite->getTexture()) return "";
    return fs::path(sprite->getTexture()->key()).filename().string();
}

lark::Label* PinyinScreenTest::labelAt(float x, float y)
{
    const lark::Vec2 point = app.host().percentPoint(x, y);
    for (auto* label : app.findAll<lark::Label>())
        if (near(label->getParent()->convertToWorldSpace(label->getPosition()), point)) return label;
    return nullptr;
}

// One window pixel per design pixel on both axes: at 1280 x 720 the height
// binds, 720 / 480.
constexpr float kDesignScale = kHeight / 480;

float PinyinScreenTest::scaleFactorX(const lark::Node* node)
{
    return node->getScaleX() / kDesignScale;
}

float PinyinScreenTest::scaleFactorY(const lark::Node* node)
{
    return node->getScaleY() / kDesignScale;
}
