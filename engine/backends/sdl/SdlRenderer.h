// The Renderer on an SDL_Renderer: textured and solid quads through
// SDL_RenderGeometry, clip rectangles, target textures as surfaces. Used by
// the desktop window (accelerated or software) and, on an SDL_Surface, by
// the headless host. Converts the engine's bottom-left origin to SDL's.
#pragma once

#include "engine/core/Renderer.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace lark {

class SdlRenderer : public Renderer {
public:
    // Takes ownership of `renderer`.
    explicit SdlRenderer(SDL_Renderer* renderer);
    // A software renderer drawing into a new RGBA surface (no window, no display).
    static std::unique_ptr<SdlRenderer> createSoftware(int width, int height);
    ~SdlRenderer() override;

    SDL_Renderer* sdl() const { return renderer_; }
    bool isAccelerated() const;

    Size outputSize() const override;
    void beginFrame(Color4B clear) override;
    void endFrame() override;
    void drawTexture(Texture& texture, const Rect& source, Size size, const AffineTransform& nodeToWorld,
                     Color4B tint) override;
    void drawSurface(Surface& surface, Size size, const AffineTransform& nodeToWorld, Color4B tint) override;
    void fillRect(Size size, const AffineTransform& nodeToWorld, Color4B color) override;
    void pushClip(const Rect& windowRect) override;
    void popClip() override;
    std::unique_ptr<Surface> createSurface(int width, int height) override;
    void pushSurface(Surface& surface) override;
    void popSurface() override;
    void clear(Color4B color) override;
    void clearRect(const Rect& rect, Color4B color) override;
    Image readOutput() override;

    // With presenting on, endFrame() shows the frame (windows); the pixels
    // are read back before that, so readOutput() still sees the last frame.
    void setPresents(bool presents) { presents_ = presents; }

private:
    struct Target {
        SDL_Texture* texture;  // nullptr: the output
        int height;
        std::vector<SDL_Rect> clips;
    };

    SDL_Texture* upload(Texture& texture);
    void drawQuad(SDL_Texture* texture, float u0, float v0, float u1, float v1, Size size,
                  const AffineTransform& nodeToWorld, Color4B tint);
    bool copyAxisAligned(SDL_Texture* texture, const Rect& source, Size size, const AffineTransform& nodeToWorld,
                         Color4B tint);
    void applyClip();
    Image readTarget(int width, int height);
    Target& target() { return targets_.back(); }

    SDL_Renderer* renderer_;
    SDL_Surface* ownedSurface_ = nullptr;
    std::shared_ptr<bool> alive_;
    std::vector<Target> targets_;
    bool presents_ = false;
    Image lastFrame_;
};

}  // namespace lark
