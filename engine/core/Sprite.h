// A node that draws a texture. A sprite whose image is missing has no
// texture and a zero content size, and draws nothing.
#pragma once

#include "engine/core/Node.h"

#include <string>

namespace lark {

class Texture;

class Sprite : public Node {
public:
    // Loads through the texture cache (reads the file when not cached).
    static Sprite* create(const std::string& imageName);
    // Takes the image from the texture cache only, never from the disk.
    static Sprite* createWithCachedImage(const std::string& imageName);
    static Sprite* createWithTexture(Texture* texture);

    void setTexture(Texture* texture);  // resizes content to the texture
    Texture* getTexture() const { return texture_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    Sprite();
    ~Sprite() override;

private:
    Texture* texture_ = nullptr;
    bool flippedY_ = false;
};

}  // namespace lark
