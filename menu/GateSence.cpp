/*
 * Shows the registered modules as a row of cards and turns a chosen card into a saved number and a
 * new scene. createScene() puts the card to centre in a static, which build() reads when it jumps
 * the finished list to that card. Cards are added in the order of module_registry::modules(), so a
 * list index is also an index into that vector; both the jump and the selection handler rest on
 * this. A selection saves the module's stored number, not its place in the list, and cardOf()
 * turns such a number back into a card.
 */
#include "menu/GateSence.h"

#include "app/ModuleRegistry.h"
#include "app/SettingsKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "menu/MenuSence.h"

#include <algorithm>

int GateSence::itemNo = 1;
bool GateSence::changeBgMusic = true;

namespace {
constexpr float kCardScale = 0.845f;
}

// The statics are set before the screen is made, since build() takes no arguments and reads
// itemNo. The parameter hides the member of the same name, so the assignment needs the qualified
// name.
lark::Scene* GateSence::createScene(int storedNumber, bool changeBgMusic)
{
    GateSence::itemNo = cardOf(storedNumber);
    GateSence::changeBgMusic = changeBgMusic;
    return sceneWithNewScreen();
}

bool GateSence::build()
{
    addBackground("gatebg.png", true);
    backButton = addSprite("btn_fallback.png", 93, 90, 1, 0, false);
    backButton->setName("back");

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

    for (const ModuleEntry* module : module_registry::modules()) addModuleCard(*module);
    // Runs after the cards are in the list. itemNo counts from 1 and the list from 0, so card 3 is
    // item 2.
    moduleList->jumpToItem(itemNo - 1, {0.5f, 0.5f}, {0.5f, 0.5f});
    return true;
}

// With modules stored as 4, 9 and 2, the number 9 gives card 2. Without a match the number itself
// is clamped: 0 gives card 1 and 50 gives card 3. With no modules the upper bound is held at 1,
// because std::clamp needs low <= high.
int GateSence::cardOf(int storedNumber)
{
    const std::vector<const ModuleEntry*> modules = module_registry::modules();
    for (std::size_t i = 0; i < modules.size(); ++i)
        if (modules[i]->storedNumber == storedNumber) return static_cast<int>(i) + 1;
    // A stored number may be anything: one of no module takes the nearest card.
    return std::clamp(storedNumber, 1, std::max(1, static_cast<int>(modules.size())));
}

void GateSence::addModuleCard(const ModuleEntry& module)
{
    lark::ui::Button* button = lark::ui::Button::create(std::string(module.cardImage));
    button->setScale9Enabled(true);
    button->setScale(kCardScale);
    const lark::Size size = button->getContentSize();
    lark::ui::Layout* card = lark::ui::Layout::create();
    // Scaling the button leaves its content size as it was, so the card is given the scaled size
    // itself. An image 200 wide makes a card 169 wide with the button's centre at 84.5.
    card->setContentSize({size.width * kCardScale, size.height * kCardScale});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(size.width * kCardScale / 2, size.height * kCardScale / 2);
    card->addChild(button);
    card->setName("selection.card." + std::string(module.id));
    moduleList->pushBackCustomItem(card);
}

void GateSence::selectedItemEvent(lark::Ref*, lark::ui::ListView::EventType eventType)
{
    if (eventType != lark::ui::ListView::EventType::ON_SELECTED_ITEM_END) return;
    const std::vector<const ModuleEntry*> modules = module_registry::modules();
    // A negative index, as with no selection, becomes a huge unsigned value and fails the range
    // check below.
    const auto index = static_cast<std::size_t>(moduleList->getCurSelectedIndex());
    if (index >= modules.size()) return;
    playButtonSound();
    // Saved before the opener is looked up, so the choice is kept even when the module has no
    // opener and the screen stays.
    lark::Engine::current().settings().setIntegerForKey(settings_keys::savedItemNo, modules[index]->storedNumber);
    const module_registry::Opener open = module_registry::openerOf(modules[index]->id);
    if (open) replaceScene(lark::Transition::Kind::Fade, open());
}

void GateSence::selectedItemEventScrollView(lark::Ref*, lark::ui::ScrollView::EventType) {}

void GateSence::onTouchEnded(lark::Touch* touch)
{
    if (lark::hitTest(backButton, touch->getLocation())) keyback();
}

void GateSence::keyback()
{
    playButtonSound();
    replaceScene(lark::Transition::Kind::Fade, MenuSence::createScene());
}
