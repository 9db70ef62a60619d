#include "poems/PoemPlaySetSence.h"

#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/RadioButtonGroup.h"
#include "poems/PoemGameSence.h"
#include "poems/PoemSettings.h"

namespace {
constexpr int kOkTag = 1, kCancelTag = 2;
constexpr float kRadioX = 28, kCaptionX = 31;
constexpr float kSwitchX = 64, kSwitchCaptionX = 67, kSwitchY = 58;
}  // namespace

template <const PoemModuleDescriptor& M>
int PoemPlaySetSence<M>::id = 1;

template <const PoemModuleDescriptor& M>
lark::Scene* PoemPlaySetSence<M>::createScene(int id)
{
    PoemPlaySetSence::id = id;
    return PoemPlaySetSence::sceneWithNewScreen();
}

template <const PoemModuleDescriptor& M>
bool PoemPlaySetSence<M>::build()
{
    this->addBackground(M.named("_playset_bg.png"), false);
    this->addSprite(M.named("_playset_title.png"), 50, 76, 0.5f, 0, false);
    addButton("_playset_btn_cancel.png", 35, kCancelTag);
    addButton("_playset_btn_ok.png", 65, kOkTag);

    playType = PoemSettings(M, lark::Engine::current().settings()).playType();
    radioScale = 0.95f;
    radioGroup = lark::ui::RadioButtonGroup::create();
    this->addChild(radioGroup);
    addRadio(58, kPlayOnce, "_playset_once");
    addRadio(43, kPlayCircleOne, "_playset_circle_one");
    addRadio(28, kPlayCircleAll, "_playset_circle_all");
    // A value written elsewhere plays as once, so it shows as once.
    const bool known = playType >= kPlayOnce && playType <= kPlayCircleAll;
    radioGroup->setSelectedButton(known ? playType : kPlayOnce);
    addPinyinSwitch();
    return true;
}

template <const PoemModuleDescriptor& M>
void PoemPlaySetSence<M>::addButton(const char* image, float x, int tag)
{
    lark::ui::Button* button = lark::ui::Button::create(M.named(image));
    button->setPosition(this->percent(x, 10));
    this->setScaleFactor(button, 0.65f);
    button->setTag(tag);
    button->addTouchEventListener(
        [this](lark::Ref* sender, lark::ui::Widget::TouchEventType type) { onButtonClicked(sender, type); });
    this->addChild(button);
}

template <const PoemModuleDescriptor& M>
void PoemPlaySetSence<M>::addRadio(float y, int tag, const char* captionKey)
{
    auto* radio = lark::ui::RadioButton::create(M.named("_playset_radio_off.png"), M.named("_playset_radio_on.png"));
    radio->setAnchorPoint({1.0f, 0.5f});
    radio->setPosition(this->percent(kRadioX, y));
    this->setScaleFactor(radio, radioScale);
    radio->setTag(tag);
    this->addChild(radio);
    radioGroup->addRadioButton(radio);

    lark::Label* caption =
        this->addLabel(this->text(M.named(captionKey)), 60, kCaptionX, y, 0.5f, 0, lark::Color3B::black());
    caption->setAnchorPoint({0.0f, 0.5f});
}

// Outside the group, the radio button toggles on its own.
template <const PoemModuleDescriptor& M>
void PoemPlaySetSence<M>::addPinyinSwitch()
{
    pinyinSwitch = lark::ui::RadioButton::create(M.named("_playset_radio_off.png"), M.named("_playset_radio_on.png"));
    pinyinSwitch->setAnchorPoint({1.0f, 0.5f});
    pinyinSwitch->setPosition(this->percent(kSwitchX, kSwitchY));
    this->setScaleFactor(pinyinSwitch, radioScale);
    pinyinSwitch->setSelected(PoemSettings(M, lark::Engine::current().settings()).showPinyin());
    this->addChild(pinyinSwitch);
    lark::Label* caption = this->addLabel(this->text(M.named("_playset_pinyin")), 60, kSwitchCaptionX, kSwitchY, 0.5f,
                                          0, lark::Color3B::black());
    caption->setAnchorPoint({0.0f, 0.5f});
}

template <const PoemModuleDescriptor& M>
void PoemPlaySetSence<M>::onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type)
{
    if (type != lark::ui::Widget::TouchEventType::ENDED) return;
    const int tag = static_cast<lark::Node*>(sender)->getTag();
    if (tag == kOkTag) {
        PoemSettings settings(M, lark::Engine::current().settings());
        settings.setPlayType(radioGroup->getSelectedButtonIndex());
        settings.setShowPinyin(pinyinSwitch->isSelected());
    }
    if (tag == kOkTag || tag == kCancelTag) backToPlayer();
}

template <const PoemModuleDescriptor& M>
void PoemPlaySetSence<M>::keyback()
{
    backToPlayer();
}

template <const PoemModuleDescriptor& M>
void PoemPlaySetSence<M>::backToPlayer()
{
    SenceBase::playButtonSound();
    SenceBase::replaceScene(lark::Transition::Kind::Fade, PoemGameSence<M>::createScene(id));
}

template class PoemPlaySetSence<kPoemSongModule>;
template class PoemPlaySetSence<kRecitedPoemModule>;
