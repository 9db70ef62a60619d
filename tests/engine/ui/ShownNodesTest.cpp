// Which node a name finds: the one a person sees, and of several the one
// on top.
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ShownNodes.h"
#include "tests/engine/ui/UiTest.h"

#include <functional>

namespace lark::ui::test {
namespace {

// The table in the first test holds lambdas that reach the fixture through a ShownNodesTest
// reference. From the class that TEST_F derives, C++ refuses protected access through a reference
// to its base, so the using lines make scene public; without them t.scene() would not compile.
class ShownNodesTest : public UiTest {
public:
    using UiTest::add;
    using UiTest::scene;

    // A 40 × 40 node named `name` centred at `centre` under `parent`.
    Node* box(Node* parent, const std::string& name, Vec2 centre, int z = 0)
    {
        Node* node = Node::create();
        node->setName(name);
        node->setContentSize({40, 40});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(centre);
        parent->addChild(node, z);
        return node;
    }
    Node* find(const std::string& name) { return findShown(*scene(), name, kWindow); }
};

TEST_F(ShownNodesTest, ANodeCountsAsShownOnlyWhereAPersonSeesIt)
{
    const struct {
        const char* what;
        std::function<void(ShownNodesTest&, Node* target)> arrange;
        bool shown;
    } cases[] = {
        {"plain", [](ShownNodesTest&, Node*) {}, true},
        {"hidden", [](ShownNodesTest&, Node* n) { n->setVisible(false); }, false},
        {"under a hidden parent", [](ShownNodesTest&, Node* n) { n->getParent()->setVisible(false); }, false},
        {"centre left of the window", [](ShownNodesTest&, Node* n) { n->setPosition(-5, 100); }, false},
        {"centre above the window", [](ShownNodesTest&, Node* n) { n->setPosition(100, 500); }, false},
        {"half out, centre in", [](ShownNodesTest&, Node* n) { n->setPosition(790, 100); }, true},
        {"under a modal layer",
         [](ShownNodesTest& t, Node*) {
             // The dialog covers only x 580 to 620 and y 380 to 420, far from the target at (100,
             // 100). The target is lost because the modal node comes later in drawing order, at z
             // 5, not because anything covers it.
             t.box(t.scene(), "dialog", {600, 400}, 5)->setModal(true);
         },
         false},
        {"under a hidden modal layer",
         [](ShownNodesTest& t, Node*) {
             Node* dialog = t.box(t.scene(), "dialog", {600, 400}, 5);
             dialog->setModal(true);
             dialog->setVisible(false);
         },
         true},
        {"inside the modal layer",
         [](ShownNodesTest& t, Node* n) {
             Node* dialog = t.box(t.scene(), "dialog", {600, 400}, 5);
             dialog->setModal(true);
             // Removal drops the parent's reference, so this extra one keeps the node alive until
             // the dialog has taken it.
             n->retain();
             n->removeFromParent();
             dialog->addChild(n);
             n->release();
         },
         true},
        {"above a modal layer drawn first",
         [](ShownNodesTest& t, Node*) {
             t.box(t.scene(), "dialog", {600, 400}, -5)->setModal(true);
         },
         true},
    };
    for (const auto& c : cases) {
        // A modal dialog left over from the last case would hide the next target too.
        scene()->removeAllChildren();
        Node* parent = add(Node::create());
        Node* target = box(parent, "target", {100, 100});
        c.arrange(*this, target);
        EXPECT_EQ(find("target") == target, c.shown) << c.what;
        if (!c.shown) {
            EXPECT_EQ(find("target"), nullptr) << c.what;
        }
    }
}

TEST_F(ShownNodesTest, AClippingWidgetHidesWhatLiesOutsideIt)
{
    Layout* view = add(Layout::create());
    view->setContentSize({200, 200});
    view->setPosition({100, 100});
    Node* inside = box(view, "inside", {100, 100});
    Node* outside = box(view, "outside", {300, 100});
    // Finding the outside node with clipping off proves that it lies within the window, so the
    // later null comes from clipping alone. In the view's 200 wide space x 100 is inside and x 300
    // is not.
    view->setClippingEnabled(false);
    EXPECT_EQ(find("outside"), outside);
    view->setClippingEnabled(true);
    EXPECT_EQ(find("inside"), inside);
    EXPECT_EQ(find("outside"), nullptr);
}

TEST_F(ShownNodesTest, OfSeveralShownNodesWithOneNameTheTopmostWins)
{
    // The cards stand 200 apart and never overlap, so the topmost is the one later in drawing
    // order. This z of 1 ranks the card only within its own parent.
    Node* low = box(add(Node::create()), "card", {100, 100}, 1);
    Node* high = box(scene(), "card", {300, 100}, 2);
    Node* hiddenTop = box(scene(), "card", {500, 100}, 3);
    hiddenTop->setVisible(false);
    EXPECT_EQ(find("card"), high);
    high->setVisible(false);
    EXPECT_EQ(find("card"), low);
    EXPECT_EQ(windowCentre(*low), (Vec2{100, 100}));
}

}  // namespace
}  // namespace lark::ui::test
