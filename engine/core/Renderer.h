// What the scene graph needs from a drawing backend: textured and solid
// quads under an affine transform, clipping, and off-screen surfaces that
// can be drawn into, drawn as textures and read back. Window coordinates,
// origin bottom left. Implemented by backends (no SDL here).
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Texture.h"

#include <memory>

namespace lark {

// An off-screen RGBA drawing surface, initially transparent.
class Surface {
public:
    virtual ~Surface() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The surface's pixels, rows top to bottom, straight alpha.
    virtual Image readPixels() = 0;
    // The same for the rectangle of `width` x `height` pixels whose top
    // left pixel is (x, y) counted from the surface's top left; it lies
    // inside the surface.
    virtual Image readRegion(int x, int y, int width, int height) = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual Size outputSize() const = 0;
    // Starts a frame on the output (or on the current surface) cleared to `clear`.
    virtual void beginFrame(Color4B clear) = 0;
    virtual void endFrame() = 0;

    // Draws `source` (in texture pixels, origin top left) of `texture` as a
    // rectangle of `size` at the node origin, through `nodeToWorld`,
    // modulated by `tint` (alpha = opacity).
    virtual void drawTexture(Texture& texture, const Rect& source, Size size, const AffineTransform& nodeToWorld,
                             Color4B tint) = 0;
    virtual void drawSurface(Surface& surface, Size size, const AffineTransform& nodeToWorld, Color4B tint) = 0;
    virtual void fillRect(Size size, const AffineTransform& nodeToWorld, Color4B color) = 0;

    // Clip rectangles in window coordinates; nested clips intersect.
    virtual void pushClip(const Rect& windowRect) = 0;
    virtual void popClip() = 0;

    virtual std::unique_ptr<Surface> createSurface(int width, int height) = 0;
    // Redirects drawing into `surface` until popSurface().
    virtual void pushSurface(Surface& surface) = 0;
    virtual void popSurface() = 0;
    virtual void clear(Color4B color) = 0;  // the current target
    // Sets the pixels of a rectangle of the current target (window
    // coordinates of that target) to `color`, blending nothing; a renderer
    // that cannot clears the whole target.
    virtual void clearRect(const Rect& rect, Color4B color)
    {
        (void)rect;
        clear(color);
    }
    // The pixels of the output as last drawn (none from a window that
    // shows its frames without keeping them).
    virtual Image readOutput() = 0;
};

}  // namespace lark
