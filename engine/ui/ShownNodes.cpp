/*
 * Finds a node by name as it appears on screen. The tree is first flattened into a list in drawing
 * order, without invisible subtrees, and that list is then searched from its end, so the topmost
 * match is met first. Modal coverage, the window and clipping ancestors are checked on the way.
 */
#include "engine/ui/ShownNodes.h"

#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

#include <vector>

namespace lark::ui {
namespace {

bool boxContains(const Node& node, Vec2 windowPoint)
{
    const Size size = node.getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(node.convertToNodeSpace(windowPoint));
}

// The visible nodes in drawing order: children below z 0, the node, the rest.
void collectDrawn(Node& node, std::vector<Node*>& drawn)
{
    if (!node.isVisible()) return;
    const std::vector<Node*>& children = node.getChildren();
    std::size_t i = 0;
    // Stops at the first child with z 0 or more, so the children must already be sorted by z
    // order.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectDrawn(*children[i], drawn);
    drawn.push_back(&node);
    for (; i < children.size(); ++i) collectDrawn(*children[i], drawn);
}

bool isWithin(const Node* node, const Node* ancestor)
{
    // Starts at the node itself, so a modal layer counts as standing within itself.
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

bool insideWindowAndClipping(const Node& node, Size window)
{
    const Vec2 centre = windowCentre(node);
    if (!Rect(0, 0, window.width, window.height).containsPoint(centre)) return false;
    for (const Node* n = node.getParent(); n; n = n->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(n);
        if (widget && widget->isClippingEnabled() && !boxContains(*widget, centre)) return false;
    }
    return true;
}

}  // namespace

Vec2 windowCentre(const Node& node)
{
    // The bounding box is in the parent's coordinates, so the parent converts it; without a parent
    // it is used as it is.
    const Rect box = node.getBoundingBox();
    const Vec2 centre{box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
    return node.getParent() ? node.getParent()->convertToWorldSpace(centre) : centre;
}

Node* findShown(Node& root, const std::string& name, Size window)
{
    std::vector<Node*> drawn;
    collectDrawn(root, drawn);
    // From the top down: the first match that no modal layer above covers.
    const Node* modalAbove = nullptr;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        Node* node = *it;
        if (node->getName() == name && (!modalAbove || isWithin(node, modalAbove)) &&
            insideWindowAndClipping(*node, window))
            return node;
        // Recorded after the name check, so a modal layer does not cover itself. The topmost one
        // is kept, and lower layers are then judged against it.
        if (node->isModal() && !modalAbove) modalAbove = node;
    }
    return nullptr;
}

}  // namespace lark::ui
