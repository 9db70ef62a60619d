/*
 * Draws one texture stretched over the node's content size. The factories differ only in how they
 * get the texture and end in createWithTexture(), which accepts null and still returns a sprite.
 * The sprite holds its own reference to the texture, taken in setTexture() and given back there or
 * in the destructor.
 */
#include "engine/core/Sprite.h"

#include "engine/core/Engine.h"
#include "engine/core/Renderer.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"
#include "engine/core/Tint.h"

namespace lark {

Sprite::Sprite()
{
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::~Sprite()
{
    if (texture_) texture_->release();
}

Sprite* Sprite::create(const std::string& imageName)
{
    return createWithTexture(Engine::current().textures().addImage(imageName));
}

Sprite* Sprite::createWithCachedImage(const std::string& imageName)
{
    return createWithTexture(Engine::current().textures().getTextureForKey(imageName));
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    auto* sprite = new Sprite;
    sprite->setTexture(texture);
    return autoreleased(sprite);
}

void Sprite::setTexture(Texture* texture)
{
    // Retains before releasing, so setting the texture already held cannot drop its last reference
    // in between.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    setContentSize(texture ? Size(static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                           : Size());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity)
{
    if (!texture_ || opacity <= 0) return;
    Size size = getContentSize();
    Rect source(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
    AffineTransform transform = nodeToWorld;
    // Mirrors inside the node before placing it: with height 40, y 0 goes to 40 and y 40 to 0, so
    // the sprite stays in its box.
    if (flippedY_) transform = nodeToWorld * AffineTransform{1, 0, 0, -1, 0, size.height};
    renderer.drawTexture(*texture_, source, size, transform, tintOf(getColor(), opacity));
}

}  // namespace lark
