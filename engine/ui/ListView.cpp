#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

namespace lark::ui {
namespace {

// Positions the container of a virtual list holds at a time, and how far
// the view may come to either end of them before the window moves.
constexpr int kWindowItems = 4096;
constexpr int kWindowSlack = kWindowItems / 4;
// Cards kept beyond each side of the view, so a drag shows no gap.
constexpr int kCardsBeyondView = 1;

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
    isVirtual() ? layoutVirtual() : layoutItems();
}

void ListView::setItemsMargin(float margin)
{
    margin_ = margin;
    isVirtual() ? layoutVirtual() : layoutItems();
}

void ListView::setContentSize(Size size)
{
    ScrollView::setContentSize(size);
    isVirtual() ? layoutVirtual() : layoutItems();
}

int ListView::getItemCount() const
{
    return isVirtual() ? count_ : static_cast<int>(items_.size());
}

void ListView::setVirtualItems(int count, std::function<Node*()> createItem, std::function<void(Node*, int)> bindItem)
{
    for (Node* item : items_) {
        getInnerContainer()->removeChild(item);
        item->release();
    }
    items_.clear();
    for (const Card& card : cards_) getInnerContainer()->removeChild(card.node);
    cards_.clear();
    createItem_ = std::move(createItem);
    bindItem_ = std::move(bindItem);
    count_ = std::max(0, count);
    selected_ = pressed_ = -1;
    // The first card gives the size of every item and waits for a position.
    Node* first = createItem_();
    slot_ = first->getBoundingBox().size;
    first->setVisible(false);
    getInnerContainer()->addChild(first);
    cards_.push_back({first, -1});
    windowStart_ = 0;
    layoutVirtual();
}

void ListView::setVirtualCount(int count)
{
    if (!isVirtual()) return;
    count_ = std::max(0, count);
    for (Card& card : cards_) {
        if (card.index < count_) continue;
        card.index = -1;
        card.node->setVisible(false);
    }
    layoutVirtual();
    followView();
}

float ListView::pitch() const
{
    return (getDirection() == Direction::HORIZONTAL ? slot_.width : slot_.height) + margin_;
}

// The lower-left corner of item `index` in the container.
Vec2 ListView::slotOrigin(int index) const
{
    const Size inner = getInnerContainerSize();
    const float along = static_cast<float>(index - windowStart_) * pitch();
    if (getDirection() == Direction::HORIZONTAL) return {along, (inner.height - slot_.height) / 2};
    return {(inner.width - slot_.width) / 2, inner.height - along - slot_.height};
}

void ListView::placeCard(const Card& card) const
{
    const Rect box = card.node->getBoundingBox();
    card.node->setPosition(slotOrigin(card.index) + (card.node->getPosition() - box.origin));
}

// The container as long as the window of positions, the cards placed in it.
void ListView::layoutVirtual()
{
    if (!isVirtual()) return;
    windowSize_ = std::min(count_, kWindowItems);
    windowStart_ = std::clamp(windowStart_, 0, count_ - windowSize_);
    const Size view = getViewSize();
    const float length = windowSize_ > 0 ? static_cast<float>(windowSize_) * pitch() - margin_ : 0;
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    const float topEdge = getContentOffset().y + getInnerContainerSize().height;
    const Size inner =
        horizontal ? Size(std::max(length, view.width), view.height) : Size(view.width, std::max(length, view.height));
    getInnerContainer()->setContentSize(inner);
    for (const Card& card : cards_)
        if (card.index >= 0) placeCard(card);
    // A vertical list keeps its top edge where it was (the first item at the top).
    if (!horizontal) shiftContent({0, topEdge - inner.height - getContentOffset().y});
    setInnerContainerSize(inner);
}

// A virtual list's bars show the whole list, not the window its container holds.
ScrollView::ScrollExtent ListView::scrollExtent() const
{
    ScrollExtent extent = ScrollView::scrollExtent();
    if (!isVirtual() || count_ == 0) return extent;
    const float whole = static_cast<float>(count_) * pitch() - margin_;
    const float before = static_cast<float>(windowStart_) * pitch();
    if (getDirection() == Direction::HORIZONTAL) {
        extent.content.width = std::max(whole, getViewSize().width);
        extent.travelled.x += before;
    } else {
        extent.content.height = std::max(whole, getViewSize().height);
        extent.travelled.y += before;
    }
    return extent;
}

void ListView::onContainerMoved()
{
    if (isVirtual()) followView();
}

// Moves the window when the view nears one of its ends, then gives the
// positions in view a card each and frees the others.
void ListView::followView()
{
    if (count_ == 0 || pitch() <= 0 || holdWindow_) return;
    moveWindow();
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    const Vec2 offset = getContentOffset();
    const Size view = getViewSize();
    const Size inner = getInnerContainerSize();
    // The view's span along the list, measured from the window's first item.
    const float from = horizontal ? -offset.x : inner.height - (view.height - offset.y);
    const float to = from + (horizontal ? view.width : view.height);
    const int first = std::max(0, windowStart_ + static_cast<int>(std::floor(from / pitch())) - kCardsBeyondView);
    const int last = std::min(count_ - 1, windowStart_ + static_cast<int>(std::floor(to / pitch())) + kCardsBeyondView);
    for (Card& card : cards_) {
        if (card.index >= 0 && (card.index < first || card.index > last)) {
            card.index = -1;
            card.node->setVisible(false);
        }
    }
    for (int index = first; index <= last; ++index) showIndex(index);
}

void ListView::moveWindow()
{
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    const Vec2 offset = getContentOffset();
    const float from = horizontal ? -offset.x : getInnerContainerSize().height - (getViewSize().height - offset.y);
    const int inView = windowStart_ + static_cast<int>(std::floor(from / pitch()));
    const int wanted = std::clamp(inView - windowSize_ / 2, 0, count_ - windowSize_);
    if (std::abs(wanted - windowStart_) <= kWindowSlack) return;
    const float moved = static_cast<float>(wanted - windowStart_) * pitch();
    windowStart_ = wanted;
    shiftContent(horizontal ? Vec2{moved, 0} : Vec2{0, -moved});
    for (const Card& card : cards_)
        if (card.index >= 0) placeCard(card);
}

void ListView::showIndex(int index)
{
    for (const Card& card : cards_)
        if (card.index == index) return;
    auto free = std::find_if(cards_.begin(), cards_.end(), [](const Card& card) { return card.index < 0; });
    if (free == cards_.end()) {
        Node* node = createItem_();
        getInnerContainer()->addChild(node);
        cards_.push_back({node, -1});
        free = cards_.end() - 1;
    }
    free->index = index;
    bindItem_(free->node, index);
    placeCard(*free);
    free->node->setVisible(true);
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
    if (isVirtual()) {
        for (const Card& card : cards_)
            if (card.index == index && index >= 0) return card.node;
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

void ListView::jumpToItem(int index, Vec2 positionRatioInView, Vec2 itemAnchor)
{
    Rect box;
    if (isVirtual()) {
        if (index < 0 || index >= count_) return;
        // The window is put around the item first and held there until the
        // view has moved to it.
        windowStart_ = index - windowSize_ / 2;
        holdWindow_ = true;
        layoutVirtual();
        const Vec2 slot = slotOrigin(index);
        box = Rect(slot.x, slot.y, slot_.width, slot_.height);
    } else {
        Node* item = getItem(index);
        if (!item) return;
        box = item->getBoundingBox();
    }
    const Vec2 point{box.minX() + box.size.width * itemAnchor.x, box.minY() + box.size.height * itemAnchor.y};
    const Size view = getViewSize();
    const Vec2 target{view.width * positionRatioInView.x, view.height * positionRatioInView.y};
    setContentOffset(target - point, false);
    if (holdWindow_) {
        holdWindow_ = false;
        followView();
    }
}

// A touch that stops the list moving selects nothing.
void ListView::onTrackingBegan(Touch* touch, Widget* sender)
{
    pressed_ = trackingStoppedMotion() ? -1 : itemIndexFor(touch, sender);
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
    if (isVirtual()) return cardIndexFor(touch, sender);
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

int ListView::cardIndexFor(Touch* touch, Widget* sender) const
{
    for (const Card& card : cards_) {
        if (card.index < 0) continue;
        bool holds = false;
        for (const Node* n = sender; n && !holds; n = n->getParent()) holds = n == card.node;
        const Size size = card.node->getContentSize();
        if (holds ||
            (Rect(0, 0, size.width, size.height).containsPoint(card.node->convertToNodeSpace(touch->getLocation()))))
            return card.index;
    }
    return -1;
}

void ListView::sendEvent(EventType type)
{
    if (listCallback_) listCallback_(this, type);
}

}  // namespace lark::ui
