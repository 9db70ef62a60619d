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

    // With presenting on, endFrame() shows the frame (windows), and its
    // pixels are gone: readOutput() then gives the last frame only while
    // frames are kept, each read back before it is shown (a copy of the
    // window every frame, so only for checks).
    void setPresents(bool presents) { presents_ = presents; }
    void setKeepsFrames(bool keeps) { keepsFrames_ = keeps; }

private:
    struct Target {
        SDL_Texture* texture;  // nullptr: the output
        int height;
        std::vector<SDL_Rect> clips;
    };

    struct GpuTexture;

    std::shared_ptr<GpuTexture> upload(Texture& texture);
    void drawQuad(SDL_Texture* texture, float u0, float v0, float u1, float v1, Size size,
                  const AffineTransform& nodeToWorld, Color4B tint);
    // The target pixels a quad covers; false when it is turned or mirrored.
    bool windowPixels(Size size, const AffineTransform& nodeToWorld, SDL_Rect& pixels) const;
    void copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& pixels, Color4B tint, bool opaque);
    void copyScaled(const std::shared_ptr<GpuTexture>& gpu, const SDL_Rect& source, const SDL_Rect& pixels,
                    Color4B tint);
    SDL_Texture* scaledCopy(SDL_Texture* texture, const SDL_Rect& source, int width, int height);
    void dropUnusedCopies();
    void applyClip();
    Image readTarget(int width, int height);
    Target& target() { return targets_.back(); }

    SDL_Renderer* renderer_;
    SDL_Surface* ownedSurface_ = nullptr;
    std::shared_ptr<bool> alive_;
    std::vector<Target> targets_;
    bool presents_ = false;
    bool keepsFrames_ = false;
    bool accelerated_ = false;
    Image lastFrame_;
    // Frames drawn; the textures holding scaled copies and those copies' bytes.
    unsigned long long frame_ = 0;
    std::vector<std::weak_ptr<GpuTexture>> texturesWithCopies_;
    std::size_t scaledBytes_ = 0;
};

}  // namespace lark
