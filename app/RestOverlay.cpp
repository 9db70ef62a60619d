/*
 * Lays a calm picture, a line of text and a parent button over the current screen, and holds sound
 * and input until it is taken off. A subclass calls buildLook from build(), which creates the gate
 * and button that the key and touch handlers rely on. onEnter saves the sound state and onExit
 * puts it back, with holding_ keeping the two paired.
 */
#include "app/RestOverlay.h"

#include "app/ParentGate.h"
#include "engine/core/Action.h"
#include "engine/core/Audio.h"
#include "engine/core/AudioMute.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/ui/TextFloor.h"

#include <cmath>

namespace {

constexpr lark::Color3B kSky{40, 60, 100};
constexpr lark::Color3B kText{250, 246, 230};

}  // namespace

// Leave, because music stopped at creation would not come back: onExit only resumes ids that
// onEnter paused.
RestOverlay::RestOverlay() : SenceBase({.music = Music::Leave, .seedRandom = false}) {}

void RestOverlay::buildLook(const std::string& name, const std::string& line, const std::string& gateAction)
{
    gateAction_ = gateAction;
    setName(name);
    lark::Sprite* sky = addBackground("menubg.png", false);
    sky->setColor(kSky);
    lark::Sprite* calm = addSprite("rest_moon.png", 50, 62, 0.9f, 1, false);
    calm->setName(name + ".picture");
    calm->runAction(lark::RepeatForever::create(
        lark::Sequence::create({lark::ScaleBy::create(3, 1.08f), lark::ScaleBy::create(3, 1.08f)->reverse()})));
    lark::Label* words = addLabel(line, 30, 50, 28, 1, 2, kText);
    words->setName(name + ".text");
    lark::ui::TextFloor::raiseToReadable(*words, winSize);
    parentButton_ = addSprite("rest_parent_btn.png", 90, 10, 0.6f, 2, false);
    parentButton_->setName(name + ".parent");
    lark::Label* parents = addLabel(text("parents_button"), 24, 90, 10, 1, 3, {255, 255, 255});
    lark::ui::TextFloor::raiseToReadable(*parents, winSize);
    gate_ = ParentGate::create(*this);
}

void RestOverlay::showOver(lark::Node* scene)
{
    scene->addChild(this, kZOrder);
}

void RestOverlay::dismiss()
{
    // Leaving a running scene leads to onExit, which restores the sound; nothing touches the
    // object after this, as its parent may hold the last reference.
    if (getParent()) removeFromParent();
}

// Sounds are held while the overlay is on the stage, whatever takes it off.
void RestOverlay::onEnter()
{
    SenceBase::onEnter();
    lark::Engine& engine = lark::Engine::current();
    engine.events().setModalNode(this);
    // A second entry without an exit would read the overlay's own mute into wasMuted_, and onExit
    // would then leave the app silent.
    if (holding_) return;
    holding_ = true;
    lark::AudioEngine& audio = engine.audioEngine();
    pausedSounds_ = audio.playingIds();
    for (int id : pausedSounds_) audio.pause(id);
    wasMuted_ = engine.audioMute().isMuted();
    engine.audioMute().setMuted(true);
}

void RestOverlay::onExit()
{
    lark::Engine& engine = lark::Engine::current();
    // Cleared only while still ours, so a node made modal later keeps its role.
    if (engine.events().modalNode() == this) engine.events().setModalNode(nullptr);
    if (holding_) {
        holding_ = false;
        engine.audioMute().setMuted(wasMuted_);
        for (int id : pausedSounds_) engine.audioEngine().resume(id);
        pausedSounds_.clear();
    }
    SenceBase::onExit();
}

void RestOverlay::openGate()
{
    if (gate_->isOpen()) return;
    const double now = lark::Engine::current().director().getTime();
    // gatePassed_ is read when the gate is passed, so a callback set while it is open still
    // counts.
    gate_->open(gateAction_, static_cast<std::uint32_t>(std::llround(now * 1000)), [this] {
        if (gatePassed_) gatePassed_();
    });
}

void RestOverlay::keyback()
{
    if (gate_->isOpen())
        gate_->close();
    else
        openGate();
}

bool RestOverlay::onTouchBegan(lark::Touch* touch)
{
    // The open gate takes its own touches.
    if (!gate_->isOpen() && lark::hitTest(parentButton_, touch->getLocation())) openGate();
    return true;
}
