/*
 * Draws small scene graphs into a recording renderer and checks the calls it received: their
 * order, colours and transforms. Box turns a node into one recognisable fill, and draw() gives
 * each drawing a fresh recorder, so calls from an earlier drawing never mix in. The statistics
 * test adds a folder and a files service to the same fixture, because the overlay contains text.
 */
#include "engine/core/Files.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/core/RecordingRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace lark::testing {
namespace {

// A node that fills its content box, so the recorded fill shows where the
// scene graph placed it.
class Box : public Node {
public:
    // The id is recorded as the red channel of the fill, so it has to fit in 0 to 255. The box
    // comes back autoreleased; tests attach it to a parent before any frame runs.
    static Box* create(Size size, std::uint8_t id)
    {
        auto* box = new Box;
        box->setContentSize(size);
        box->id_ = id;
        return autoreleased(box);
    }
    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override
    {
        renderer.fillRect(getContentSize(), toWorld, Color4B{id_, 0, 0, static_cast<std::uint8_t>(opacity * 255)});
    }

private:
    std::uint8_t id_ = 0;
};

class DrawTest : public EngineFixture {
protected:
    using EngineFixture::EngineFixture;
    std::vector<RecordingRenderer::Call> draw()
    {
        RecordingRenderer renderer;
        engine_.director().draw(renderer);
        return renderer.onOutput();
    }
};

TEST_F(DrawTest, AChildOfARotatedScaledParentIsDrawnWhereItsBoundingBoxSays)
{
    Box* parent = Box::create({100, 40}, 1);
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(400, 240);
    parent->setScale(2, 1.5f);
    parent->setRotation(30);
    Box* child = Box::create({50, 20}, 2);
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(80, 10);
    child->setRotation(-75);
    parent->addChild(child);
    scene_->addChild(parent);
    const auto calls = draw();
    ASSERT_EQ(calls.size(), 2u);
    // The parent is drawn before its child, so the child is the second call.
    const AffineTransform& drawn = calls[1].transform;
    // The child's centre: (30, -10) from the parent's anchor, scaled to
    // (60, -15), turned 30 degrees clockwise, moved to (400, 240).
    const Vec2 centre = drawn.apply(Vec2{25, 10});
    // With y pointing up, the clockwise turn gives x = 60 cos 30 - 15 sin 30 = 44.4615 and y = -60
    // sin 30 - 15 cos 30 = -42.9904, to which (400, 240) is added.
    EXPECT_NEAR(centre.x, 444.4615f, 1e-3);
    EXPECT_NEAR(centre.y, 197.0096f, 1e-3);
    // Seen from the parent, the drawn quad spans exactly the bounding box.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // Going back through the parent cancels its scale and rotation and leaves the child's own.
    // Turned by 75 degrees, the 50 by 20 box spans 32.26 by 53.47 around (80, 10), so x runs from
    // about 63.87 to 96.13 and y from -16.74 to 36.74.
    for (Vec2 corner : {Vec2{0, 0}, Vec2{50, 0}, Vec2{0, 20}, Vec2{50, 20}}) {
        const Vec2 p = parent->convertToNodeSpace(drawn.apply(corner));
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    const Rect box = child->getBoundingBox();
    EXPECT_NEAR(minX, box.minX(), 1e-3);
    EXPECT_NEAR(minY, box.minY(), 1e-3);
    EXPECT_NEAR(maxX, box.maxX(), 1e-3);
    EXPECT_NEAR(maxY, box.maxY(), 1e-3);
}

TEST_F(DrawTest, ZOrderHiddenSubtreesAndCascadedOpacity)
{
    Box* parent = Box::create({10, 10}, 1);
    parent->setOpacity(128);
    Box* below = Box::create({10, 10}, 2);
    Box* above = Box::create({10, 10}, 3);
    Box* hidden = Box::create({10, 10}, 4);
    // This box is visible itself; it must vanish only because its parent is hidden.
    hidden->addChild(Box::create({10, 10}, 5));
    hidden->setVisible(false);
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    parent->addChild(hidden, 0);
    scene_->addChild(parent);
    const auto calls = draw();
    std::vector<int> order;
    for (const auto& c : calls) order.push_back(c.color.r);
    // A negative z-order puts a child behind its own parent, hence 2 before 1. Boxes 4 and 5 leave
    // no call at all.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
    // The children set no opacity of their own, so their 128 comes down from the parent.
    for (const auto& c : calls) EXPECT_EQ(c.color.a, 128);
}

// Labels need the texture cache, which needs a files service.
class StatsDrawTest : public DrawTest {
protected:
    StatsDrawTest() : DrawTest(servicesWithFiles()) {}
    ~StatsDrawTest() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    static EngineServices servicesWithFiles()
    {
        char pattern[] = "/tmp/lark-stats-XXXXXX";
        dir_ = mkdtemp(pattern);
        EngineServices services;
        services.files = std::make_unique<Files>(dir_ + "/", dir_ + "/data/");
        return services;
    }
    // Static because servicesWithFiles() runs as an argument to the base constructor, before any
    // ordinary member of this class exists. Each new fixture overwrites it.
    static inline std::string dir_;
};

TEST_F(StatsDrawTest, TheStatisticsOverlayIsDrawnOnlyWhenSwitchedOn)
{
    scene_->addChild(Box::create({10, 10}, 1));
    frames(1);
    EXPECT_EQ(draw().size(), 1u);
    engine_.director().setDisplayStats(true);
    const auto calls = draw();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].op, "fill");
    EXPECT_EQ(calls[2].op, "texture") << "the text, over its backing";
    EXPECT_LT(calls[2].transform.apply(Vec2{0, 0}).y, 20) << "bottom left";
}

}  // namespace
}  // namespace lark::testing
