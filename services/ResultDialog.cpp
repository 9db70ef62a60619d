#include "services/ResultDialog.h"

#include "app/SenceBase.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"

namespace {
constexpr float kPictureScale = 0.9f;
// The two buttons of the failure dialog sit side by side under its picture.
constexpr float kPairOffset = 95;
// High enough that a button stays on its panel at every window shape: the
// panel scales with the window's shorter side, its place with the height.
constexpr float kButtonHeight = 0.25f;
}  // namespace

lark::Node* ResultDialog::create(SenceBase& screen, const std::string& picture,
                                 lark::ui::Widget::TouchEventCallback onButton)
{
    lark::Node* dialog = container(screen, picture);
    addButton(dialog, "comment_btn_back.png", 0, kBackTag, std::move(onButton));
    return dialog;
}

lark::Node* ResultDialog::createFailure(SenceBase& screen, lark::ui::Widget::TouchEventCallback onButton)
{
    lark::Node* dialog = container(screen, kFailurePicture);
    addButton(dialog, "form_btn_retry.png", -kPairOffset, kRetryTag, onButton);
    addButton(dialog, "comment_btn_back.png", kPairOffset, kEditTag, std::move(onButton));
    return dialog;
}

lark::Node* ResultDialog::container(SenceBase& screen, const std::string& picture)
{
    lark::Node* dialog = lark::Node::create();
    dialog->setAnchorPoint({0.5f, 0.5f});
    dialog->setPosition(screen.percent(50, 50));
    screen.setViewBox(dialog, {800, 480});
    dialog->setVisible(false);
    // Places are fractions of the dialog, which is the window.
    const lark::Size box = dialog->getContentSize();

    // The dimmer covers the window, the rest keeps its shape.
    lark::Sprite* background = lark::Sprite::create("resultbg.png");
    background->setPosition({box.width / 2, box.height / 2});
    background->setScale(screen.coverScale() / screen.designScale());
    dialog->addChild(background);

    lark::Sprite* message = lark::Sprite::create(picture);
    message->setPosition({box.width / 2, box.height * 0.42f});
    message->setScale(kPictureScale);
    dialog->addChild(message);

    screen.addChild(dialog, kZOrder);
    return dialog;
}

void ResultDialog::addButton(lark::Node* dialog, const std::string& image, float offset, int tag,
                             lark::ui::Widget::TouchEventCallback onButton)
{
    const lark::Size box = dialog->getContentSize();
    lark::ui::Button* button = lark::ui::Button::create(image);
    button->setPosition({box.width / 2 + offset, box.height * kButtonHeight});
    button->setScale(kPictureScale);
    button->setTag(tag);
    button->addTouchEventListener(std::move(onButton));
    dialog->addChild(button);
}
