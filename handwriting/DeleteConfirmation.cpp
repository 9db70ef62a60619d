#include "handwriting/DeleteConfirmation.h"

#include "app/SenceBase.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextFloor.h"

namespace {
// Fractions of the tile: the panel over its upper part, ✓ left, ✗ right.
constexpr float kPanelY = 0.72f, kYesX = 0.3f, kNoX = 0.7f;
constexpr float kPanelWidth = 0.9f;
constexpr float kWordSize = 22, kWordBelow = 0.02f;
// The panel's height over its picture's, and the buttons' lift from its
// middle (in picture heights), leaving its lower part to the words.
constexpr float kPanelStretch = 1.6f, kButtonsRaise = 0.2f;
}  // namespace

DeleteConfirmation* DeleteConfirmation::create(lark::Size tileSize, Answer answer)
{
    auto* confirmation = lark::autoreleased(new DeleteConfirmation(std::move(answer)));
    confirmation->build(tileSize);
    return confirmation;
}

void DeleteConfirmation::build(lark::Size tileSize)
{
    lark::Sprite* panel = lark::Sprite::create("record_del_confirm_bg.png");
    panel->setPosition({tileSize.width / 2, tileSize.height * kPanelY});
    const lark::Size image = panel->getContentSize();
    // The panel spans most of the tile's width, whatever the tile's size.
    const float scale = image.width > 0 ? tileSize.width * kPanelWidth / image.width : 1;
    // Taller than its picture, so each word stands under its button on it.
    panel->setScale(scale);
    panel->setScaleY(scale * kPanelStretch);
    addChild(panel);
    const float buttonsY = tileSize.height * kPanelY + image.height * scale * kButtonsRaise;
    yes_ = addButton(kYesImage, tileSize.width * kYesX, buttonsY, true);
    no_ = addButton(kNoImage, tileSize.width * kNoX, buttonsY, false);
    yes_->setScale(scale);
    no_->setScale(scale);
    yes_->setName("records.confirm");
    no_->setName("records.keep");
    addWord(yes_, "删除");
    addWord(no_, "保留");
}

// Under the picture, inside the panel's lower edge.
void DeleteConfirmation::addWord(lark::ui::Button* button, const std::string& word)
{
    lark::Label* label = lark::Label::createWithTTF(word, "fonts/huawenyuanti.ttf", kWordSize);
    label->setAnchorPoint({0.5f, 1});
    label->setTextColor({255, 255, 255, 255});
    const lark::Size size = button->getContentSize();
    label->setPosition({size.width / 2, size.height * kWordBelow});
    button->addChild(label);
    words_.push_back(label);
}

void DeleteConfirmation::keepWordsReadable(lark::Size window)
{
    for (lark::Label* word : words_) lark::ui::TextFloor::raiseToReadable(*word, window);
}

lark::ui::Button* DeleteConfirmation::addButton(const char* image, float x, float y, bool confirmed)
{
    lark::ui::Button* button = lark::ui::Button::create(image);
    button->setPosition({x, y});
    button->addTouchEventListener([this, confirmed](lark::Ref*, lark::ui::Widget::TouchEventType type) {
        if (type != lark::ui::Widget::TouchEventType::ENDED) return;
        SenceBase::playButtonSound();
        // The owner removes the panel; keep it alive through the call.
        retain();
        if (answer_) answer_(confirmed);
        release();
    });
    addChild(button);
    return button;
}
