#include "handwriting/DeleteConfirmation.h"

#include "app/SenceBase.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"

namespace {
// Fractions of the tile: the panel over its upper part, ✓ left, ✗ right.
constexpr float kPanelY = 0.72f, kYesX = 0.3f, kNoX = 0.7f;
constexpr float kPanelWidth = 0.9f;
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
    panel->setScale(scale);
    addChild(panel);
    yes_ = addButton(kYesImage, tileSize.width * kYesX, tileSize.height * kPanelY, true);
    no_ = addButton(kNoImage, tileSize.width * kNoX, tileSize.height * kPanelY, false);
    yes_->setScale(scale);
    no_->setScale(scale);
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
