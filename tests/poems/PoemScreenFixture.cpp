/*
 * Sets up the files a poem screen needs and reads back what the running app shows. The constructor
 * writes the images, a test then writes its databases and recordings, and start() loads the texts
 * before the scene is made. After that the helpers look into the live node tree and the event log,
 * so their results hold for that moment, and the node pointers last no longer than the scene. The
 * assets folder and the app are shared by all of these steps.
 */
#include "tests/poems/PoemScreenFixture.h"

#include "engine/core/ConfigDictionary.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/ui/ListView.h"

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct ImageSpec {
    const char* name;  // after the module prefix, or whole when it starts without "_"
    int width, height;
};

constexpr ImageSpec kImages[] = {
    {"btn_fallback4.png", 80, 80},         {"_gatebg.png", 800, 480},
    {"_gate_searchbg.png", 600, 100},      {"_search_editbox.png", 290, 60},
    {"_search_btn_search.png", 200, 120},  {"_search_btn_search_light.png", 200, 120},
    {"_gate_listbg.png", 480, 1100},       {"_gate_listbg_light.png", 480, 1100},
    {"_gate_numbg.png", 160, 100},         {"_gamebg.png", 800, 480},
    {"_game_topbg.png", 500, 400},         {"_game_rightbg.png", 300, 450},
    {"_game_thebtn_yiwen.png", 150, 70},   {"_game_thebtn_yiwen_light.png", 150, 70},
    {"_game_thebtn_zhushi.png", 150, 70},  {"_game_thebtn_zhushi_light.png", 150, 70},
    {"_game_thebtn_shangxi.png", 150, 70}, {"_game_thebtn_shangxi_light.png", 150, 70},
    {"_game_thebtn_zuozhe.png", 150, 70},  {"_game_thebtn_zuozhe_light.png", 150, 70},
    {"_game_btn_prev.png", 60, 60},        {"_game_btn_play.png", 60, 60},
    {"_game_btn_pause.png", 60, 60},       {"_game_btn_next.png", 60, 60},
    {"_detail_btn_set.png", 600, 600},     {"_game_cd.png", 600, 600},
    {"_sliderTrack.png", 220, 20},         {"_sliderThumb.png", 30, 30},
    {"_sliderProgress.png", 220, 20},      {"_playset_bg.png", 800, 480},
    {"_playset_title.png", 400, 100},      {"_playset_btn_cancel.png", 200, 80},
    {"_playset_btn_ok.png", 200, 80},      {"_playset_radio_off.png", 50, 50},
    {"_playset_radio_on.png", 50, 50},     {"dialog_btn.png", 200, 68},
    {"dialog_btn_keep.png", 200, 68},
};

// Builds one module's part of the plist: with "game637" the first entry becomes the key
// "game637_author" with the string "作者". The values go in unescaped, so a text holding "<" or "&"
// would break the XML.
std::string texts(const std::string& prefix)
{
    const std::pair<const char*, const char*> entries[] = {
        {"_author", "作者"},
        {"_shiming", "诗名"},
        {"_shiju", "诗句"},
        {"_buxian", "不限"},
        {"_gong", "共"},
        {"_shou", "首"},
        {"_playset_once", "单次播放"},
        {"_playset_circle_one", "单曲循环"},
        {"_playset_circle_all", "列表循环"},
        {"_meiyou", "没有找到"},
        {"_zanwu_yiwen", "暂无译文"},
        {"_zanwu_zhushi", "暂无注释"},
        {"_zanwu_shangxi", "暂无赏析"},
        {"_zanwu_zuozhe", "暂无作者介绍"},
    };
    std::string xml;
    for (const auto& [key, value] : entries) xml += "<key>" + prefix + key + "</key><string>" + value + "</string>";
    return xml;
}

// Allows less than half a unit on each axis, because converted positions are floats and seldom
// compare equal.
bool near(lark::Vec2 a, lark::Vec2 b)
{
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
}

}  // namespace

// The app takes its path from assets, which must therefore stay declared before it in the class.
PoemScreenTest::PoemScreenTest() : app(assets.path())
{
    writeImages(kPoemSongModule);
    writeImages(kRecitedPoemModule);
}

void PoemScreenTest::writeImages(const PoemModuleDescriptor& module)
{
    for (const ImageSpec& spec : kImages) {
        // A name without the leading "_" is shared by the modules; it is written once for each,
        // the second time over an identical image.
        const std::string name = spec.name[0] == '_' ? module.named(spec.name) : spec.name;
        lark::Image image{spec.width, spec.height, {}};
        // Four bytes a pixel, all 200, give an even, partly transparent grey; an 80 by 80 image
        // takes 25,600 bytes. The cast comes first so that the product is computed as size_t.
        image.rgba.assign(static_cast<std::size_t>(spec.width) * spec.height * 4, 200);
        // A failed assertion returns from this function alone: the remaining images are skipped,
        // but the constructor carries on.
        ASSERT_TRUE(image.savePng(assets.path() + name)) << name;
    }
}

void PoemScreenTest::writeDb(const PoemModuleDescriptor& module, const std::vector<FixtureAuthor>& authors,
                             const std::vector<FixturePoem>& poems)
{
    // The name is appended directly, so dataDir() has to end in a separator.
    writePoemDb(app.dataDir() + std::string(module.dbFile), authors, poems);
    const fs::path folder = fs::path(assets.path()) / std::string(module.audioFolder);
    fs::create_directories(folder);
    for (const FixturePoem& poem : poems) {
        const std::string& name = poem.fileName;
        // These poems keep their database row but get no link, which lets a test show a poem whose
        // recording cannot be found.
        if (name.empty() || name.starts_with("missing")) continue;
        const fs::path link = folder / (name + ".mp3");
        // create_symlink fails on a name that exists, so an old link goes first. That allows a
        // second call, or two poems with one recording; removing a link that is not there does no
        // harm.
        fs::remove(link);
        // The start of the name picks the length: "long_a" plays long.mp3, while "rec01" matches
        // neither prefix and plays short.mp3.
        const char* fixture = name.starts_with("long")     ? "long.mp3"
                              : name.starts_with("paused") ? "paused.mp3"
                                                           : "short.mp3";
        fs::create_symlink(fs::path(POEM_FIXTURE_AUDIO_DIR) / fixture, link);
    }
}

void PoemScreenTest::writeNumberedDb(const PoemModuleDescriptor& module, int count)
{
    std::vector<FixturePoem> poems;
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        // The zero keeps file name order equal to number order, which the songs' list is sorted
        // by: "rec09" comes before "rec10", where "rec9" would follow it. This holds up to 99
        // poems, as "rec100" sorts before "rec11".
        poems.push_back({i, "poem " + n, 1, "rec" + std::string(i < 10 ? "0" : "") + n, "line " + n, "", "", ""});
    }
    writeDb(module, {{1, "poet", ""}}, poems);
}

// The modules' texts, which the fixture's assets hold no "strings.plist" for.
void PoemScreenTest::loadTexts()
{
    // Both modules' texts are loaded whichever one is tested, followed by the two list messages,
    // whose keys have no module prefix.
    app.engine().config().loadString(
        "<plist><dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict><key>data</key><dict>" +
        texts("game637") + texts("game638") +
        "<key>list_partial</key><string>仅显示部分结果</string>"
        "<key>list_too_slow</key><string>搜索太慢，请换个词</string></dict></dict></plist>");
}

lark::SettingsStore& PoemScreenTest::settings()
{
    return app.engine().settings();
}

std::string PoemScreenTest::screenName()
{
    return app.host().currentScreenName();
}

std::vector<std::string> PoemScreenTest::screensCreated()
{
    return app.eventValues("screen", "name");
}

std::vector<std::string> PoemScreenTest::effects()
{
    return app.eventValues("effect", "file");
}

// Without a list on the screen the result is empty, the same as for a list without cards, so a
// test that expects no titles should also check which screen it is on.
std::vector<std::string> PoemScreenTest::cardTitles()
{
    std::vector<std::string> titles;
    auto* list = app.find<lark::ui::ListView>();
    if (!list) return titles;
    // The list makes cards for the positions in view only: each position is
    // brought into view in turn, and the view put back afterwards.
    const lark::Vec2 offset = list->getContentOffset();
    for (int i = 0; i < list->getItemCount(); ++i) {
        list->jumpToItem(i, {0.5f, 0.5f}, {0.5f, 0.5f});
        for (lark::Node* child : list->getItem(i)->getChildren())
            if (auto* label = dynamic_cast<lark::Label*>(child); label && label->getSystemFontSize() == 50)
                titles.push_back(label->getString());
    }
    list->setContentOffset(offset);
    return titles;
}

// Compares the point at which the label was placed, not the area it covers. The first match wins
// when several share a point, and null means that none is there.
lark::Label* PoemScreenTest::labelAt(float x, float y)
{
    const lark::Vec2 point = app.host().percentPoint(x, y);
    for (auto* label : app.findAll<lark::Label>())
        if (near(label->getParent()->convertToWorldSpace(label->getPosition()), point)) return label;
    return nullptr;
}

lark::Label* PoemScreenTest::countLabel()
{
    // The cast gives null both when no node has the name and when the node found is not a label.
    return dynamic_cast<lark::Label*>(app.findByName("list.count"));
}

lark::Sprite* PoemScreenTest::spriteAt(float x, float y)
{
    const lark::Vec2 point = app.host().percentPoint(x, y);
    for (auto* sprite : app.findAll<lark::Sprite>())
        if (near(sprite->getParent()->convertToWorldSpace(sprite->getPosition()), point)) return sprite;
    return nullptr;
}

std::string PoemScreenTest::imageOf(const lark::Sprite* sprite)
{
    // Accepts null, so the result of spriteAt() can be passed straight in. A sprite that is
    // missing or has no texture gives an empty name.
    if (!sprite || !sprite->getTexture()) return "";
    // Drops the folders from the texture's key: "a/b/dialog_btn.png" gives "dialog_btn.png", so
    // tests need not know the temporary path.
    return fs::path(sprite->getTexture()->key()).filename().string();
}
