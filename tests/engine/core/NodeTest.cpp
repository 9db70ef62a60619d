/*
 * Checks the scene tree: how long nodes live, how children are ordered and found, how transforms
 * combine, what a point hits, and when nodes count as running. A created node is held by the
 * autorelease pool until the frame ends, and lives on only if a parent has taken it by then. Most
 * tests therefore build their nodes and check them within one frame. Bounding boxes and hits are
 * tested from tables of cases whose expected numbers can be worked out by hand.
 */
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "tests/engine/core/EngineFixture.h"

namespace lark::testing {
namespace {

class NodeTest : public EngineFixture {};

// Counts its destruction into a flag owned by the test.
class Probe : public Node {
public:
    static Probe* create(bool* destroyed)
    {
        auto* probe = new Probe;
        // Must be set before the probe can be destroyed, since the destructor writes through the
        // pointer without a check. The flag has to outlive the probe.
        probe->destroyed_ = destroyed;
        return autoreleased(probe);
    }
    ~Probe() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

// Compares with a tolerance, since rotated boxes come out of sines and cosines and are not exact.
void expectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-3);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

TEST_F(NodeTest, AnUnadoptedNodeIsFreedAtTheEndOfItsFrameAnAdoptedOneSurvives)
{
    bool orphanGone = false, adoptedGone = false;
    // The result is dropped on purpose: only the pool holds this node.
    Probe::create(&orphanGone);
    scene_->addChild(Probe::create(&adoptedGone));
    EXPECT_FALSE(orphanGone) << "lives until the end of the frame";
    frames(1);
    EXPECT_TRUE(orphanGone);
    EXPECT_FALSE(adoptedGone);
    // The pool has let go of the adopted node too, so the scene holds its last reference and
    // removing it below destroys it at once, without another frame.
    EXPECT_EQ(engine_.pool().size(), 0u);
    scene_->removeAllChildren();
    EXPECT_TRUE(adoptedGone);
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenByOrderOfAdding)
{
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    scene_->addChild(a, 2);
    scene_->addChild(b, -1);
    scene_->addChild(c, 2);
    scene_->addChild(d, 0);
    // Sorted by z: b at -1, d at 0, then a and c, both at 2, in the order they were added.
    EXPECT_EQ(scene_->getChildren(), (std::vector<Node*>{b, d, a, c}));
    // Changing z moves the child within its parent at once: b goes from first to last.
    b->setLocalZOrder(5);
    EXPECT_EQ(scene_->getChildren(), (std::vector<Node*>{d, a, c, b}));
}

TEST_F(NodeTest, LookupsByTagAndName)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setName("deep");
    // The last argument is the tag, the one before it the z order.
    parent->addChild(child, 0, 42);
    scene_->addChild(parent);
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(parent->getChildByName("deep"), child);
    EXPECT_EQ(scene_->findByName("deep"), child);
    // getChildByName looks only at direct children, while findByName goes down the tree; "deep" is
    // a grandchild of the scene.
    EXPECT_EQ(scene_->getChildByName("deep"), nullptr);
}

TEST_F(NodeTest, SceneAndLayerFillTheWindow)
{
    EXPECT_EQ(scene_->getContentSize(), (Size{800, 480}));
    EXPECT_EQ(Layer::create()->getContentSize(), (Size{800, 480}));
}

// The position is where the anchor point ends up in the parent, and the anchor is a fraction of
// the size. The expected box is its lowest x and y, then width and height.
struct BoxCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Rect expected;
};

class BoundingBoxTest : public NodeTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBoxTest, InTheParentsCoordinates)
{
    const BoxCase& c = GetParam();
    Node* node = Node::create();
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    expectRect(node->getBoundingBox(), c.expected);
}

// ScaledAroundAnchor: 100x50 becomes 200x25 around (100, 100), so it starts at (0, 87.5).
// Rotated90 swaps the sides, giving 50x100 from (75, 50). Rotated45 is as wide as the square's
// diagonal, 141.42, half of it on either side of 0. Mirrored reaches from 50 back to 30, and its
// width stays positive.
INSTANTIATE_TEST_SUITE_P(
    Transforms, BoundingBoxTest,
    ::testing::Values(
        BoxCase{"Plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {10, 20, 100, 50}},
        BoxCase{"Centred", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {50, 75, 100, 50}},
        BoxCase{"ScaledAroundAnchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 0.5f, 0, {0, 87.5f, 200, 25}},
        BoxCase{"Rotated90", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90, {75, 50, 50, 100}},
        BoxCase{"Rotated45", {0, 0}, {0.5f, 0.5f}, {100, 100}, 1, 1, 45, {-70.7107f, -70.7107f, 141.4214f, 141.4214f}},
        BoxCase{"Mirrored", {50, 0}, {0, 0}, {20, 10}, -1, 1, 0, {30, 0, 20, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTest, RotationIsClockwiseAndConversionsRoundTrip)
{
    Node* parent = Node::create();
    parent->setPosition(200, 100);
    parent->setScale(2);
    parent->setRotation(90);
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    scene_->addChild(parent);
    // A clockwise quarter turn maps +x onto -y.
    const Vec2 world = child->convertToWorldSpace({0, 0});
    // The child's (10, 0) is doubled to (20, 0), turned to (0, -20) and moved by (200, 100), which
    // gives (200, 80).
    EXPECT_NEAR(world.x, 200, 1e-3);
    EXPECT_NEAR(world.y, 80, 1e-3);
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
    // The two matrices must undo each other, so their product has 1 for its scale and 0 for its
    // shift.
    const AffineTransform identity = child->nodeToWorldTransform() * child->worldToNodeTransform();
    EXPECT_NEAR(identity.a, 1, 1e-5);
    EXPECT_NEAR(identity.tx, 0, 1e-3);
}

// The field hit is the answer while the layer is visible; the test derives the answer for a hidden
// layer from it.
struct HitCase {
    const char* name;
    Vec2 point;
    bool skipHidden;
    bool hit;
};

class HitTestTest : public NodeTest, public ::testing::WithParamInterface<HitCase> {
protected:
    // A 100x40 button centred at (400, 240), scaled 1.5, inside a layer
    // that is moved by (100, 0) and may be hidden.
    void SetUp() override
    {
        layer_ = Layer::create();
        // The shift of 100 makes the button's own 300 into 400 in the window, so code that forgets
        // the parent's transform misses.
        layer_->setPosition(100, 0);
        button_ = Node::create();
        button_->setContentSize({100, 40});
        button_->setAnchorPoint({0.5f, 0.5f});
        button_->setPosition(300, 240);
        button_->setScale(1.5f);
        layer_->addChild(button_);
        scene_->addChild(layer_);
    }
    Layer* layer_ = nullptr;
    Node* button_ = nullptr;
};

TEST_P(HitTestTest, UsesTheScaledBoxInWindowCoordinates)
{
    const HitCase& c = GetParam();
    EXPECT_EQ(hitTest(button_, c.point, c.skipHidden), c.hit);
    // Hides the parent, not the button. With skipHidden a hidden ancestor is enough to miss;
    // without it the result stays the same.
    layer_->setVisible(false);
    EXPECT_EQ(hitTest(button_, c.point, c.skipHidden), c.hit && !c.skipHidden) << "with a hidden parent";
}

// Scaled by 1.5 the box is 150x60, from (325, 210) to (475, 270). The point (470, 265) would miss
// the unscaled box, which ends at (450, 260). The edge itself counts as a hit, one unit further
// doesn't.
INSTANTIATE_TEST_SUITE_P(Points, HitTestTest,
                         ::testing::Values(HitCase{"Centre", {400, 240}, false, true},
                                           HitCase{"InsideOnlyWhenScaled", {470, 265}, false, true},
                                           HitCase{"OnTheEdge", {475, 270}, false, true},
                                           HitCase{"JustOutside", {476, 240}, false, false},
                                           HitCase{"WithoutTheLayerOffset", {300, 240}, false, false},
                                           HitCase{"CentreSkippingHidden", {400, 240}, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTest, OnEnterAndOnExitPropagateThroughTheSubtree)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene_->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    Node* late = Node::create();
    // Added below a node that is already running, so it enters at once instead of waiting for a
    // parent to enter.
    child->addChild(late);
    EXPECT_TRUE(late->isRunning());
    // Keeps the subtree alive for the checks that follow its removal.
    parent->retain();
    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(late->isRunning());
    parent->release();
}

}  // namespace
}  // namespace lark::testing
