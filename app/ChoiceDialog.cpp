/*
 * Builds one hidden dialog that can be asked again and again. The constructor only stores its
 * arguments, build makes the fixed parts, and ask replaces the message and buttons and shows the
 * result. A tap goes through choose, which hides the dialog before running the choice's action;
 * back hides it and runs nothing.
 */
#include "app/ChoiceDialog.h"

#include "app/SenceBase.h"
#include "app/TouchCatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"

namespace {

constexpr lark::Color3B kInk{60, 50, 90};
constexpr float kMessageY = 56, kButtonY = 36;
// Percent of the screen's width for the left and right button of a pair.
constexpr float kPairX[] = {37, 63};
constexpr float kButtonScale = 0.8f;
// The message wraps inside the panel, in design units at scale factor 0.5.
constexpr lark::Size kMessageBox{780, 220};
constexpr const char* kButtonImages[] = {"dialog_btn.png", "dialog_btn_keep.png"};

}  // namespace

ChoiceDialog* ChoiceDialog::create(SenceBase& screen, bool gatedSound)
{
    auto* dialog = lark::autoreleased(new ChoiceDialog(screen, gatedSound));
    dialog->build();
    screen.addChild(dialog, kZOrder);
    return dialog;
}

ChoiceDialog::ChoiceDialog(SenceBase& screen, bool gatedSound) : screen_(screen), gatedSound_(gatedSound) {}

void ChoiceDialog::build()
{
    // Stays hidden until ask has given it words and buttons.
    setVisible(false);
    setModal(true);
    // Nothing under the dialog takes a touch.
    addChild(TouchCatcher::create());
    lark::Sprite* dim = lark::Sprite::create("yszc_blackbg.png");
    dim->setPosition(screen_.percent(50, 50));
    screen_.coverWindow(dim);
    addChild(dim);
    lark::Sprite* panel = lark::Sprite::create("yszc_bg.png");
    panel->setName(kPanelName);
    panel->setPosition(screen_.percent(50, 48));
    screen_.stretchToWindow(panel, 0.5f, 0.5f);
    addChild(panel);
    message_ = lark::Label::createWithSystemFont("", "Arial", 44);
    message_->setAnchorPoint({0.5f, 0.5f});
    message_->setDimensions(kMessageBox);
    message_->setAlignment(lark::TextHAlignment::Center, lark::TextVAlignment::Center);
    message_->setTextColor({kInk.r, kInk.g, kInk.b, 255});
    message_->setPosition(screen_.percent(50, kMessageY));
    screen_.setScaleFactor(message_, 0.5f);
    addChild(message_);
}

void ChoiceDialog::ask(const std::string& message, std::vector<Choice> choices)
{
    // The buttons of the previous question leave the node tree before their pointers are dropped;
    // otherwise old and new ones would show together.
    for (lark::ui::Button* button : buttons_) button->removeFromParent();
    buttons_.clear();
    choices_ = std::move(choices);
    message_->setString(message);
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        // Only the last of several choices gets the calmer image: with two, index 1 does; a single
        // choice is index 0 and keeps the ordinary one.
        const bool keeps = i + 1 == choices_.size() && choices_.size() > 1;
        lark::ui::Button* button = lark::ui::Button::create(kButtonImages[keeps ? 1 : 0]);
        button->setName(choices_[i].node);
        // One button stands in the middle at 50, two stand at 37 and 63.
        const float x = choices_.size() == 1 ? 50 : kPairX[i % 2];
        button->setPosition(screen_.percent(x, kButtonY));
        screen_.setScaleFactor(button, kButtonScale);
        button->setTouchEnabled(true);
        // Captures the index, not the choice, so choices_ is read at the moment of the tap.
        button->addTouchEventListener([this, i](lark::Ref*, lark::ui::Widget::TouchEventType type) {
            if (type == lark::ui::Widget::TouchEventType::ENDED) choose(i);
        });
        lark::Label* words = lark::Label::createWithSystemFont(choices_[i].text, "Arial", 26);
        words->setAnchorPoint({0.5f, 0.5f});
        words->setTextColor({255, 255, 255, 255});
        // A child is placed in its parent's own coordinates, so half the button's size centres the
        // words.
        const lark::Size size = button->getContentSize();
        words->setPosition({size.width / 2, size.height / 2});
        button->addChild(words);
        addChild(button);
        buttons_.push_back(button);
    }
    setVisible(true);
}

void ChoiceDialog::back()
{
    if (isOpen()) setVisible(false);
}

void ChoiceDialog::choose(std::size_t index)
{
    // Once one button has closed the dialog, a second one released just after it does nothing.
    if (!isOpen() || index >= choices_.size()) return;
    if (gatedSound_)
        SenceBase::playGatedButtonSound();
    else
        SenceBase::playButtonSound();
    setVisible(false);
    // A copy, because the action may call ask again, which replaces choices_ and would destroy the
    // function while it runs. Hiding comes first for the same reason: a new question asked by the
    // action stays visible.
    const std::function<void()> act = choices_[index].act;
    if (act) act();
}
