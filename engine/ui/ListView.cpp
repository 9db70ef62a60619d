#include "engine/ui/ListView.h"

#include <algorithm>

namespace lark::ui {
namespace {

// The list's inner container. It visits only the items that reach into the
// list's view, so a long list draws (and rasterizes the labels of) only
// what shows.
class ItemContainer : public Layout {
public:
    static ItemContainer* create() { return autoreleased(new ItemContainer); }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override
    {
        if (!isVisible()) return;
        const Node* list = getParent();
        if (!list) return Layout::visit(renderer, parentToWorld, parentOpacity);
        const Size viewSize = list->getContentSize();
        const Rect view = nodeToParentTransform().inverted().apply(Rect(0, 0, viewSize.width, viewSize.height));
        const AffineTransform toWorld = parentToWorld * nodeToParentTransform();
        const float opacity = parentOpacity * static_cast<float>(getOpacity()) / 255.0f;
        const auto& children = getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            visitIfShown(children[i], view, renderer, toWorld, opacity);
        draw(renderer, toWorld, opacity);
        for (; i < children.size(); ++i) visitIfShown(children[i], view, renderer, toWorld, opacity);
    }

private:
    static void visitIfShown(Node* item, const Rect& view, Renderer& renderer, const AffineTransform& toWorld,
                             float opacity)
    {
        if (item->getBoundingBox().intersects(view)) item->visit(renderer, toWorld, opacity);
    }
};

}  // namespace

ListView* ListView::create()
{
    auto* list = new ListView;
    list->setContainer(ItemContainer::create());
    return autoreleased(list);
}

ListView::ListView()
{
    ScrollView::setDirection(Direction::VERTICAL);
}

ListView::~ListView()
{
    for (Node* item : items_) item->release();
}

void ListView::setDirection(Direction direction)
{
    ScrollView::setDirection(direction == Direction::HORIZONTAL ? direction : Direction::VERTICAL);
    layoutItems();
}

void ListView::setItemsMargin(float margin)
{
    margin_ = margin;
    layoutItems();
}

void ListView::setContentSize(Size size)
{
    ScrollView::setContentSize(size);
    layoutItems();
}

void ListView::pushBackCustomItem(Node* item)
{
    if (!item) return;
    item->retain();
    items_.push_back(item);
    getInnerContainer()->addChild(item);
    // A row grows at its end, so only the new item needs a place; a column
    // keeps its first item at the top and moves them all.
    if (getDirection() == Direction::HORIZONTAL)
        appendToRow(item);
    else
        layoutItems();
}

void ListView::appendToRow(Node* item)
{
    const Size view = getViewSize();
    const Rect box = item->getBoundingBox();
    const float start = items_.size() > 1 ? rowLength_ + margin_ : 0;
    item->setPosition(Vec2(start, (view.height - box.size.height) / 2) + (item->getPosition() - box.origin));
    rowLength_ = start + box.size.width;
    setInnerContainerSize(Size(std::max(rowLength_, view.width), view.height));
}

Node* ListView::getItem(int index) const
{
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

void ListView::jumpToItem(int index, Vec2 positionRatioInView, Vec2 itemAnchor)
{
    Node* item = getItem(index);
    if (!item) return;
    const Rect box = item->getBoundingBox();
    const Vec2 point{box.minX() + box.size.width * itemAnchor.x, box.minY() + box.size.height * itemAnchor.y};
    const Size view = getViewSize();
    const Vec2 target{view.width * positionRatioInView.x, view.height * positionRatioInView.y};
    setContentOffset(target - point, false);
}

void ListView::onTrackingBegan(Touch* touch, Widget* sender)
{
    pressed_ = itemIndexFor(touch, sender);
    if (pressed_ < 0) return;
    selected_ = pressed_;
    sendEvent(EventType::ON_SELECTED_ITEM_START);
}

void ListView::onTrackingEnded(bool tap)
{
    const bool selected = tap && pressed_ >= 0;
    pressed_ = -1;
    if (selected) sendEvent(EventType::ON_SELECTED_ITEM_END);
}

// Items are placed by their bounding boxes, so any anchor and scale work.
void ListView::layoutItems()
{
    const Size view = getViewSize();
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    float length = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Rect box = items_[i]->getBoundingBox();
        length += (horizontal ? box.size.width : box.size.height) + (i > 0 ? margin_ : 0);
    }
    rowLength_ = length;
    const Size inner =
        horizontal ? Size(std::max(length, view.width), view.height) : Size(view.width, std::max(length, view.height));
    // A vertical list keeps its top edge where it was (the first item at the top).
    const float topEdge = getContentOffset().y + getInnerContainerSize().height;
    float cursor = horizontal ? 0 : inner.height;
    for (Node* item : items_) {
        const Rect box = item->getBoundingBox();
        const Vec2 shift = item->getPosition() - box.origin;
        if (horizontal) {
            item->setPosition(Vec2(cursor, (inner.height - box.size.height) / 2) + shift);
            cursor += box.size.width + margin_;
        } else {
            cursor -= box.size.height;
            item->setPosition(Vec2((inner.width - box.size.width) / 2, cursor) + shift);
            cursor -= margin_;
        }
    }
    setInnerContainerSize(inner);
    if (!horizontal) setContentOffset({getContentOffset().x, topEdge - inner.height});
}

int ListView::itemIndexFor(Touch* touch, Widget* sender) const
{
    for (const Node* n = sender; n; n = n->getParent()) {
        if (n->getParent() != getInnerContainer()) continue;
        const auto found = std::find(items_.begin(), items_.end(), n);
        if (found != items_.end() && n->isVisible()) return static_cast<int>(found - items_.begin());
        return -1;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Node* item = items_[i];
        const Size size = item->getContentSize();
        if (item->isVisible() &&
            Rect(0, 0, size.width, size.height).containsPoint(item->convertToNodeSpace(touch->getLocation()))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ListView::sendEvent(EventType type)
{
    if (listCallback_) listCallback_(this, type);
}

}  // namespace lark::ui
