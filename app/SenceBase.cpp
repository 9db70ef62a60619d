/*
 * Runs the creation steps common to the screens and gives them helpers for layout, labels, music
 * and frame animation. init() stores the window size and config before it calls the subclass's
 * build(), because the layout and text helpers read them; listeners and the timer follow only when
 * build() succeeds. Layout rests on an 800 × 480 design with three scales: the smaller axis ratio
 * for shapes, the larger for backgrounds, and one ratio per axis for panels.
 */
#include "app/SenceBase.h"

#include "app/ChoiceDialog.h"
#include "app/GameUtil.h"
#include "app/SideTrip.h"
#include "app/TextUtils.h"
#include "engine/core/Action.h"
#include "engine/core/Audio.h"
#include "engine/core/ConfigDictionary.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

namespace {
constexpr float kDesignWidth = 800, kDesignHeight = 480;
constexpr float kMoveSeconds = 1.0f;
constexpr const char* kUpdateKey = "update";
constexpr int kAnimationZ = 3;
constexpr int kBackgroundZ = -1;
// Over its background (added after it), under everything else.
constexpr int kBannerZ = kBackgroundZ;

// name1.png .. nameN.png
std::vector<std::string> frameFiles(const std::string& name, int count)
{
    // Numbering starts at 1, so count 3 asks for frames 1, 2 and 3; a count of 0 gives an empty
    // list.
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) files.push_back(composeName(name, i, ".png"));
    return files;
}
}  // namespace

bool SenceBase::init()
{
    if (!Layer::init()) return false;
    // The seed is in whole seconds, so two screens created within the same second start with the
    // same rand() sequence.
    if (setup_.seedRandom) std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Comes before build(), so the rule has taken effect even when build() then fails.
    applyMusicRule();
    lark::Engine& engine = lark::Engine::current();
    winSize = engine.director().getVisibleSize();
    config = &engine.config();
    if (!build()) return false;
    if (setup_.listeners) registerListeners();
    // Scheduled after build(), so a stopUpdateTimer() call made inside build() would not prevent
    // this timer.
    if (setup_.interval > 0) schedule([this](float dt) { update(dt); }, setup_.interval, kUpdateKey);
    lark::logScreenCreated(*this);
    return true;
}

void SenceBase::applyMusicRule() const
{
    lark::SimpleAudioPlayer& audio = lark::Engine::current().audio();
    if (setup_.music == Music::Stop) {
        if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
    } else if (setup_.music == Music::Own && GameUtil::isSoundOpen && setup_.ownMusic) {
        if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
        audio.playBackgroundMusic(setup_.ownMusic, true);
    }
}

void SenceBase::registerListeners()
{
    lark::EventDispatcher& events = lark::Engine::current().events();
    auto* touch = lark::TouchListenerOneByOne::create();
    touch->setSwallowTouches(false);
    // The handler's result goes back to the dispatcher, so an override returning false declines
    // that touch.
    touch->onTouchBegan = [this](lark::Touch* t) { return onTouchBegan(t); };
    touch->onTouchMoved = [this](lark::Touch* t) { onTouchMoved(t); };
    touch->onTouchEnded = [this](lark::Touch* t) { onTouchEnded(t); };
    touch->onTouchCancelled = [this](lark::Touch* t) { onTouchCancelled(t); };
    events.addListenerWithSceneGraphPriority(touch, this);
    auto* keys = lark::KeyListener::create();
    keys->onKeyReleased = [this](int keyCode) { onKeyReleased(keyCode); };
    events.addListenerWithSceneGraphPriority(keys, this);
}

void SenceBase::onKeyReleased(int keyCode)
{
    if (keyCode != lark::kKeyBack) return;
    // A dialog put over the screen from outside it (the damaged-package
    // notice) takes the back key before the screen, which does not know it.
    for (lark::Node* child : getChildren())
        if (auto* dialog = dynamic_cast<ChoiceDialog*>(child);
            dialog && dialog->isOpen() && dialog->getLocalZOrder() > ChoiceDialog::kZOrder) {
            // Only a dialog above the usual z order gets here; one at ChoiceDialog::kZOrder is
            // left to the screen's own keyback(). Returning at once also avoids walking a child
            // list that back() may have changed.
            dialog->back();
            return;
        }
    keyback();
}

void SenceBase::stopUpdateTimer()
{
    // Must be the key init() scheduled with, or the timer keeps running.
    unschedule(kUpdateKey);
}

void SenceBase::playButtonSound()
{
    lark::Engine::current().audio().playEffect("ef_btn.mp3", false, 1.0f, 0.0f, 1.0f);
}

void SenceBase::playGatedButtonSound()
{
    if (GameUtil::isSoundOpen) playButtonSound();
}

void SenceBase::replaceScene(lark::Transition::Kind kind, lark::Scene* scene)
{
    lark::Engine& engine = lark::Engine::current();
    // The transition shows what side_trip::routed returns, which need not be the scene passed in.
    engine.director().replaceScene(lark::Transition::create(kind, kMoveSeconds, side_trip::routed(engine, scene)));
}

lark::Action* SenceBase::pulse()
{
    // The factors 1.1 and 1 / 1.1 multiply to 1, so the node returns to its own scale after each
    // 1.2 s cycle instead of drifting.
    return lark::RepeatForever::create(
        lark::Sequence::create({lark::ScaleBy::create(0.6f, 1.1f), lark::ScaleBy::create(0.6f, 1 / 1.1f)}));
}

lark::Vec2 SenceBase::percent(float x, float y) const
{
    // In a 1280 × 720 window, (50, 10) gives (640, 72).
    return {winSize.width / 100 * x, winSize.height / 100 * y};
}

lark::Vec2 SenceBase::windowScale(lark::Size window)
{
    // A 1280 × 720 window has ratios 1.6 and 1.5, so the unit is 1.5 and a design-size image takes
    // 1200 × 720.
    const float unit = std::min(window.width / kDesignWidth, window.height / kDesignHeight);
    return {unit, unit};
}

float SenceBase::designScale() const
{
    return windowScale(winSize).x;
}

void SenceBase::setScaleFactors(lark::Node* node, float fx, float fy) const
{
    const float unit = designScale();
    node->setScale(unit * fx, unit * fy);
}

void SenceBase::stretchToWindow(lark::Node* node, float fx, float fy) const
{
    node->setScale(winSize.width / kDesignWidth * fx, winSize.height / kDesignHeight * fy);
}

float SenceBase::coverScale() const
{
    // For 1280 × 720 this is 1.6: a design-size image becomes 1280 × 768 and loses 24 pixels at
    // the top and at the bottom.
    return std::max(winSize.width / kDesignWidth, winSize.height / kDesignHeight);
}

lark::Sprite* SenceBase::addBackground(const std::string& image, bool cachedOnly)
{
    lark::Sprite* background = addSprite(image, 50, 50, 1, kBackgroundZ, cachedOnly);
    background->setName("background");
    coverWindow(background);
    // Added after the background because both share z -1, where the order of adding decides which
    // is drawn on top.
    addTitleBanner(image);
    return background;
}

// Where the background would show it (its top 62 design pixels below the
// design frame's top, the frame centred and covering the window), but never
// closer to the window's top than 2 % of its height: a 20:9 window cuts more
// than that off the frame.
void SenceBase::addTitleBanner(const std::string& backgroundImage)
{
    constexpr std::string_view kSuffix = ".png";
    if (!backgroundImage.ends_with(kSuffix)) return;
    // "menubg.png" looks for "menubg_banner.png"; a background without such a file simply gets no
    // banner.
    const std::string image =
        backgroundImage.substr(0, backgroundImage.size() - kSuffix.size()) + "_banner" + std::string(kSuffix);
    if (!lark::Engine::current().files().isFileExist(image)) return;
    constexpr float kDesignTop = 62, kEdge = 0.02f;
    // At 800 × 480 this is 240 - 178 = 62. At 1600 × 720 the cover scale is 2, so the frame gives
    // 360 - 356 = 4 and the 2 % edge wins with 14.4.
    const float fromTop =
        std::max(winSize.height * kEdge, winSize.height / 2 - (kDesignHeight / 2 - kDesignTop) * coverScale());
    lark::Sprite* banner = lark::Sprite::create(image);
    // Anchored at its top centre, so the position below sets the banner's top edge whatever its
    // height.
    banner->setAnchorPoint({0.5f, 1.0f});
    banner->setPosition(winSize.width / 2, winSize.height - fromTop);
    setScaleFactor(banner, 0.5f);
    banner->setName("title.banner");
    addChild(banner, kBannerZ);
}

lark::Size SenceBase::windowBox(lark::Size designBox) const
{
    return {designBox.width * winSize.width / kDesignWidth, designBox.height * winSize.height / kDesignHeight};
}

void SenceBase::setViewBox(lark::Node* view, lark::Size designBox) const
{
    const float unit = designScale();
    const lark::Size box = windowBox(designBox);
    // Dividing by the unit cancels the scale set next. At 1600 × 720 a 400 × 240 box is 800 × 360
    // in the window; with unit 1.5 the content is about 533 × 240, which scales back to 800 × 360.
    // The window must not be empty, or the unit is 0.
    view->setContentSize({box.width / unit, box.height / unit});
    view->setScale(unit);
}

lark::Sprite* SenceBase::addSprite(const std::string& image, float x, float y, float f, int z, bool cachedOnly)
{
    lark::Sprite* sprite = cachedOnly ? lark::Sprite::createWithCachedImage(image) : lark::Sprite::create(image);
    sprite->setPosition(percent(x, y));
    setScaleFactor(sprite, f);
    addChild(sprite, z);
    return sprite;
}

lark::Label* SenceBase::addLabel(const std::string& text, float fontSize, float x, float y, float f, int z,
                                 lark::Color3B color, lark::Size box)
{
    lark::Label* label = lark::Label::createWithSystemFont(text, "Arial", fontSize, box, lark::TextHAlignment::Left,
                                                           lark::TextVAlignment::Top);
    label->setPosition(percent(x, y));
    setScaleFactor(label, f);
    label->setTextColor({color.r, color.g, color.b, 255});
    addChild(label, z);
    return label;
}

// A child drawn before its parent (negative z) that follows the label.
void SenceBase::addBadge(lark::Label* label, const std::string& image, float f) const
{
    lark::Sprite* badge = lark::Sprite::create(image);
    const lark::Size size = label->getContentSize();
    // In the label's own coordinates and measured now, so a later text change does not recentre
    // the badge.
    badge->setPosition(size.width / 2, size.height / 2);
    const float labelScale = label->getScaleX();
    // The badge inherits the label's scale, so that is divided out: with design scale 1.5, f 0.5
    // and label scale 3 it gets 0.25 and shows at 0.75. A label at scale 0 gives 0 instead of a
    // division by zero.
    badge->setScale(labelScale > 0 ? designScale() * f / labelScale : 0);
    label->addChild(badge, -1);
}

std::string SenceBase::text(const std::string& key) const
{
    // config is null until init() sets it, so an earlier call gives "".
    return config ? config->getString(key, "") : "";
}

lark::Sprite* SenceBase::runAnimOnce(const std::string& name, int count, int x, int y, float f, float delay)
{
    lark::Sprite* sprite =
        addSprite(name + "1.png", static_cast<float>(x), static_cast<float>(y), f, kAnimationZ, true);
    playAnimOn(sprite, name, count, delay);
    return sprite;
}

lark::Sprite* SenceBase::runAnimOnce(const std::string& name, int count, lark::Vec2 position, float f, float delay)
{
    lark::Sprite* sprite = lark::Sprite::create(name + "1.png");
    // Already in window pixels, so it does not go through percent() as the other overload's does.
    sprite->setPosition(position);
    setScaleFactor(sprite, f);
    addChild(sprite, kAnimationZ);
    playAnimOn(sprite, name, count, delay);
    return sprite;
}

void SenceBase::playAnimOn(lark::Sprite* sprite, const std::string& name, int count, float delay)
{
    auto* animation = lark::Animation::createWithFiles(frameFiles(name, count), delay, false);
    // Removal is the last step of the sequence: 8 frames at 0.1 s leave the sprite up for about
    // 0.8 s, after which a caller's pointer must not be used.
    sprite->runAction(lark::Sequence::create({lark::Animate::create(animation), lark::RemoveSelf::create(true)}));
}

void SenceBase::runAnimRepeatForever(lark::Sprite* sprite, const std::string& name, int count, float delay)
{
    auto* animation = lark::Animation::createWithFiles(frameFiles(name, count), delay, true);
    // No removal step here: the cycle runs until the action is stopped or the sprite goes.
    sprite->runAction(lark::RepeatForever::create(lark::Animate::create(animation)));
}
