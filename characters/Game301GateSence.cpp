/*
 * Shows the characters as a horizontal list of numbered tiles and opens the one the user selects.
 * createScene leaves the starting number in the static itemNo, and build then lays out the
 * background, the back button and the list, which jumps to that number. From there control leaves
 * in two ways: a list event replaces the scene with the chosen character's, and a touch ending on
 * the back sprite returns to the module selection.
 */
#include "characters/Game301GateSence.h"

#include "app/Shell.h"
#include "app/TextUtils.h"
#include "characters/GameSence301.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <algorithm>

// Static because createScene has no screen to give the number to yet. It counts from 1, while list
// indexes count from 0.
int Game301GateSence::itemNo = 1;

namespace {
constexpr float kTileScaleX = 0.4f, kTileScaleY = 0.45f;
}

// The parameter hides the member of the same name, hence the qualified assignment. It must come
// before sceneWithNewScreen, so that the list finds the new number: 0 becomes 1, and 500 becomes
// 98.
lark::Scene* Game301GateSence::createScene(int itemNo)
{
    // A stored number may be anything: the tiles are 1 to 98.
    Game301GateSence::itemNo = std::clamp(itemNo, 1, kCharacterCount);
    return sceneWithNewScreen();
}

bool Game301GateSence::build()
{
    addBackground("game301_gatebg.png", false);
    backButton = addSprite("btn_fallback.png", 92, 90, 1, 0, false);
    backButton->setName("back");
    addCharacterList();
    return true;
}

void Game301GateSence::addCharacterList()
{
    characterList = lark::ui::ListView::create();
    characterList->setDirection(lark::ui::ScrollView::Direction::HORIZONTAL);
    characterList->setItemsMargin(10);
    characterList->setBounceEnabled(true);
    characterList->setScrollBarPositionFromCorner({7, 7});
    characterList->setAnchorPoint({0.5f, 0.5f});
    characterList->setPosition(percent(50, 40));
    setViewBox(characterList, {800, 380});
    characterList->addEventListener(
        [this](lark::Ref* sender, lark::ui::ListView::EventType type) { selectedItemEvent(sender, type); });
    addChild(characterList);
    for (int number = 1; number <= kCharacterCount; ++number) addTile(number);
    // Runs after the tiles are added, since the jump needs its item in the list. Character 98 is
    // index 97.
    characterList->jumpToItem(itemNo - 1, {0.5f, 0.5f}, {0.5f, 0.5f});
}

// The button is scaled, but the label and pictures are its siblings inside an unscaled layout, so
// they keep their own scales. The layout takes the button's scaled size: an image of 500 by 400
// gives a tile of 200 by 180.
void Game301GateSence::addTile(int number)
{
    lark::ui::Button* button = lark::ui::Button::create("game301_gate_listbg.png", "game301_gate_listbg_light.png");
    button->setScale(kTileScaleX, kTileScaleY);
    button->setScale9Enabled(true);
    const lark::Size image = button->getContentSize();
    const lark::Size size{image.width * kTileScaleX, image.height * kTileScaleY};
    lark::ui::Layout* tile = lark::ui::Layout::create();
    tile->setContentSize(size);
    tile->setName("list.item." + std::to_string(number));
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(size.width / 2, size.height / 2);
    tile->addChild(button);

    lark::Label* label = lark::Label::createWithTTF(int2str(number), "fonts/huawenyuanti.ttf", 25);
    label->setPosition(size.width * 0.5f, size.height * 0.94f);
    label->setTextColor({255, 255, 255, 255});
    tile->addChild(label);
    const struct {
        const char* suffix;
        float y, scale;
        const char* name;
    } images[] = {{"_pic.png", 0.65f, 0.4f, "list.picture."}, {"_anim1.png", 0.25f, 0.5f, "list.animation."}};
    for (const auto& image : images) {
        lark::Sprite* sprite = lark::Sprite::create(composeName("game301_", number, image.suffix));
        sprite->setName(image.name + std::to_string(number));
        sprite->setPosition(size.width * 0.5f, size.height * image.y);
        sprite->setScale(image.scale);
        tile->addChild(sprite);
    }
    // Tiles must be appended in number order, because selectedItemEvent works out the character
    // from the index alone.
    characterList->pushBackCustomItem(tile);
}

void Game301GateSence::selectedItemEvent(lark::Ref*, lark::ui::ListView::EventType eventType)
{
    // One tap can report more than its end, so other event types are dropped to open the scene
    // once, on release.
    if (eventType != lark::ui::ListView::EventType::ON_SELECTED_ITEM_END) return;
    playButtonSound();
    replaceScene(lark::Transition::Kind::Fade,
                 GameSence301::createScene(characterList->getCurSelectedIndex() + 1, false));
}

// The back image is a plain sprite without a listener of its own, so the touch is tested against
// it here.
void Game301GateSence::onTouchEnded(lark::Touch* touch)
{
    if (lark::hitTest(backButton, touch->getLocation())) keyback();
}

void Game301GateSence::keyback()
{
    backToModuleSelection(lark::Transition::Kind::Fade);
}
