// A two-state button showing its off or on image. A tap (finger lifted
// inside) selects it; within a RadioButtonGroup the group then unselects
// the others. A radio button outside a group toggles.
#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <functional>
#include <string>

namespace lark::ui {

class RadioButtonGroup;

class RadioButton : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using RadioButtonCallback = std::function<void(RadioButton* sender, EventType type)>;

    static RadioButton* create(const std::string& offImage, const std::string& onImage);

    // Changes the look only; reports no event and tells no group.
    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }
    RadioButtonGroup* getGroup() const { return group_; }
    void addEventListener(RadioButtonCallback callback) { radioCallback_ = std::move(callback); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    RadioButton();
    ~RadioButton() override;
    void onClicked() override;

private:
    friend class RadioButtonGroup;
    void sendEvent(EventType type);

    WidgetImage off_, on_;
    bool selected_ = false;
    RadioButtonGroup* group_ = nullptr;
    RadioButtonCallback radioCallback_;
};

}  // namespace lark::ui
