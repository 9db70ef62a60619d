#include "services/ResultDialog.h"

#include "app/SenceBase.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"

namespace {
constexpr float kPictureScale = 0.9f;
}  // namespace

lark::Node* ResultDialog::create(SenceBase& screen, const std::string& picture,
                                 lark::ui::Widget::TouchEventCallback onButton)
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

    lark::ui::Button* back = lark::ui::Button::create("comment_btn_back.png");
    back->setPosition({box.width / 2, box.height * 0.22f});
    back->setScale(kPictureScale);
    back->setTag(kBackTag);
    back->addTouchEventListener(std::move(onButton));
    dialog->addChild(back);

    screen.addChild(dialog, kZOrder);
    return dialog;
}
