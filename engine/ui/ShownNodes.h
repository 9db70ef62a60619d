// Nodes found by name as a person sees them. A node counts as shown when it
// and every ancestor are visible, the centre of its box lies inside the
// window and inside every clipping widget around it, and no modal layer
// (Node::isModal) drawn after it, other than one it stands in, is shown.
// Of several shown nodes with one name the topmost (drawn last) wins.
#pragma once

#include "engine/core/Geometry.h"

#include <string>

namespace lark {
class Node;
}

namespace lark::ui {

// The centre of the node's bounding box in window coordinates.
Vec2 windowCentre(const Node& node);
// The topmost shown node named `name` in the tree of `root` in a window of
// `window`, or null.
Node* findShown(Node& root, const std::string& name, Size window);

}  // namespace lark::ui
