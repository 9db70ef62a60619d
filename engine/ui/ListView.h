// A scroll view whose container holds items in one row (horizontal) or
// one column (vertical, first item at the top), `itemsMargin` apart and
// centred across the list. A touch that begins on an item selects it and
// reports ON_SELECTED_ITEM_START; lifting the finger without having dragged
// reports ON_SELECTED_ITEM_END. A drag scrolls and reports no END; a touch
// that stops the list's fling reports neither. Hidden
// items keep their place and cannot be selected.
//
// Virtual mode serves long lists: the list knows only a count of items of
// one size, and creates cards for the positions in view, handing each its
// position through a bind callback and reusing it when it scrolls out. The
// container holds a window of positions around the view, moved along as the
// list scrolls, so that its coordinates stay small however long the list.
#pragma once

#include "engine/ui/ScrollView.h"

#include <functional>
#include <vector>

namespace lark::ui {

class ListView : public ScrollView {
public:
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using ListViewCallback = std::function<void(Ref* sender, EventType type)>;

    static ListView* create();

    // HORIZONTAL or VERTICAL (others are taken as VERTICAL).
    void setDirection(Direction direction) override;
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setContentSize(Size size) override;

    void pushBackCustomItem(Node* item);
    // Switches to virtual mode with `count` items (the custom items are
    // dropped). `createItem` makes an empty card; its bounding box gives every
    // item's size. `bindItem` fills a card for an index.
    void setVirtualItems(int count, std::function<Node*()> createItem, std::function<void(Node*, int)> bindItem);
    // A virtual list grown (or shrunk) to `count` items, where the view
    // stands: the cards in view stay, new positions in view get cards.
    void setVirtualCount(int count);
    bool isVirtual() const { return static_cast<bool>(createItem_); }
    // Items in the list, in either mode.
    int getItemCount() const;
    const std::vector<Node*>& getItems() const { return items_; }
    // In virtual mode, the card showing `index`, or nullptr when it is not in view.
    Node* getItem(int index) const;
    // Scrolls at once so that the point at `itemAnchor` of item `index`
    // lies at `positionRatioInView` of the view (kept within the scroll
    // range). An index outside the list changes nothing.
    void jumpToItem(int index, Vec2 positionRatioInView, Vec2 itemAnchor);
    // The item of the last selection start; -1 before any.
    int getCurSelectedIndex() const { return selected_; }

    void addEventListener(ListViewCallback callback) { listCallback_ = std::move(callback); }

protected:
    ListView();
    ~ListView() override;
    void onTrackingBegan(Touch* touch, Widget* sender) override;
    void onTrackingEnded(bool tap) override;
    void onContainerMoved() override;
    ScrollExtent scrollExtent() const override;

private:
    struct Card {
        Node* node;
        int index;  // -1 while free
    };
    void layoutItems();
    void layoutVirtual();
    float pitch() const;
    Vec2 slotOrigin(int index) const;
    void placeCard(const Card& card) const;
    void followView();
    void moveWindow();
    void showIndex(int index);
    void appendToRow(Node* item);
    int itemIndexFor(Touch* touch, Widget* sender) const;
    int cardIndexFor(Touch* touch, Widget* sender) const;
    void sendEvent(EventType type);

    std::vector<Node*> items_;
    float margin_ = 0;
    float rowLength_ = 0;  // the items' length along the list at the last placing
    int selected_ = -1;
    int pressed_ = -1;
    ListViewCallback listCallback_;

    // Virtual mode.
    std::function<Node*()> createItem_;
    std::function<void(Node*, int)> bindItem_;
    int count_ = 0;
    Size slot_;
    int windowStart_ = 0;  // first index the container holds
    int windowSize_ = 0;
    bool holdWindow_ = false;
    std::vector<Card> cards_;  // children of the container
};

}  // namespace lark::ui
