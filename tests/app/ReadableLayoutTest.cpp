// The scripted tour at six window shapes, looked at where it takes its
// screenshots, from the layout: every text a person reads is drawn at least
// 12·s px high (s = min(W/800, H/480)), pinyin over characters at least 10·s
// and 45 % of its character, and so are the words drawn into pictures (the
// asset generator lists each picture's smallest font size); no button or
// panel crosses the window's edge; no button or text sticks out of the panel
// it stands on.
#include "engine/core/Label.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenInfo.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextLayout.h"
#include "engine/core/Texture.h"
#include "engine/host/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "poems/PoemRubyText.h"
#include "tests/app/AppTestSupport.h"
#include "tools/reliability/LoopbackAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lark::Node;
using lark::Rect;
using lark::Size;

// Rounding in the transforms, far below a pixel.
constexpr float kHair = 0.01f;

// The tour as ./run plays it: the app's part first, then every other
// folder's parts in folder order.
std::string tourScript()
{
    std::vector<fs::path> parts;
    for (const auto& folder : fs::directory_iterator(VERSOLARK_SOURCE_DIR)) {
        const fs::path tour = folder.path() / "tour";
        if (folder.path().filename() == "app" || !fs::is_directory(tour)) continue;
        for (const auto& file : fs::directory_iterator(tour))
            if (file.path().extension() == ".script") parts.push_back(file.path());
    }
    std::sort(parts.begin(), parts.end());
    parts.insert(parts.begin(), fs::path(VERSOLARK_SOURCE_DIR) / "app/tour/tour.script");
    std::string script;
    for (const fs::path& part : parts) {
        std::ifstream in(part);
        script.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        script += '\n';
    }
    return script;
}

// Picture name → the smallest font size of its words, in its pixels.
std::map<std::string, float> pictureTextSizes()
{
    std::map<std::string, float> sizes;
    for (const auto& file : fs::directory_iterator(app_test::sampleAssetsDir() + ".text-sizes")) {
        std::ifstream in(file.path());
        std::string name;
        float size = 0;
        while (std::getline(in, name, '\t') && in >> size) {
            sizes[name] = size;
            in.ignore(1);
        }
    }
    return sizes;
}

float designScale(Size window)
{
    return std::min(window.width / 800, window.height / 480);
}

float windowScaleOf(const Node& node)
{
    const lark::AffineTransform t = node.nodeToWorldTransform();
    return std::min(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
}

float emOf(const lark::Label& label)
{
    return label.getSystemFontSize() * windowScaleOf(label);
}

// The picture a node shows: a sprite's image or a button's normal look.
std::string pictureOf(const Node& node)
{
    if (const auto* button = dynamic_cast<const lark::ui::Button*>(&node))
        return button->isScale9Enabled() ? std::string() : button->getNormalImage();
    const auto* sprite = dynamic_cast<const lark::Sprite*>(&node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->key() : std::string();
}

Rect windowBox(const Node& node)
{
    const Size size = node.getContentSize();
    return node.nodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

bool shown(const Node* node)
{
    float opacity = 1;
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        opacity *= static_cast<float>(node->getOpacity()) / 255;
    }
    return opacity > 0;
}

template <typename T>
bool below(const Node* node)
{
    for (const Node* up = node->getParent(); up; up = up->getParent())
        if (dynamic_cast<const T*>(up)) return true;
    return false;
}

bool hasWords(const std::string& text)
{
    return text.find_first_not_of(" \t\n") != std::string::npos;
}

bool isHan(char32_t c)
{
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// A syllable of ruby: a label of a poem's ruby text in letters, no Han.
bool isRuby(const lark::Label& label)
{
    if (!below<PoemRubyText>(&label)) return false;
    bool letters = false;
    for (char32_t c : lark::decodeUtf8(label.getString())) {
        if (isHan(c)) return false;
        letters |= (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F);
    }
    return letters;
}

bool inside(const Rect& inner, const Rect& outer, float margin)
{
    return inner.minX() >= outer.minX() + margin - kHair && inner.maxX() <= outer.maxX() - margin + kHair &&
           inner.minY() >= outer.minY() + margin - kHair && inner.maxY() <= outer.maxY() - margin + kHair;
}

bool overlaps(const Rect& a, const Rect& b)
{
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

std::string describe(const Rect& r)
{
    std::ostringstream out;
    out << "[" << r.minX() << ", " << r.minY() << " .. " << r.maxX() << ", " << r.maxY() << "]";
    return out.str();
}

// A button a finger takes: the widget, or a picture drawn as one.
bool isButton(const Node& node)
{
    if (dynamic_cast<const lark::ui::Button*>(&node)) return true;
    const auto* sprite = dynamic_cast<const lark::Sprite*>(&node);
    return sprite && sprite->getTexture() && sprite->getTexture()->key().find("btn") != std::string::npos;
}

bool isPanel(const Node& node)
{
    return node.getName().ends_with("panel");
}

bool isBanner(const Node& node)
{
    return node.getName().ends_with("banner");
}

class ReadableLayoutTest : public testing::TestWithParam<Size> {
protected:
    void SetUp() override
    {
        std::string error;
        auto parsed = lark::ScriptRunner::parse(tourScript(), error);
        ASSERT_TRUE(parsed) << error;
        commands = std::move(*parsed);
        textSizes = pictureTextSizes();
        ASSERT_FALSE(textSizes.empty());
    }

    void playTourLooking()
    {
        reliability::LoopbackAssets assets(app_test::sampleAssetsDir());
        lark::testing::AppHarness harness(assets.dir(), GetParam());
        // As ./run plays it: no browser, so the tour shows a page that cannot open.
        harness.setOpener("false");
        AppDelegate app;
        ASSERT_TRUE(harness.launch(app));
        lark::ScriptRunner runner(harness.host(), harness.dataDir());
        for (const lark::ScriptCommand& command : commands) {
            if (command.kind == lark::ScriptCommand::Kind::Shot) {
                look(harness, command.text);
                continue;
            }
            std::string message;
            ASSERT_EQ(runner.execute(command, message), lark::ScriptRunner::kOk)
                << "line " << command.line << ": " << message;
        }
    }

    void look(lark::testing::AppHarness& harness, const std::string& shot)
    {
        SCOPED_TRACE(shot + " (" + harness.host().currentScreenName() + ")");
        nodes.clear();
        collect(harness.engine().director().getRunningScene());
        const Size window = GetParam();
        const Rect screen(0, 0, window.width, window.height);
        lookAtTexts(window, screen);
        lookAtPictureWords(window, screen);
        lookAtEdges(window, screen);
        lookAtPanels(window);
    }

    void collect(Node* node)
    {
        if (!node || !node->isVisible()) return;
        nodes.push_back(node);
        for (Node* child : node->getChildren()) collect(child);
    }

    void lookAtTexts(Size window, const Rect& screen)
    {
        const float s = designScale(window);
        for (Node* node : nodes) {
            auto* label = dynamic_cast<lark::Label*>(node);
            if (!label || !shown(label) || !hasWords(label->getString())) continue;
            if (!overlaps(windowBox(*label), screen)) continue;
            const float em = emOf(*label);
            float floor = 12 * s;
            if (isRuby(*label)) floor = std::max(10 * s, 0.45f * characterEm(*label));
            EXPECT_GE(em + kHair, floor) << "\"" << label->getString() << "\" is drawn " << em << " px high";
        }
    }

    void lookAtPictureWords(Size window, const Rect& screen)
    {
        for (Node* node : nodes) {
            const auto found = textSizes.find(pictureOf(*node));
            if (found == textSizes.end() || !shown(node) || !overlaps(windowBox(*node), screen)) continue;
            const float em = found->second * windowScaleOf(*node);
            EXPECT_GE(em + kHair, 12 * designScale(window))
                << "the words of " << found->first << " are drawn " << em << " px high";
        }
    }

    // The largest character of the ruby text the syllable stands in.
    float characterEm(const lark::Label& syllable)
    {
        const Node* text = syllable.getParent();
        while (text && !dynamic_cast<const PoemRubyText*>(text)) text = text->getParent();
        float largest = 0;
        for (Node* node : nodes) {
            auto* label = dynamic_cast<lark::Label*>(node);
            if (!label || isRuby(*label)) continue;
            for (const Node* up = label->getParent(); up; up = up->getParent())
                if (up == text) largest = std::max(largest, emOf(*label));
        }
        return largest;
    }

    // Buttons stay whole in the window, panels and banners 2 % of its height
    // clear of the edge. What scrolls in a view may pass the view's edge.
    void lookAtEdges(Size window, const Rect& screen)
    {
        for (Node* node : nodes) {
            if (!shown(node) || below<lark::ui::ScrollView>(node)) continue;
            if (isPanel(*node) || isBanner(*node)) {
                EXPECT_TRUE(inside(windowBox(*node), screen, 0.02f * window.height))
                    << node->getName() << " at " << describe(windowBox(*node)) << " is not clear of the edge";
            } else if (isButton(*node)) {
                EXPECT_TRUE(inside(windowBox(*node), screen, 0))
                    << "button " << describe(windowBox(*node)) << " crosses the window's edge";
            }
        }
    }

    // A button or text that stands on a panel (drawn over it, beside it in
    // the tree or below its parent) and reaches onto it lies inside it with a
    // margin.
    void lookAtPanels(Size window)
    {
        // A button clears the panel's painted border; a text's box holds its
        // line's leading already.
        const float buttonMargin = 8 * designScale(window), textMargin = designScale(window);
        for (Node* panel : nodes) {
            if (!isPanel(*panel) || !shown(panel) || !panel->getParent()) continue;
            const Rect box = windowBox(*panel);
            for (Node* node : nodes) {
                const bool text =
                    dynamic_cast<lark::Label*>(node) && hasWords(static_cast<lark::Label*>(node)->getString());
                // What scrolls in a view is cut at the view's edge.
                if (node == panel || !(text || isButton(*node)) || !shown(node) || below<lark::ui::ScrollView>(node))
                    continue;
                if (!standsOn(*node, *panel) || !overlaps(windowBox(*node), box)) continue;
                EXPECT_TRUE(inside(windowBox(*node), box, text ? textMargin : buttonMargin))
                    << (text ? "text \"" + static_cast<lark::Label*>(node)->getString() + "\"" : std::string("button"))
                    << " at " << describe(windowBox(*node)) << " leaves panel " << panel->getName() << " at "
                    << describe(box);
            }
        }
    }

    // Below the panel's parent through a child drawn no lower than the panel.
    static bool standsOn(const Node& node, const Node& panel)
    {
        const Node* step = &node;
        while (step->getParent() && step->getParent() != panel.getParent()) step = step->getParent();
        if (!step->getParent()) return false;
        if (step == &panel) return true;
        return step->getLocalZOrder() >= panel.getLocalZOrder();
    }

    std::vector<lark::ScriptCommand> commands;
    std::map<std::string, float> textSizes;
    std::vector<Node*> nodes;
};

TEST_P(ReadableLayoutTest, EveryShotOfTheTourHasReadableTextAndButtonsInsideTheirPanelsAndTheWindow)
{
    playTourLooking();
}

std::string sizeName(const testing::TestParamInfo<Size>& info)
{
    return std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
}

INSTANTIATE_TEST_SUITE_P(TourSizes, ReadableLayoutTest,
                         testing::Values(Size{800, 480}, Size{1280, 720}, Size{1024, 768}, Size{1920, 1200},
                                         Size{2048, 1536}, Size{2400, 1080}),
                         sizeName);

}  // namespace
