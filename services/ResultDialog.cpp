#include "services/ResultDialog.h"

#include "app/SenceBase.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"

namespace {
constexpr float kWidth = 800, kHeight = 480;
constexpr float kPictureScale = 0.9f;
}  // namespace

lark::Node* ResultDialog::create(SenceBase& screen, const std::string& picture,
                                 lark::ui::Widget::TouchEventCallback onButton)
{
    lark::Node* dialog = lark::Node::create();
    dialog->setContentSize({kWidth, kHeight});
    dialog->setAnchorPoint({0.5f, 0.5f});
    dialog->setPosition(screen.percent(50, 50));
    screen.setScaleFactor(dialog, 1);
    dialog->setVisible(false);

    lark::Sprite* background = lark::Sprite::create("resultbg.png");
    background->setPosition({kWidth / 2, kHeight / 2});
    dialog->addChild(background);

    lark::Sprite* message = lark::Sprite::create(picture);
    message->setPosition({kWidth / 2, kHeight * 0.42f});
    message->setScale(kPictureScale);
    dialog->addChild(message);

    lark::ui::Button* back = lark::ui::Button::create("comment_btn_back.png");
    back->setPosition({kWidth / 2, kHeight * 0.22f});
    back->setScale(kPictureScale);
    back->setTag(kBackTag);
    back->addTouchEventListener(std::move(onButton));
    dialog->addChild(back);

    screen.addChild(dialog, kZOrder);
    return dialog;
}
