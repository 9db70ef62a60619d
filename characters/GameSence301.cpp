/*
 * Shows one character card, whose number lives in the static id, so turning a page means changing
 * id and replacing the scene with a newly built one. build() lays out the card, then update()
 * speaks the recording on its first tick and, with isAutoPlay set, turns the page once the music
 * has stopped. Touches on sprites and the pinyin label are sorted out in onTouchBegan(), while the
 * two image buttons report to onButtonClicked(). Turning a page and going back both stop the
 * update timer before the scene is replaced.
 */
#include "characters/GameSence301.h"

#include "app/ModuleRegistry.h"
#include "app/SettingsKeys.h"
#include "app/TextUtils.h"
#include "characters/CharacterHandwriting.h"
#include "characters/Game301GateSence.h"
#include "characters/GameSence301Record.h"
#include "characters/GameSence301Write.h"
#include "data/SqliteManager.h"
#include "engine/core/Action.h"
#include "engine/core/Audio.h"
#include "engine/core/ConfigDictionary.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"

int GameSence301::id = 1;
bool GameSence301::isAutoPlay = false;

namespace {
// Used both when build() places these nodes and as the base in scaleOnce(), so a bump returns to
// the laid-out size.
constexpr float kPictureScale = 0.8f, kAnimationScale = 0.5f, kPinyinScale = 0.5f;
constexpr float kFrameDelay = 0.6f;
constexpr float kBumpSeconds = 0.05f, kBumpFactor = 1.2f;
constexpr const char* kFont = "fonts/huawenyuanti.ttf";
constexpr lark::Color3B kHeadingColor{89, 73, 63};
}  // namespace

// The statics are set first because build() takes the id from there and not from an argument. The
// parameters hide them, hence the qualified names.
lark::Scene* GameSence301::createScene(int id, bool isAutoPlay)
{
    GameSence301::id = id;
    GameSence301::isAutoPlay = isAutoPlay;
    return sceneWithNewScreen();
}

GameSence301::GameSence301() : Sence({.interval = 1}) {}

GameSence301::~GameSence301() = default;

bool GameSence301::build()
{
    ticks = 0;
    // Runs for each card built, so a page turn also updates the stored number.
    lark::Engine::current().settings().setIntegerForKey(settings_keys::itemIdGame301, id);
    ensureRecordTable();
    addBackground("game301_gamebg.png", false);
    backButton = addSprite("btn_fallback2.png", 92, 90, 0.9f, 0, false);
    backButton->setName("back");
    addBadge(addTtfLabel(composeName("", id, ""), 15, 15, 75, lark::Color3B::black(), true), "game301_numbg.png", 0.5f);
    picture = addSprite(composeName("game301_", id, "_pic.png"), 30, 45, kPictureScale, 0, false);
    animation = addSprite(composeName("game301_", id, "_anim1.png"), 67, 50, kAnimationScale, 0, false);
    const int frames = characterFrames(*config, id);
    runAnimRepeatForever(animation, composeName("game301_", id, "_anim"), frames, kFrameDelay);
    addTexts();
    // Whole in the window at every shape: the buttons scale with its shorter side.
    prevButton = addSprite("gamebaby_btn_prev.png", 6, 45, 0.9f, 0, false);
    nextButton = addSprite("gamebaby_btn_next.png", 94, 45, 0.9f, 0, false);
    prevButton->setName("card.previous");
    nextButton->setName("card.next");
    picture->setName("card.picture");
    animation->setName("card.animation");
    addImageButton("game301_game_btn_write.png", 65, kPracticeTag);
    addImageButton("game301_game_btn_record.png", 35, kRecordsTag);
    return true;
}

// The card uses the records database only to create the character table.
void GameSence301::ensureRecordTable()
{
    // A failed open is not reported: the card is still built and only the table creation is
    // skipped.
    dbManager = std::make_unique<SqliteManager>(module_registry::drawingTables());
    if (!dbManager->openOrCreateSqliteDatebase()) return;
    dbManager->createTable(kCharacterHandwriting.drawings);
    dbManager->closeDataBase();
}

void GameSence301::addTexts()
{
    // addTtfLabel() leaves the label at factor 1, so the wanted factor is applied afterwards and
    // must equal the base that onTouchBegan() hands to scaleOnce().
    pinyin = addTtfLabel(text(composeName("game301_py_", id, "")), 80, 67, 70, lark::Color3B::black(), false);
    setScaleFactor(pinyin, kPinyinScale);
    // Each row is a heading with its value to the right, at the same height. The heading key is
    // fixed, while the value key is a prefix completed with the character's number. Positions are
    // percentages of the window.
    const struct {
        const char* heading;
        const char* valueKey;
        float y, headingX, valueX;
        bool systemFont;
    } rows[] = {
        {"game301_bushou", "game301_bs_", 31, 57, 62, true},
        {"game301_bihua", "game301_bh_", 31, 75, 80, true},
        {"game301_zuci", "game301_ci_", 23, 57, 62, false},
    };
    for (const auto& row : rows) {
        setScaleFactor(addTtfLabel(text(row.heading), 35, row.headingX, row.y, kHeadingColor, false), 0.5f);
        const std::string value = text(composeName(row.valueKey, id, ""));
        // systemFont chooses between addLabel() and the bundled font.
        lark::Label* label = row.systemFont ? addLabel(value, 30, row.valueX, row.y, 0.5f, 0, lark::Color3B::black())
                                            : addTtfLabel(value, 30, row.valueX, row.y, lark::Color3B::black(), true);
        // Anchoring at the left edge makes a value start at valueX whatever its length.
        label->setAnchorPoint({0, 0.5f});
        setScaleFactor(label, 0.5f);
    }
}

// x and y are percentages. The label is added to the screen here, so callers only adjust the
// returned pointer and must not add it again.
lark::Label* GameSence301::addTtfLabel(const std::string& text, float size, float x, float y, lark::Color3B color,
                                       bool leftAnchored)
{
    lark::Label* label = lark::Label::createWithTTF(text, kFont, size);
    label->setPosition(percent(x, y));
    setScaleFactor(label, 1);
    label->setTextColor({color.r, color.g, color.b, 255});
    if (leftAnchored) label->setAnchorPoint({0, 0.5f});
    addChild(label);
    return label;
}

void GameSence301::addImageButton(const char* image, float x, int tag)
{
    lark::ui::Button* button = lark::ui::Button::create(image);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(percent(x, 10));
    setScaleFactor(button, 0.5f);
    // The tag is what onButtonClicked() uses to tell the buttons apart.
    button->setTag(tag);
    button->setName(tag == kPracticeTag ? "card.write" : "card.records");
    button->addTouchEventListener(
        [this](lark::Ref* sender, lark::ui::Widget::TouchEventType type) { onButtonClicked(sender, type); });
    addChild(button);
}

// The recording goes through the background music channel without looping. update() depends on
// that: a looping recording would never stop, and auto-play would stay on this card.
void GameSence301::playWord()
{
    lark::SimpleAudioPlayer& audio = lark::Engine::current().audio();
    if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
    audio.playBackgroundMusic(composeName("game301_", id, ".mp3"), false);
}

// Numbers run from 1 to kCharacterCount: 97 gives 98, and 98 wraps to 1.
int GameSence301::getNextId()
{
    return id < Game301GateSence::kCharacterCount ? id + 1 : 1;
}

// The reverse of getNextId(): 2 gives 1, and 1 wraps to 98.
int GameSence301::getPrevId()
{
    return id > 1 ? id - 1 : Game301GateSence::kCharacterCount;
}

// The two steps cancel out, as 1.2 times 1/1.2 is 1. The picture, for example, goes from factor
// 0.8 to 0.96 and back to 0.8. Both steps are relative, so the base has to be set before they
// start.
void GameSence301::scaleOnce(lark::Node* node, float baseScale)
{
    setScaleFactor(node, baseScale);
    lark::ScaleBy* bump = lark::ScaleBy::create(kBumpSeconds, kBumpFactor);
    node->runAction(lark::Sequence::create({bump, lark::ScaleBy::create(kBumpSeconds, 1 / kBumpFactor)}));
}

void GameSence301::update(float)
{
    // Tick 0 only starts the recording. The check for its end begins with tick 1, since before
    // playWord() silence would look like a finished recording and turn the page at once.
    const int tick = ticks++;
    if (tick == 0) {
        playWord();
    } else if (isAutoPlay && !lark::Engine::current().audio().isBackgroundMusicPlaying()) {
        turnTo(getNextId(), lark::Transition::Kind::PageTurnForward);
    }
}

// The first match wins, so where areas overlap the back button comes before the picture, and the
// picture before the animation. The touch is claimed even if it hits nothing.
bool GameSence301::onTouchBegan(lark::Touch* touch)
{
    const lark::Vec2 at = touch->getLocation();
    if (lark::hitTest(backButton, at)) {
        keyback();
    } else if (lark::hitTest(picture, at)) {
        scaleOnce(picture, kPictureScale);
        playWord();
    } else if (lark::hitTest(animation, at)) {
        scaleOnce(animation, kAnimationScale);
        playWord();
    } else if (lark::hitTest(pinyin, at)) {
        scaleOnce(pinyin, kPinyinScale);
        playWord();
    } else if (lark::hitTest(nextButton, at)) {
        turnTo(getNextId(), lark::Transition::Kind::PageTurnForward);
    } else if (lark::hitTest(prevButton, at)) {
        turnTo(getPrevId(), lark::Transition::Kind::PageTurnBackward);
    }
    return true;
}

// A new card of the statics, keeping the auto-advance flag.
void GameSence301::turnTo(int nextId, lark::Transition::Kind kind)
{
    // Without this, a later tick of the old card could find the music stopped and turn the page a
    // second time.
    stopUpdateTimer();
    // Must precede sceneWithNewScreen(), as the new card reads id while it is built.
    id = nextId;
    replaceScene(kind, sceneWithNewScreen());
}

void GameSence301::onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type)
{
    // The listener is told of other touch phases too; acting on the release alone gives one scene
    // change per tap.
    if (type != lark::ui::Widget::TouchEventType::ENDED) return;
    playButtonSound();
    const int tag = static_cast<lark::Node*>(sender)->getTag();
    if (tag == kPracticeTag)
        replaceScene(lark::Transition::Kind::Fade, GameSence301Write::createScene(id));
    else if (tag == kRecordsTag)
        replaceScene(lark::Transition::Kind::Fade, GameSence301Record::createScene(id));
}

void GameSence301::keyback()
{
    playButtonSound();
    stopUpdateTimer();
    // Passing the id centres the list on the character just viewed, even after several page turns.
    replaceScene(lark::Transition::Kind::Fade, Game301GateSence::createScene(id));
}
