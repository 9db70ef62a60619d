/*
 * Shows one pinyin item as a card and speaks its parts, either one at a touch or all in turn by
 * auto-play. createScene() stores the type, the item and the auto-play flag in statics, build()
 * lays out the elements the type's schedule names, and update() starts one schedule step a tick
 * once the previous recording has ended. After the last step the card turns itself to the next
 * item; the flag is static, so the new card goes on playing. playStep, isPausedMidway and
 * isPlayOver are shared by update(), the touches and the play button.
 */
#include "pinyin/GameSence404.h"

#include "app/Learning.h"
#include "app/ModuleRegistry.h"
#include "app/TextUtils.h"
#include "data/SqliteManager.h"
#include "engine/core/Action.h"
#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"
#include "engine/ui/Button.h"
#include "pinyin/GameSence404Record.h"
#include "pinyin/GameSence404Table.h"
#include "pinyin/GameSence404Write.h"
#include "pinyin/PinyinHandwriting.h"

#include <algorithm>

int GameSence404::typeId = 1;
int GameSence404::id = 1;
bool GameSence404::isAutoPlay = false;

namespace {
enum ButtonTag { kWriteTag = 1, kRecordTag = 2 };

// Position and resting scale of an element; allStopScaleBigToSmallRepeat() puts a pulsing element
// back to baseScale. The rows of kPlaces follow the order of CardElement, which serves as their
// index.
struct ElementPlace {
    float x, y, baseScale;
};
// Item, tones 1 to 4, word, description.
constexpr ElementPlace kPlaces[kCardElementCount] = {
    {26, 45, 0.9f},    {50.8f, 64, 0.4f}, {50.8f, 51, 0.4f}, {50.8f, 38, 0.4f},
    {50.8f, 25, 0.4f}, {75, 57, 0.4f},    {75, 35, 0.4f},
};

lark::SimpleAudioPlayer& audio()
{
    return lark::Engine::current().audio();
}

void stopMusicChannel()
{
    if (audio().isBackgroundMusicPlaying()) audio().stopBackgroundMusic();
}

// Takes a reference of its own, which the destructor gives back, so the texture stays valid while
// the other image is on the button.
lark::Texture* retainedImage(const std::string& name)
{
    lark::Texture* texture = lark::Engine::current().textures().addImage(name);
    if (texture) texture->retain();
    return texture;
}
}  // namespace

lark::Scene* GameSence404::createScene(int typeId, int id, bool isAutoPlay)
{
    GameSence404::typeId = typeId;
    GameSence404::id = id;
    GameSence404::isAutoPlay = isAutoPlay;
    return sceneWithNewScreen();
}

GameSence404::GameSence404() : Sence({.interval = 1}) {}

GameSence404::~GameSence404()
{
    if (playImage) playImage->release();
    if (pauseImage) pauseImage->release();
}

bool GameSence404::build()
{
    playImage = retainedImage("gamestudy_btn_play.png");
    pauseImage = retainedImage("gamestudy_btn_pause.png");
    playStep = 1;
    isPausedMidway = false;
    isPlayOver = false;
    type = PinyinType::of(typeId);
    itemCount = type ? type->itemCount : 0;
    // An unknown type, or a number outside 1 to itemCount, isn't counted as seen.
    if (type && id >= 1 && id <= itemCount) learning::pinyinSeen("game404", typeId, id);
    lastPlayStep = type ? type->lastPlayStep() : 0;
    ensureDrawingTable();

    addBackground(typeId == 1 || typeId == 2 ? "game404_gamebg.png" : "game404_gamebg_zt.png", false);
    backButton = addSprite("btn_fallback.png", 92, 90, 0.9f, 0, false);
    backButton->setName("back");
    addTypeLabel();
    addElements();
    addButtons();
    return true;
}

// The practice screen writes into this table; an existing table makes the
// create statement fail, which is fine.
void GameSence404::ensureDrawingTable()
{
    sqliteManager = std::make_unique<SqliteManager>(module_registry::drawingTables());
    if (!sqliteManager->openOrCreateSqliteDatebase()) return;
    sqliteManager->createTable(kPinyinHandwriting.drawings);
    sqliteManager->closeDataBase();
}

void GameSence404::addTypeLabel()
{
    const std::string caption = text(composeName("game404_type_", typeId, "")) + " " + int2str(id);
    lark::Label* label = lark::Label::createWithTTF(caption, "fonts/huawenyuanti.ttf", 30, {},
                                                    lark::TextHAlignment::Left, lark::TextVAlignment::Top);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(percent(12, 75));
    setScaleFactor(label, 0.5f);
    label->setTextColor({255, 255, 255, 255});
    addChild(label);
    if (typeId >= 1 && typeId <= 3) addBadge(label, composeName("game404_typebg", typeId, ".png"), 0.5f);
}

void GameSence404::addElements()
{
    if (!type) return;
    for (int i = 0; i < kCardElementCount; ++i) {
        const auto element = static_cast<CardElement>(i);
        // Initials have no tone steps, so the slots Tone1 to Tone4 get no sprite; loops over
        // elements therefore test for null.
        if (!type->shows(element)) continue;
        const ElementPlace& place = kPlaces[i];
        elements[i] = addSprite(type->pictureOf(element, id), place.x, place.y, place.baseScale, 0, false);
        elements[i]->setName("card.part." + std::to_string(i + 1));
    }
}

void GameSence404::addButtons()
{
    playButton = addSprite(isAutoPlay ? "gamestudy_btn_pause.png" : "gamestudy_btn_play.png", 26, 9, 0.8f, 0, false);
    prevButton = addSprite("gamestudy_btn_prev.png", 11, 9, 0.8f, 0, false);
    nextButton = addSprite("gamestudy_btn_next.png", 41, 9, 0.8f, 0, false);
    playButton->setName("card.play");
    prevButton->setName("card.previous");
    nextButton->setName("card.next");
    addImageButton("game404_game_btn_write.png", 65, kWriteTag);
    addImageButton("game404_game_btn_record.png", 85, kRecordTag);
}

void GameSence404::addImageButton(const std::string& image, float x, int tag)
{
    lark::ui::Button* button = lark::ui::Button::create(image);
    button->setPosition(percent(x, 9));
    setScaleFactor(button, 0.5f);
    button->setTag(tag);
    button->setName(tag == kWriteTag ? "card.write" : "card.records");
    button->addTouchEventListener(
        [this](lark::Ref* sender, lark::ui::Widget::TouchEventType event) { onButtonClicked(sender, event); });
    addChild(button);
}

void GameSence404::showPlayImage(bool play)
{
    if (lark::Texture* image = play ? playImage : pauseImage) playButton->setTexture(image);
}

// Plays once without looping, so that the channel falls silent at the end and update() can see
// that the step is over.
void GameSence404::playOne(const std::string& fileName)
{
    stopMusicChannel();
    audio().playBackgroundMusic(fileName, false);
}

// Leaves playStep as it is, so the caller decides where play resumes.
void GameSence404::cancelAutoPlay()
{
    stopMusicChannel();
    isAutoPlay = false;
    showPlayImage(true);
}

// Stopping an action in mid-pulse would leave the element at an odd size, hence the reset to the
// resting scale.
void GameSence404::allStopScaleBigToSmallRepeat()
{
    for (int i = 0; i < kCardElementCount; ++i) {
        if (!elements[i]) continue;
        elements[i]->stopAllActions();
        setScaleFactor(elements[i], kPlaces[i].baseScale);
    }
}

// The two factors cancel out, 1.2 times 1 / 1.2 being 1, so the node ends at its starting scale.
// Setting that scale first keeps an earlier size from being carried along.
void GameSence404::scaleOnce(lark::Node* node, float baseScale)
{
    setScaleFactor(node, baseScale);
    node->runAction(
        lark::Sequence::create({lark::ScaleBy::create(0.05f, 1.2f), lark::ScaleBy::create(0.05f, 1 / 1.2f)}));
}

void GameSence404::scaleBigToSmallRepeat(lark::Sprite* sprite)
{
    sprite->runAction(pulse());
}

// Wraps round: of 24 finals, 24 is followed by 1, and getPrevId() goes from 1 back to 24.
int GameSence404::getNextId() const
{
    return id < itemCount ? id + 1 : 1;
}

int GameSence404::getPrevId() const
{
    return id > 1 ? id - 1 : itemCount;
}

// Steps the auto-play. With an initial's three steps, ticks start steps 1, 2 and 3; starting step
// 3 moves playStep to 4 and sets isPlayOver, and the first tick after that recording ends turns
// the page.
void GameSence404::update(float)
{
    if (!isAutoPlay) return;
    if (audio().isBackgroundMusicPlaying()) return;  // the last recording still speaks
    if (isPlayOver) {
        turnTo(getNextId(), lark::Transition::Kind::PageTurnForward);
        return;
    }
    if (const PinyinType::Step* step = type ? type->stepAt(playStep) : nullptr) {
        playOne(composeName(type->prefix, id, step->recordingSuffix));
        allStopScaleBigToSmallRepeat();
        scaleBigToSmallRepeat(elements[static_cast<int>(step->element)]);
    }
    const int startedStep = playStep++;
    if (startedStep >= lastPlayStep) isPlayOver = true;
}

bool GameSence404::onTouchBegan(lark::Touch* touch)
{
    const lark::Vec2 point = touch->getLocation();
    if (lark::hitTest(backButton, point)) {
        keyback();
    } else if (const std::optional<CardElement> element = elementAt(point)) {
        touchElement(*element);
    } else if (lark::hitTest(nextButton, point)) {
        playButtonSound();
        turnTo(getNextId(), lark::Transition::Kind::PageTurnForward);
    } else if (lark::hitTest(prevButton, point)) {
        playButtonSound();
        turnTo(getPrevId(), lark::Transition::Kind::PageTurnBackward);
    } else if (lark::hitTest(playButton, point)) {
        playButtonSound();
        onPlayPause();
    }
    return true;
}

std::optional<CardElement> GameSence404::elementAt(lark::Vec2 point) const
{
    for (int i = 0; i < kCardElementCount; ++i)
        if (elements[i] && lark::hitTest(elements[i], point)) return static_cast<CardElement>(i);
    return std::nullopt;
}

// Play afterwards resumes the schedule from the touched element's step.
void GameSence404::touchElement(CardElement element)
{
    // An element can be hit when it has a sprite, which implies a type and a step of 1 or more.
    // Touching Tone2 of a final sets step 3.
    playStep = type->stepOf(element);
    isPausedMidway = false;
    isPlayOver = false;
    // Clears the auto-play flag too, so that update() doesn't start the next step after the
    // touched recording.
    cancelAutoPlay();
    allStopScaleBigToSmallRepeat();
    playOne(type->recordingOf(element, id));
    const int index = static_cast<int>(element);
    scaleOnce(elements[index], kPlaces[index].baseScale);
}

void GameSence404::onPlayPause()
{
    // A pause during step 3 finds playStep at 4, and resuming sets it back to 3. After the last
    // step isPlayOver has to be cleared too, or resuming would turn the page instead of repeating
    // that step.
    if (isAutoPlay) {
        isPausedMidway = true;
        isPlayOver = false;
        cancelAutoPlay();
        allStopScaleBigToSmallRepeat();
        return;
    }
    // The recording the pause cut off is spoken again.
    if (isPausedMidway) playStep = std::clamp(playStep - 1, 1, std::max(lastPlayStep, 1));
    isAutoPlay = true;
    // A touched element may still be speaking; silence lets the next tick start its step at once.
    stopMusicChannel();
    showPlayImage(false);
}

// The timer stops first, so that no tick of this card starts a recording or a second page turn
// during the transition. id has to be set before the new screen is built, as build() reads it.
void GameSence404::turnTo(int itemId, lark::Transition::Kind kind)
{
    stopUpdateTimer();
    id = itemId;
    replaceScene(kind, sceneWithNewScreen());
}

void GameSence404::onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType event)
{
    if (event != lark::ui::Widget::TouchEventType::ENDED) return;
    playButtonSound();
    const int tag = static_cast<lark::Node*>(sender)->getTag();
    if (tag != kWriteTag && tag != kRecordTag) return;
    stopUpdateTimer();
    replaceScene(lark::Transition::Kind::Fade, tag == kWriteTag ? GameSence404Write::createScene(typeId, id)
                                                                : GameSence404Record::createScene(typeId, id));
}

void GameSence404::keyback()
{
    playButtonSound();
    stopUpdateTimer();
    replaceScene(lark::Transition::Kind::Fade, GameSence404Table::createScene(typeId));
}
