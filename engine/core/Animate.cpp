/*
 * Builds frame lists from image files and plays them on a sprite. Animate maps progress to a frame
 * index in update() and changes the texture only when that index changes. The texture found at the
 * start is kept so that stop() can put it back if the animation asks for it.
 */
#include "engine/core/Action.h"
#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"

#include <algorithm>

namespace lark {

Animation* Animation::createWithFiles(const std::vector<std::string>& files, float delayPerFrame,
                                      bool restoreOriginalFrame)
{
    auto* animation = new Animation;
    TextureCache& cache = Engine::current().textures();
    for (const std::string& file : files) {
        if (Texture* texture = cache.addImage(file)) {
            texture->retain();
            animation->frames_.push_back(texture);
        }
    }
    animation->delay_ = delayPerFrame;
    animation->restore_ = restoreOriginalFrame;
    return autoreleased(animation);
}

Animation::~Animation()
{
    for (Texture* texture : frames_) texture->release();
}

Animate* Animate::create(Animation* animation)
{
    return autoreleased(new Animate(animation));
}

Animate::Animate(Animation* animation)
    : FiniteTimeAction(animation->delayPerFrame() * static_cast<float>(animation->frames().size())),
      animation_(animation)
{
    animation_->retain();
}

Animate::~Animate()
{
    if (original_) original_->release();
    animation_->release();
}

void Animate::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    // The same action can be started again, so the texture held from an earlier run is let go
    // first.
    if (original_) original_->release();
    original_ = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        original_ = sprite->getTexture();
        if (original_) original_->retain();
    }
    // Matches no frame, so the first update sets a texture even on a replay.
    shown_ = -1;
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->frames();
    if (!sprite || frames.empty()) return;
    // Frame i is shown during [i, i+1) delays; the last one stays at the end.
    const int count = static_cast<int>(frames.size());
    // With 4 frames, t = 0.5 gives 2.0001 and so frame 2, while t = 1 gives 4 and is capped to 3.
    // The small addend keeps rounding just below a whole number from showing the previous frame.
    const int index = std::min(count - 1, static_cast<int>(t * static_cast<float>(count) + 1e-4f));
    if (index != shown_) {
        shown_ = index;
        sprite->setTexture(frames[index]);
    }
}

void Animate::stop()
{
    if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && animation_->restoresOriginalFrame() && original_)
        sprite->setTexture(original_);
    // Comes last because it clears target_, which the restore above needs.
    FiniteTimeAction::stop();
}

Animate* Animate::clone() const
{
    return create(animation_);
}

}  // namespace lark
