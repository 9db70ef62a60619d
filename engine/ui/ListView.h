// A scroll view whose container holds items in one row (horizontal) or
// one column (vertical, first item at the top), `itemsMargin` apart and
// centred across the list. A touch that begins on an item selects it and
// reports ON_SELECTED_ITEM_START; lifting the finger without having dragged
// reports ON_SELECTED_ITEM_END. A drag scrolls and reports no END. Hidden
// items keep their place and cannot be selected.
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
    const std::vector<Node*>& getItems() const { return items_; }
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

private:
    void layoutItems();
    void appendToRow(Node* item);
    int itemIndexFor(Touch* touch, Widget* sender) const;
    void sendEvent(EventType type);

    std::vector<Node*> items_;
    float margin_ = 0;
    float rowLength_ = 0;  // the items' length along the list at the last placing
    int selected_ = -1;
    int pressed_ = -1;
    ListViewCallback listCallback_;
};

}  // namespace lark::ui
