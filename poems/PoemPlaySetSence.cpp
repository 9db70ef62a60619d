/*
 * Builds the play settings screen from a module's images and texts and writes the choices back
 * through PoemSettings. build() reads the stored values into two radio groups and a lone switch;
 * from then on the widgets alone hold the user's choices. onButtonClicked() copies them to the
 * settings on OK, and every way out ends in backToPlayer(). Both groups work by index, so the
 * order in which buttons are added is part of what gets stored.
 */
#include "poems/PoemPlaySetSence.h"

#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/RadioButtonGroup.h"
#include "poems/PoemSettings.h"

#include <iterator>
#include <string>
#include <string_view>

namespace {
constexpr int kOkTag = 1, kCancelTag = 2;
constexpr float kRadioX = 28, kCaptionX = 31;
constexpr float kSwitchX = 64, kSwitchCaptionX = 67, kSwitchY = 58;
// The pace: its caption under the switch, its three choices in a row below.
constexpr float kSpeedCaptionX = 58, kSpeedCaptionY = 43, kSpeedY = 28;
// One x for each row of kSpeeds, read with the same index, so the two arrays must keep the same
// length.
constexpr float kSpeedX[] = {60, 74, 88};
constexpr float kCaptionGap = 3;

struct SpeedChoice {
    VoiceSpeed speed;
    const char* name;
    const char* captionKey;
};
// The row number is the button's index in speedGroup, which is cast to VoiceSpeed on OK and
// selected from voiceSpeed() on opening. The rows must therefore stand in the order of the enum's
// values, counted from 0.
constexpr SpeedChoice kSpeeds[] = {{kVoiceSlow, "settings.speed.slow", "playset_speed_slow"},
                                   {kVoiceMedium, "settings.speed.medium", "playset_speed_medium"},
                                   {kVoiceFast, "settings.speed.fast", "playset_speed_fast"}};
}  // namespace

bool PoemPlaySetSence::build()
{
    addBackground(module.named("_playset_bg.png"), false);
    addSprite(module.named("_playset_title.png"), 50, 76, 0.5f, 0, false);
    addButton("_playset_btn_cancel.png", 35, kCancelTag);
    addButton("_playset_btn_ok.png", 65, kOkTag);

    playType = PoemSettings(module, lark::Engine::current().settings()).playType();
    // Must be set before the radio buttons are made, as all three add methods scale by it.
    radioScale = 0.95f;
    radioGroup = lark::ui::RadioButtonGroup::create();
    addChild(radioGroup);
    // The order of these three calls gives the indexes 0, 1 and 2, and the index is what OK stores
    // as the play type. A new choice must take the place that equals its constant.
    addRadio(58, kPlayOnce, "_playset_once");
    addRadio(43, kPlayCircleOne, "_playset_circle_one");
    addRadio(28, kPlayCircleAll, "_playset_circle_all");
    // A value written elsewhere plays as once, so it shows as once.
    const bool known = playType >= kPlayOnce && playType <= kPlayCircleAll;
    radioGroup->setSelectedButton(known ? playType : kPlayOnce);
    addPinyinSwitch();
    addSpeedChoice();
    return true;
}

void PoemPlaySetSence::addButton(const char* image, float x, int tag)
{
    lark::ui::Button* button = lark::ui::Button::create(module.named(image));
    button->setPosition(percent(x, 10));
    setScaleFactor(button, 0.65f);
    button->setTag(tag);
    button->setName(tag == kOkTag ? "settings.ok" : "settings.cancel");
    button->addTouchEventListener(
        [this](lark::Ref* sender, lark::ui::Widget::TouchEventType type) { onButtonClicked(sender, type); });
    addChild(button);
}

// Adds one play type button to both the screen and radioGroup, so the group must exist first.
// captionKey must begin with "_playset_": its length is cut off unchecked to make the name, as
// "_playset_circle_one" gives "settings.circle_one".
void PoemPlaySetSence::addRadio(float y, int tag, const char* captionKey)
{
    auto* radio =
        lark::ui::RadioButton::create(module.named("_playset_radio_off.png"), module.named("_playset_radio_on.png"));
    // Anchored at its right edge, the button ends at x 28 while its caption starts at 31, so the
    // gap stays the same whatever the image's width.
    radio->setAnchorPoint({1.0f, 0.5f});
    radio->setPosition(percent(kRadioX, y));
    setScaleFactor(radio, radioScale);
    radio->setTag(tag);
    // "_playset_once" names "settings.once".
    radio->setName("settings." + std::string(captionKey + std::string_view("_playset_").size()));
    addChild(radio);
    radioGroup->addRadioButton(radio);

    lark::Label* caption = addLabel(text(module.named(captionKey)), 60, kCaptionX, y, 0.5f, 0, lark::Color3B::black());
    caption->setAnchorPoint({0.0f, 0.5f});
}

// Outside the group, the radio button toggles on its own.
void PoemPlaySetSence::addPinyinSwitch()
{
    pinyinSwitch =
        lark::ui::RadioButton::create(module.named("_playset_radio_off.png"), module.named("_playset_radio_on.png"));
    pinyinSwitch->setAnchorPoint({1.0f, 0.5f});
    pinyinSwitch->setPosition(percent(kSwitchX, kSwitchY));
    setScaleFactor(pinyinSwitch, radioScale);
    pinyinSwitch->setSelected(PoemSettings(module, lark::Engine::current().settings()).showPinyin());
    pinyinSwitch->setName("settings.pinyin");
    addChild(pinyinSwitch);
    lark::Label* caption =
        addLabel(text(module.named("_playset_pinyin")), 60, kSwitchCaptionX, kSwitchY, 0.5f, 0, lark::Color3B::black());
    caption->setAnchorPoint({0.0f, 0.5f});
}

void PoemPlaySetSence::addSpeedChoice()
{
    lark::Label* title =
        addLabel(text("playset_voice_speed"), 60, kSpeedCaptionX, kSpeedCaptionY, 0.5f, 0, lark::Color3B::black());
    title->setAnchorPoint({0.0f, 0.5f});
    // A group of its own, so that choosing a pace leaves the play type selected.
    speedGroup = lark::ui::RadioButtonGroup::create();
    addChild(speedGroup);
    for (std::size_t i = 0; i < std::size(kSpeeds); ++i) {
        auto* radio = lark::ui::RadioButton::create(module.named("_playset_radio_off.png"),
                                                    module.named("_playset_radio_on.png"));
        radio->setAnchorPoint({1.0f, 0.5f});
        radio->setPosition(percent(kSpeedX[i], kSpeedY));
        setScaleFactor(radio, radioScale);
        radio->setName(kSpeeds[i].name);
        addChild(radio);
        speedGroup->addRadioButton(radio);
        // The caption starts 3 to the right of the button's right edge: 63, 77 and 91 for the
        // three choices.
        lark::Label* caption = addLabel(text(kSpeeds[i].captionKey), 60, kSpeedX[i] + kCaptionGap, kSpeedY, 0.5f, 0,
                                        lark::Color3B::black());
        caption->setAnchorPoint({0.0f, 0.5f});
    }
    // Comes after the loop because the index can only select a button already in the group.
    speedGroup->setSelectedButton(PoemSettings(module, lark::Engine::current().settings()).voiceSpeed());
}

void PoemPlaySetSence::onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type)
{
    // A touch reports several phases; acting on the end alone makes one press store and leave
    // once.
    if (type != lark::ui::Widget::TouchEventType::ENDED) return;
    const int tag = static_cast<lark::Node*>(sender)->getTag();
    if (tag == kOkTag) {
        // Stored before backToPlayer() creates the new player scene, so the new values are already
        // in place by then.
        PoemSettings settings(module, lark::Engine::current().settings());
        settings.setPlayType(radioGroup->getSelectedButtonIndex());
        settings.setShowPinyin(pinyinSwitch->isSelected());
        settings.setVoiceSpeed(static_cast<VoiceSpeed>(speedGroup->getSelectedButtonIndex()));
    }
    if (tag == kOkTag || tag == kCancelTag) backToPlayer();
}

void PoemPlaySetSence::keyback()
{
    // Leaves as cancel does, without writing any setting.
    backToPlayer();
}

void PoemPlaySetSence::backToPlayer()
{
    SenceBase::playButtonSound();
    SenceBase::replaceScene(lark::Transition::Kind::Fade, module.playerScene(id));
}
