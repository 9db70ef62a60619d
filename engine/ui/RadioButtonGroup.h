// Keeps exactly one of its radio buttons selected once any is. Tapping a
// button of the group selects it and unselects the one selected before;
// tapping the selected one changes nothing. The group is a node (add it to
// the screen) and holds a reference to each of its buttons.
#pragma once

#include "engine/ui/Widget.h"

#include <functional>
#include <vector>

namespace lark::ui {

class RadioButton;

class RadioButtonGroup : public Widget {
public:
    // Reported when a tap changed the selection.
    using RadioButtonGroupCallback = std::function<void(RadioButton* selected, int index)>;

    static RadioButtonGroup* create();

    // A button already in another group leaves it.
    void addRadioButton(RadioButton* button);
    void removeRadioButton(RadioButton* button);
    int getNumberOfRadioButtons() const { return static_cast<int>(buttons_.size()); }
    RadioButton* getRadioButtonByIndex(int index) const;

    // Selects without reporting; an index outside the group changes nothing.
    void setSelectedButton(int index);
    void setSelectedButton(RadioButton* button);
    // -1 while none is selected.
    int getSelectedButtonIndex() const;

    void addEventListener(RadioButtonGroupCallback callback) { groupCallback_ = std::move(callback); }

protected:
    RadioButtonGroup() = default;
    ~RadioButtonGroup() override;

private:
    friend class RadioButton;
    void tapped(RadioButton* button);

    std::vector<RadioButton*> buttons_;
    RadioButtonGroupCallback groupCallback_;
};

}  // namespace lark::ui
