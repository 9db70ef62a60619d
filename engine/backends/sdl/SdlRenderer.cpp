/*
 * Draws the engine's quads, clips and off-screen surfaces with SDL. A texture is uploaded when its
 * version has changed, then an upright quad goes out as a rectangle copy, scaled beforehand if
 * need be, and a turned or mirrored one as a grid of triangles. Targets form a stack with the
 * output at the bottom; each entry has its own height, which flips y, and its own clips. Scaled
 * copies are aged by the frame number that endFrame() advances. Textures and surfaces can outlive
 * the renderer, so they share a flag that tells them whether it still lives.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lark {
namespace {

// Pixels are kept in the format SDL's software blitters have fast paths for;
// images (RGBA bytes) are converted once, when uploaded.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// A scaled copy is kept only while it is drawn in every frame or every
// other, and all of them together hold at most this many windows of pixels.
constexpr std::size_t kScaledCopyWindows = 4;

// A target texture that starts out fully transparent and blends when drawn. It holds the
// renderer's shared flag because SDL frees a renderer's textures with it, and a surface destroyed
// later must not free its own again.
class SdlSurface : public Surface {
public:
    SdlSurface(SDL_Renderer* renderer, int width, int height, std::shared_ptr<bool> alive)
        : renderer_(renderer), width_(width), height_(height), alive_(std::move(alive))
    {
        texture_ = SDL_CreateTexture(renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!texture_) throw std::runtime_error(SDL_GetError());
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        // A surface can be created while another target is being drawn into, so that target is put
        // back after the clear.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, texture_);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, previous);
    }
    ~SdlSurface() override
    {
        if (*alive_) SDL_DestroyTexture(texture_);
    }
    int width() const override { return width_; }
    int height() const override { return height_; }
    Image readPixels() override { return readRegion(0, 0, width_, height_); }
    // The region is in SDL's terms, counted from the top-left corner with y down, and rows come
    // back in that order. An empty region returns before the render target is touched.
    Image readRegion(int x, int y, int width, int height) override
    {
        Image image;
        image.width = width;
        image.height = height;
        image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
        if (image.rgba.empty()) return image;
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, texture_);
        const SDL_Rect region{x, y, width, height};
        SDL_RenderReadPixels(renderer_, &region, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4);
        SDL_SetRenderTarget(renderer_, previous);
        return image;
    }
    SDL_Texture* texture() const { return texture_; }

private:
    SDL_Renderer* renderer_;
    int width_, height_;
    std::shared_ptr<bool> alive_;
    SDL_Texture* texture_ = nullptr;
};

SDL_Color toSdl(Color4B c)
{
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

// An uploaded texture and, on a software renderer, copies of parts of it
// scaled to sizes they are drawn at; destroyed only while its renderer
// lives (SDL frees the rest with the renderer).
struct SdlRenderer::GpuTexture {
    struct ScaledCopy {
        SDL_Rect source;
        int width, height;
        SDL_Texture* texture;  // nullptr: drawn at this size once so far
        // Stamped with frame_ at each draw, also while there is no texture yet; dropUnusedCopies()
        // goes by it.
        unsigned long long lastFrame;
    };
    SDL_Texture* texture = nullptr;
    // Every pixel opaque: copied without blending.
    bool opaque = false;
    std::vector<ScaledCopy> scaled;
    bool listed = false;  // in the renderer's list of textures with copies
    // The flag object of the renderer that made the texture; upload() also compares it to tell one
    // renderer's textures from another's.
    std::shared_ptr<bool> rendererAlive;

    void dropCopies()
    {
        for (const ScaledCopy& copy : scaled) SDL_DestroyTexture(copy.texture);
        scaled.clear();
    }
    ~GpuTexture()
    {
        if (!*rendererAlive) return;
        SDL_DestroyTexture(texture);
        dropCopies();
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), alive_(std::make_shared<bool>(true))
{
    // Solid quads have no texture to carry a blend mode, so they take the renderer's; clearRect()
    // changes it and must put it back.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    accelerated_ = isAccelerated();
    // The output is the entry with a null texture. popSurface() leaves it in place, so target()
    // has an entry to return.
    targets_.push_back({nullptr, static_cast<int>(outputSize().height), {}});
}

std::unique_ptr<SdlRenderer> SdlRenderer::createSoftware(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
    if (!surface) throw std::runtime_error(SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // Nothing owns the surface yet, so it has to be freed before the throw.
        SDL_FreeSurface(surface);
        throw std::runtime_error(SDL_GetError());
    }
    auto result = std::make_unique<SdlRenderer>(renderer);
    result->ownedSurface_ = surface;
    return result;
}

// The flag falls before the renderer goes, so that textures and surfaces destroyed later leave
// their SDL textures alone. The owned surface goes last, because the software renderer draws into
// it.
SdlRenderer::~SdlRenderer()
{
    *alive_ = false;
    SDL_DestroyRenderer(renderer_);
    if (ownedSurface_) SDL_FreeSurface(ownedSurface_);
}

bool SdlRenderer::isAccelerated() const
{
    // Zeroed first, so a failed query counts as not accelerated.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

Size SdlRenderer::outputSize() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::beginFrame(Color4B color)
{
    // The output can change size between frames while a texture cannot. This height flips y in the
    // draws that follow, so it must be fresh before them.
    target().height = target().texture ? target().height : static_cast<int>(outputSize().height);
    clear(color);
}

void SdlRenderer::endFrame()
{
    // Has to run before the frame number goes up: copies drawn just now still carry the current
    // number.
    dropUnusedCopies();
    ++frame_;
    if (!presents_) return;
    // The pixels must be read before the present. readTarget() reads the current target, so pushed
    // surfaces have to be popped by now for this to be the output.
    if (keepsFrames_) {
        const Size size = outputSize();
        lastFrame_ = readTarget(static_cast<int>(size.width), static_cast<int>(size.height));
    }
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::clear(Color4B color)
{
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
    applyClip();
}

// Overwrites the pixels, alpha included, so a transparent color erases instead of leaving them as
// they were. Edges are rounded outward: on a target 720 high, y from 10.5 to 20.5 becomes rows 699
// up to 710. An active clip still applies.
void SdlRenderer::clearRect(const Rect& rect, Color4B color)
{
    const float h = static_cast<float>(target().height);
    const int x0 = static_cast<int>(std::floor(rect.minX())), x1 = static_cast<int>(std::ceil(rect.maxX()));
    const int y0 = static_cast<int>(std::floor(h - rect.maxY())), y1 = static_cast<int>(std::ceil(h - rect.minY()));
    const SDL_Rect pixels{x0, y0, x1 - x0, y1 - y0};
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &pixels);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
}

// Gives this renderer's copy of the texture, refreshed if the image's version moved on. The result
// is nullptr for an image without pixels or when SDL cannot create the texture, and callers then
// draw nothing.
std::shared_ptr<SdlRenderer::GpuTexture> SdlRenderer::upload(Texture& texture)
{
    auto gpu = std::static_pointer_cast<GpuTexture>(texture.gpuHandle);
    // Each renderer has its own flag object, so equal pointers mean that this renderer made the
    // texture.
    const bool mine = gpu && gpu->rendererAlive == alive_;
    if (mine && texture.gpuVersion == texture.version()) return gpu;
    const Image& image = texture.image();
    if (image.width <= 0 || image.height <= 0) return nullptr;
    if (!mine || !gpu->texture) {
        gpu = std::make_shared<GpuTexture>();
        gpu->rendererAlive = alive_;
        gpu->texture = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (!gpu->texture) return nullptr;
        SDL_SetTextureBlendMode(gpu->texture, SDL_BLENDMODE_BLEND);
        texture.gpuHandle = gpu;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(gpu->texture, nullptr, nullptr, &w, &h);
    // An SDL texture cannot change size. With the handle dropped, the second call creates one that
    // fits the image, so this recurses only once.
    if (w != image.width || h != image.height) {
        texture.gpuHandle.reset();
        return upload(texture);
    }
    // The image must hold width * height * 4 bytes without row padding, since both pitches are
    // width * 4.
    std::vector<std::uint8_t> converted(image.rgba.size());
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                      kPixelFormat, converted.data(), image.width * 4);
    SDL_UpdateTexture(gpu->texture, nullptr, converted.data(), image.width * 4);
    gpu->opaque = true;
    // Stops at the first pixel whose alpha is not 255.
    for (std::size_t alpha = 3; alpha < image.rgba.size() && gpu->opaque; alpha += 4)
        gpu->opaque = image.rgba[alpha] == 255;
    // The scaled copies show the old pixels. Their bytes stay in scaledBytes_ until the end of the
    // frame, when the sum is made anew.
    gpu->dropCopies();
    texture.gpuVersion = texture.version();
    return gpu;
}

// The software renderer loses texture precision on large triangles, so a
// quad is cut into cells of at most kCell pixels on screen.
void SdlRenderer::drawQuad(SDL_Texture* texture, float u0, float v0, float u1, float v1, Size size,
                           const AffineTransform& nodeToWorld, Color4B tint)
{
    constexpr float kCell = 128;
    const float h = static_cast<float>(target().height);
    // The length of the transformed x axis gives the scale whatever the turn: a quarter turn at
    // scale 2 has a = 0 and b = 2 or -2, and still gives 2.
    const float screenW = size.width * std::hypot(nodeToWorld.a, nodeToWorld.b);
    const float screenH = size.height * std::hypot(nodeToWorld.c, nodeToWorld.d);
    // A width of 300 pixels gives ceil(300 / 128) = 3 cells of 100. At least one cell is needed
    // for a division by nx, and past 64 * 128 = 8192 pixels the cells grow instead of their
    // number.
    const int nx = std::clamp(static_cast<int>(std::ceil(screenW / kCell)), 1, 64);
    const int ny = std::clamp(static_cast<int>(std::ceil(screenH / kCell)), 1, 64);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(static_cast<std::size_t>((nx + 1) * (ny + 1)));
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const float fx = static_cast<float>(i) / nx, fy = static_cast<float>(j) / ny;
            const Vec2 p = nodeToWorld.apply({size.width * fx, size.height * fy});
            // Node space has y up: its bottom edge takes the texture's bottom row (v1).
            vertices.push_back({{p.x, h - p.y}, toSdl(tint), {u0 + (u1 - u0) * fx, v1 + (v0 - v1) * fy}});
        }
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(nx * ny * 6));
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            // A row has nx + 1 vertices. With nx = 3, the second cell of the first row has a = 1,
            // b = 2, c = 6 and d = 5; its two triangles share the diagonal from a to c.
            const int a = j * (nx + 1) + i, b = a + 1, c = a + nx + 2, d = a + nx + 1;
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Quads that are neither turned nor mirrored go through SDL_RenderCopy,
// which the software renderer blits far faster than it rasterizes
// triangles. Edges are rounded to whole pixels, so pieces that meet (the
// slices of a nine-slice image) leave no gap between them.
bool SdlRenderer::windowPixels(Size size, const AffineTransform& nodeToWorld, SDL_Rect& pixels) const
{
    if (nodeToWorld.b != 0 || nodeToWorld.c != 0 || nodeToWorld.a <= 0 || nodeToWorld.d <= 0) return false;
    const Vec2 bottomLeft = nodeToWorld.apply({0, 0});
    const Vec2 topRight = nodeToWorld.apply({size.width, size.height});
    const float height = static_cast<float>(targets_.back().height);
    // Edges are rounded, not widths: quads from 0 to 10.4 and from 10.4 to 20.8 become 0 to 10 and
    // 10 to 21, meeting at 10 though one is a pixel wider.
    const int x0 = static_cast<int>(std::lround(bottomLeft.x)), x1 = static_cast<int>(std::lround(topRight.x));
    // The top edge in node space is the smaller y in SDL: on a target 720 high, y from 100 to 200
    // becomes 520 to 620.
    const int y0 = static_cast<int>(std::lround(height - topRight.y));
    const int y1 = static_cast<int>(std::lround(height - bottomLeft.y));
    pixels = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void SdlRenderer::copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& pixels, Color4B tint, bool opaque)
{
    // Opaque pixels blended give the pixels themselves; a plain copy is several times faster.
    const bool cover = opaque && tint.a == 255;
    if (cover) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopy(renderer_, texture, &source, &pixels);
    // Tint and blend mode stay with the texture, so they are put back: scaledCopy() would
    // otherwise bake the tint into its copy, and drawQuad() counts on blending.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    if (cover) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

// The software renderer scales and blends in one slow pass. Here a part
// drawn at another size is scaled first (plain nearest-pixel copies) and
// then blended unscaled; a part drawn at the same size again within a
// frame or two keeps its scaled copy, so still art (backgrounds, the
// tiles of a list) is scaled once rather than every frame. Cached or not,
// the pixels are the same.
void SdlRenderer::copyScaled(const std::shared_ptr<GpuTexture>& gpu, const SDL_Rect& source, const SDL_Rect& pixels,
                             Color4B tint)
{
    const std::size_t bytes = static_cast<std::size_t>(pixels.w) * static_cast<std::size_t>(pixels.h) * 4;
    const Size output = outputSize();
    const std::size_t windowBytes =
        static_cast<std::size_t>(output.width) * static_cast<std::size_t>(output.height) * 4;
    // A scaled copy is made at its full size, on screen or not, so very large ones are drawn
    // directly. For an output of 1280 by 720 the limit is 2 * 3,686,400 bytes.
    if (accelerated_ || bytes > 2 * windowBytes) {
        copy(gpu->texture, source, pixels, tint, gpu->opaque);
        return;
    }
    auto& copies = gpu->scaled;
    auto found = std::find_if(copies.begin(), copies.end(), [&](const GpuTexture::ScaledCopy& c) {
        return c.width == pixels.w && c.height == pixels.h && c.source.x == source.x && c.source.y == source.y &&
               c.source.w == source.w && c.source.h == source.h;
    });
    // The first draw at this size only makes a note of it and uses a throwaway copy below. If it
    // is drawn again before the note is dropped, the second draw makes the copy that is kept.
    if (found == copies.end()) {
        copies.push_back({source, pixels.w, pixels.h, nullptr, frame_});
        found = copies.end() - 1;
        // The flag keeps a texture with several copies from being listed more than once.
        if (!gpu->listed) {
            gpu->listed = true;
            texturesWithCopies_.push_back(gpu);
        }
    } else if (!found->texture && scaledBytes_ + bytes <= kScaledCopyWindows * windowBytes) {
        found->texture = scaledCopy(gpu->texture, source, pixels.w, pixels.h);
        // Counted only when the copy exists; after a failure the texture stays null and the next
        // draw tries again.
        if (found->texture) scaledBytes_ += bytes;
    }
    found->lastFrame = frame_;
    const SDL_Rect whole{0, 0, pixels.w, pixels.h};
    if (found->texture) {
        copy(found->texture, whole, pixels, tint, gpu->opaque);
        return;
    }
    // Reached on the first draw, when the budget is full, or when the kept copy could not be made.
    SDL_Texture* once = scaledCopy(gpu->texture, source, pixels.w, pixels.h);
    if (!once) {
        copy(gpu->texture, source, pixels, tint, gpu->opaque);
        return;
    }
    copy(once, whole, pixels, tint, gpu->opaque);
    // SDL flushes queued draws that use a texture before it destroys it, so the copy above still
    // reaches the target.
    SDL_DestroyTexture(once);
}

SDL_Texture* SdlRenderer::scaledCopy(SDL_Texture* texture, const SDL_Rect& source, int width, int height)
{
    SDL_Texture* scaled = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scaled) return nullptr;
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, scaled);
    // The new texture's content is undefined, so the source must replace it, alpha included,
    // rather than blend with it. The blending happens later, when the copy is drawn.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture, &source, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
    // Changing targets can lose SDL's clip, so the current target's is set again before drawing
    // goes on.
    applyClip();
    return scaled;
}

// Copies not drawn in this frame or the last go, and so do the textures
// that are gone.
void SdlRenderer::dropUnusedCopies()
{
    // Summed afresh each frame, which also takes off the copies that went with their texture or
    // were dropped by upload().
    std::size_t bytes = 0;
    std::erase_if(texturesWithCopies_, [&](const std::weak_ptr<GpuTexture>& owner) {
        const std::shared_ptr<GpuTexture> gpu = owner.lock();
        if (!gpu) return true;
        std::erase_if(gpu->scaled, [&](const GpuTexture::ScaledCopy& copy) {
            // In frame 10 a copy last drawn in 9 stays and one from 8 goes. The 1 is added on the
            // left because frame_ - 1 would wrap around in frame 0.
            if (copy.lastFrame + 1 >= frame_) {
                if (copy.texture)
                    bytes += static_cast<std::size_t>(copy.width) * static_cast<std::size_t>(copy.height) * 4;
                return false;
            }
            SDL_DestroyTexture(copy.texture);
            return true;
        });
        gpu->listed = !gpu->scaled.empty();
        return !gpu->listed;
    });
    scaledBytes_ = bytes;
}

void SdlRenderer::drawTexture(Texture& texture, const Rect& source, Size size, const AffineTransform& nodeToWorld,
                              Color4B tint)
{
    const std::shared_ptr<GpuTexture> gpu = upload(texture);
    if (!gpu || tint.a == 0) return;
    SDL_Rect pixels;
    if (windowPixels(size, nodeToWorld, pixels)) {
        if (pixels.w <= 0 || pixels.h <= 0) return;
        // The source counts image pixels from the top row. Fractions are cut off here, while
        // drawQuad() below keeps them.
        const SDL_Rect from{static_cast<int>(source.minX()), static_cast<int>(source.minY()),
                            static_cast<int>(source.size.width), static_cast<int>(source.size.height)};
        if (from.w == pixels.w && from.h == pixels.h)
            copy(gpu->texture, from, pixels, tint, gpu->opaque);
        else
            copyScaled(gpu, from, pixels, tint);
        return;
    }
    // Source pixels become fractions of the texture: x from 64 to 128 in an image 256 wide gives
    // 0.25 to 0.5.
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    drawQuad(gpu->texture, source.minX() / tw, source.minY() / th, source.maxX() / tw, source.maxY() / th, size,
             nodeToWorld, tint);
}

void SdlRenderer::drawSurface(Surface& surface, Size size, const AffineTransform& nodeToWorld, Color4B tint)
{
    if (tint.a == 0) return;
    // The cast is unchecked, so the surface must come from an SdlRenderer's createSurface().
    SDL_Texture* texture = static_cast<SdlSurface&>(surface).texture();
    SDL_Rect pixels;
    if (windowPixels(size, nodeToWorld, pixels)) {
        // A surface is not scanned for transparent pixels, so it is blended, not copied as opaque.
        if (pixels.w > 0 && pixels.h > 0) copy(texture, {0, 0, surface.width(), surface.height()}, pixels, tint, false);
        return;
    }
    drawQuad(texture, 0, 0, 1, 1, size, nodeToWorld, tint);
}

void SdlRenderer::fillRect(Size size, const AffineTransform& nodeToWorld, Color4B color)
{
    if (color.a == 0) return;
    // Without a texture the coordinates have no effect and the vertex color fills the quad.
    drawQuad(nullptr, 0, 0, 0, 0, size, nodeToWorld, color);
}

void SdlRenderer::pushClip(const Rect& windowRect)
{
    const float h = static_cast<float>(target().height);
    SDL_Rect rect{static_cast<int>(std::floor(windowRect.minX())), static_cast<int>(std::floor(h - windowRect.maxY())),
                  static_cast<int>(std::ceil(windowRect.size.width)),
                  static_cast<int>(std::ceil(windowRect.size.height))};
    // Each clip is cut to the one below it when pushed, so the top entry alone is the area in
    // force and a pop brings back the outer one.
    auto& clips = target().clips;
    if (!clips.empty()) {
        SDL_Rect both{};
        // Clips that do not meet leave an empty one, which applyClip() turns into drawing nothing;
        // clips pushed on top of it stay empty too.
        if (!SDL_IntersectRect(&rect, &clips.back(), &both)) both = {0, 0, 0, 0};
        rect = both;
    }
    clips.push_back(rect);
    applyClip();
}

void SdlRenderer::popClip()
{
    if (!target().clips.empty()) target().clips.pop_back();
    applyClip();
}

void SdlRenderer::applyClip()
{
    const auto& clips = target().clips;
    if (clips.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (clips.back().w <= 0 || clips.back().h <= 0) {
        // SDL treats an empty clip as none; clip to a point outside instead.
        SDL_Rect nowhere{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &nowhere);
    } else {
        SDL_RenderSetClipRect(renderer_, &clips.back());
    }
}

std::unique_ptr<Surface> SdlRenderer::createSurface(int width, int height)
{
    return std::make_unique<SdlSurface>(renderer_, width, height, alive_);
}

// The surface starts without clips, and the outer target's wait in their own entry until
// popSurface(). The entry holds a plain pointer, so the surface must live until it is popped.
void SdlRenderer::pushSurface(Surface& surface)
{
    auto& sdlSurface = static_cast<SdlSurface&>(surface);
    targets_.push_back({sdlSurface.texture(), sdlSurface.height(), {}});
    SDL_SetRenderTarget(renderer_, sdlSurface.texture());
    applyClip();
}

void SdlRenderer::popSurface()
{
    if (targets_.size() <= 1) return;
    targets_.pop_back();
    SDL_SetRenderTarget(renderer_, target().texture);
    applyClip();
}

Image SdlRenderer::readTarget(int width, int height)
{
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // A null region means the whole target, so width and height must be its full size for the
    // buffer to fit.
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4);
    return image;
}

Image SdlRenderer::readOutput()
{
    // Gives an empty image until a frame has been kept.
    if (presents_) return lastFrame_;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    Size size = outputSize();
    Image image = readTarget(static_cast<int>(size.width), static_cast<int>(size.height));
    SDL_SetRenderTarget(renderer_, previous);
    return image;
}

}  // namespace lark
