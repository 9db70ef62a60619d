#include "menu/GateSence.h"

#include "app/LoadingSence.h"
#include "app/SettingsKeys.h"
#include "app/TextUtils.h"
#include "characters/Game301GateSence.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "menu/MenuSence.h"
#include "pinyin/Game404GateSence.h"
#include "poems/PoemModules.h"

#include <algorithm>

int GateSence::itemNo = 1;
bool GateSence::changeBgMusic = true;

namespace {
constexpr float kCardScale = 0.845f;
}

lark::Scene* GateSence::createScene(int itemNo, bool changeBgMusic)
{
    // A stored number may be anything: the cards are 1 to objNum.
    GateSence::itemNo = std::clamp(itemNo, 1, std::max(1, LoadingSence::objNum));
    GateSence::changeBgMusic = changeBgMusic;
    return sceneWithNewScreen();
}

bool GateSence::build()
{
    addBackground("gatebg.png", true);
    backButton = addSprite("btn_fallback.png", 93, 90, 1, 0, false);

    moduleList = lark::ui::ListView::create();
    moduleList->setDirection(lark::ui::ScrollView::Direction::HORIZONTAL);
    moduleList->setBounceEnabled(true);
    moduleList->setItemsMargin(20);
    moduleList->setScrollBarPositionFromCorner({7, 7});
    moduleList->setAnchorPoint({0.5f, 0.5f});
    moduleList->setPosition(percent(50, 42));
    setViewBox(moduleList, {800, 350});
    moduleList->addEventListener(
        [this](lark::Ref* sender, lark::ui::ListView::EventType type) { selectedItemEvent(sender, type); });
    moduleList->addScrollEventListener(
        [this](lark::Ref* sender, lark::ui::ScrollView::EventType type) { selectedItemEventScrollView(sender, type); });
    addChild(moduleList, 0);

    for (int i = 0; i < LoadingSence::objNum; ++i) addModuleCard(i);
    moduleList->jumpToItem(itemNo - 1, {0.5f, 0.5f}, {0.5f, 0.5f});
    return true;
}

void GateSence::addModuleCard(int index)
{
    lark::ui::Button* button = lark::ui::Button::create(composeName("gate", index + 1, ".png"));
    button->setScale9Enabled(true);
    button->setScale(kCardScale);
    const lark::Size size = button->getContentSize();
    lark::ui::Layout* card = lark::ui::Layout::create();
    card->setContentSize({size.width * kCardScale, size.height * kCardScale});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(size.width * kCardScale / 2, size.height * kCardScale / 2);
    card->addChild(button);
    moduleList->pushBackCustomItem(card);
}

void GateSence::selectedItemEvent(lark::Ref*, lark::ui::ListView::EventType eventType)
{
    if (eventType != lark::ui::ListView::EventType::ON_SELECTED_ITEM_END) return;
    const int index = moduleList->getCurSelectedIndex();
    playButtonSound();
    lark::Engine::current().settings().setIntegerForKey(settings_keys::savedItemNo, index + 1);
    if (lark::Scene* scene = moduleScene(index)) replaceScene(lark::Transition::Kind::Fade, scene);
}

void GateSence::selectedItemEventScrollView(lark::Ref*, lark::ui::ScrollView::EventType) {}

lark::Scene* GateSence::moduleScene(int index)
{
    switch (index) {
        case 0:
            return Game637GateSence::createScene();
        case 1:
            return Game638GateSence::createScene();
        case 2:
            return Game404GateSence::createScene(1);
        case 3:
            return Game301GateSence::createScene(lark::Engine::current().settings().getIntegerForKey(
                settings_keys::itemIdGame301, settings_keys::itemIdGame301Default));
        default:  // no such card
            return nullptr;
    }
}

void GateSence::onTouchEnded(lark::Touch* touch)
{
    if (lark::hitTest(backButton, touch->getLocation())) keyback();
}

void GateSence::keyback()
{
    playButtonSound();
    replaceScene(lark::Transition::Kind::Fade, MenuSence::createScene());
}
