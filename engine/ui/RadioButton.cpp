/*
 * Draws one of two images by the selected flag, and answers a click either by handing the decision
 * to the button's group or by flipping the flag itself.
 */
#include "engine/ui/RadioButton.h"

#include "engine/ui/RadioButtonGroup.h"

namespace lark::ui {

RadioButton* RadioButton::create(const std::string& offImage, const std::string& onImage)
{
    auto* button = new RadioButton;
    button->off_.load(offImage);
    button->on_.load(onImage);
    // The off image gives the button its size; the on image does so only when the off image is
    // empty.
    button->setContentSize(button->off_.empty() ? button->on_.size() : button->off_.size());
    return autoreleased(button);
}

RadioButton::RadioButton()
{
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
}

RadioButton::~RadioButton() = default;

void RadioButton::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity)
{
    (selected_ ? on_ : off_).draw(renderer, getContentSize(), nodeToWorld, tint(opacity), false);
}

void RadioButton::onClicked()
{
    // The group sets the flags and sends the events itself, so toggling here as well would undo
    // its choice.
    if (group_) {
        group_->tapped(this);
        return;
    }
    selected_ = !selected_;
    sendEvent(selected_ ? EventType::SELECTED : EventType::UNSELECTED);
}

void RadioButton::sendEvent(EventType type)
{
    if (radioCallback_) radioCallback_(this, type);
}

}  // namespace lark::ui
