/*
 * Holds a retained list of buttons that point back at the group, while the selected flag stays in
 * the buttons, so the current choice is found by scanning the list. A click arrives in tapped(),
 * which settles the flags through setSelectedButton() and only then sends events.
 */
#include "engine/ui/RadioButtonGroup.h"

#include "engine/ui/RadioButton.h"

#include <algorithm>

namespace lark::ui {

RadioButtonGroup* RadioButtonGroup::create()
{
    return autoreleased(new RadioButtonGroup);
}

RadioButtonGroup::~RadioButtonGroup()
{
    for (RadioButton* button : buttons_) {
        // A button can outlive the group through other references, so its back pointer must not
        // keep naming a group that is gone.
        button->group_ = nullptr;
        button->release();
    }
}

void RadioButtonGroup::addRadioButton(RadioButton* button)
{
    if (!button || button->group_ == this) return;
    if (button->group_) button->group_->removeRadioButton(button);
    button->retain();
    button->group_ = this;
    buttons_.push_back(button);
    // Joining a group that already has a selection must not make two.
    if (button->isSelected() && getSelectedButtonIndex() != static_cast<int>(buttons_.size()) - 1) {
        // The scan returns the first selected button, so another position than the last means an
        // earlier one holds the selection: with button 0 selected, a selected newcomer at 2 gets 0
        // and loses its flag.
        button->setSelected(false);
    }
}

void RadioButtonGroup::removeRadioButton(RadioButton* button)
{
    const auto found = std::find(buttons_.begin(), buttons_.end(), button);
    if (found == buttons_.end()) return;
    buttons_.erase(found);
    // Cleared before the release, which may destroy the button.
    button->group_ = nullptr;
    button->release();
}

RadioButton* RadioButtonGroup::getRadioButtonByIndex(int index) const
{
    if (index < 0 || index >= getNumberOfRadioButtons()) return nullptr;
    return buttons_[static_cast<std::size_t>(index)];
}

void RadioButtonGroup::setSelectedButton(int index)
{
    RadioButton* chosen = getRadioButtonByIndex(index);
    if (!chosen) return;
    for (RadioButton* button : buttons_) button->setSelected(button == chosen);
}

void RadioButtonGroup::setSelectedButton(RadioButton* button)
{
    const auto found = std::find(buttons_.begin(), buttons_.end(), button);
    if (found != buttons_.end()) setSelectedButton(static_cast<int>(found - buttons_.begin()));
}

int RadioButtonGroup::getSelectedButtonIndex() const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->isSelected()) return static_cast<int>(i);
    }
    return -1;
}

void RadioButtonGroup::tapped(RadioButton* button)
{
    if (button->isSelected()) return;
    // Looked up before setSelectedButton() clears its flag, as afterwards the scan would find the
    // new button.
    RadioButton* previous = getRadioButtonByIndex(getSelectedButtonIndex());
    setSelectedButton(button);
    if (previous) previous->sendEvent(RadioButton::EventType::UNSELECTED);
    button->sendEvent(RadioButton::EventType::SELECTED);
    const auto index = static_cast<int>(std::find(buttons_.begin(), buttons_.end(), button) - buttons_.begin());
    if (groupCallback_) groupCallback_(button, index);
}

}  // namespace lark::ui
