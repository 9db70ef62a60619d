#include "services/ResultDialog.h"

#include "app/SenceBase.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace {
constexpr float kPictureScale = 0.9f;
// The buttons stand on the panel's lower part, this far (in the dialog's
// units) from its rim; the failure dialog's two side by side, each in its
// half of the panel.
constexpr float kPanelMargin = 12;

lark::Sprite* panelOf(lark::Node* dialog)
{
    return static_cast<lark::Sprite*>(dialog->getChildByName(ResultDialog::kPanelName));
}
}  // namespace

lark::Node* ResultDialog::create(SenceBase& screen, const std::string& picture,
                                 lark::ui::Widget::TouchEventCallback onButton)
{
    lark::Node* dialog = container(screen, picture, kResultName);
    addButton(dialog, "comment_btn_back.png", "dialog.ok", 0, kBackTag, std::move(onButton));
    return dialog;
}

lark::Node* ResultDialog::createFailure(SenceBase& screen, lark::ui::Widget::TouchEventCallback onButton)
{
    lark::Node* dialog = container(screen, kFailurePicture, kFailureName);
    addButton(dialog, "form_btn_retry.png", "dialog.retry", -0.25f, kRetryTag, onButton);
    addButton(dialog, "comment_btn_back.png", "dialog.back", 0.25f, kEditTag, std::move(onButton));
    return dialog;
}

lark::Node* ResultDialog::container(SenceBase& screen, const std::string& picture, const char* name)
{
    lark::Node* dialog = lark::Node::create();
    dialog->setName(name);
    dialog->setAnchorPoint({0.5f, 0.5f});
    dialog->setPosition(screen.percent(50, 50));
    screen.setViewBox(dialog, {800, 480});
    dialog->setVisible(false);
    dialog->setModal(true);
    // Places are fractions of the dialog, which is the window.
    const lark::Size box = dialog->getContentSize();

    // The dimmer covers the window, the rest keeps its shape.
    lark::Sprite* background = lark::Sprite::create("resultbg.png");
    background->setPosition({box.width / 2, box.height / 2});
    background->setScale(screen.coverScale() / screen.designScale());
    background->setName(kDimName);
    dialog->addChild(background);

    lark::Sprite* message = lark::Sprite::create(picture);
    message->setPosition({box.width / 2, box.height * 0.42f});
    message->setScale(kPictureScale);
    message->setName(kPanelName);
    dialog->addChild(message);

    screen.addChild(dialog, kZOrder);
    return dialog;
}

void ResultDialog::addButton(lark::Node* dialog, const std::string& image, const char* name, float offset, int tag,
                             lark::ui::Widget::TouchEventCallback onButton)
{
    const lark::Rect panel = panelOf(dialog)->getBoundingBox();
    lark::ui::Button* button = lark::ui::Button::create(image);
    const lark::Size size = button->getContentSize();
    // As large as the pictures are drawn, but never past its half of the panel.
    const float room = (offset == 0 ? panel.size.width : panel.size.width / 2) - 2 * kPanelMargin;
    const float scale = size.width > 0 ? std::min(kPictureScale, room / size.width) : kPictureScale;
    button->setScale(scale);
    button->setPosition(
        {panel.minX() + panel.size.width * (0.5f + offset), panel.minY() + kPanelMargin + size.height * scale / 2});
    button->setTag(tag);
    button->setName(name);
    button->addTouchEventListener(std::move(onButton));
    dialog->addChild(button);
}
