#include "engine/ui/RenderTarget.h"

#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Renderer.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/WorkTracker.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace lark::ui {

namespace {

bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Room around a drawn node's bounds for the pixels that rounding and
// filtering touch at its edges.
constexpr float kDrawnMargin = 2;

Rect unite(const Rect& a, const Rect& b)
{
    const float minX = std::min(a.minX(), b.minX()), minY = std::min(a.minY(), b.minY());
    return {minX, minY, std::max(a.maxX(), b.maxX()) - minX, std::max(a.maxY(), b.maxY()) - minY};
}

}  // namespace

RenderTarget* RenderTarget::create(int width, int height)
{
    Renderer* renderer = Engine::current().renderer();
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<Surface> surface = renderer->createSurface(width, height);
    if (!surface) return nullptr;
    auto* target = new RenderTarget;
    target->surface_ = std::move(surface);
    target->setAnchorPoint({0.5f, 0.5f});
    target->setContentSize({static_cast<float>(width), static_cast<float>(height)});
    return autoreleased(target);
}

RenderTarget::~RenderTarget()
{
    *self_ = nullptr;
    if (drawing_) end();
}

void RenderTarget::begin()
{
    if (drawing_) return;
    renderer().pushSurface(*surface_);
    drawing_ = true;
}

void RenderTarget::end()
{
    if (!drawing_) return;
    renderer().popSurface();
    drawing_ = false;
}

void RenderTarget::drawNode(Node* node)
{
    if (!node) return;
    const bool bracket = !drawing_;
    if (bracket) begin();
    node->visit(renderer(), AffineTransform::identity(), 1.0f);
    if (bracket) end();
    markDrawn(node);
}

// A childless sprite or canvas draws inside its box; for anything else the
// whole canvas counts as drawn on.
void RenderTarget::markDrawn(Node* node)
{
    const Size size = getContentSize();
    Rect box(0, 0, size.width, size.height);
    if ((dynamic_cast<Sprite*>(node) || dynamic_cast<RenderTarget*>(node)) && node->getChildren().empty()) {
        const Rect bounds = node->getBoundingBox();
        box = Rect(bounds.minX() - kDrawnMargin, bounds.minY() - kDrawnMargin, bounds.size.width + 2 * kDrawnMargin,
                   bounds.size.height + 2 * kDrawnMargin);
    }
    drawn_ = drawn_ ? unite(*drawn_, box) : box;
}

void RenderTarget::clear(Color4B color)
{
    const bool bracket = !drawing_;
    if (bracket) begin();
    renderer().clear(color);
    if (bracket) end();
    drawn_.reset();
}

void RenderTarget::clearRect(const Rect& rect, Color4B color)
{
    const bool bracket = !drawing_;
    if (bracket) begin();
    renderer().clearRect(rect, color);
    if (bracket) end();
}

Image RenderTarget::readPixels() const
{
    return surface_->readPixels();
}

bool RenderTarget::saveToFile(const std::string& name, SaveCompletion completion, SaveSteps steps)
{
    if (!isPlainFileName(name)) return false;
    pending_.push_back({Engine::current().files().getUserPath() + name, std::move(completion), std::move(steps)});
    return true;
}

// The snapshot is a copy of the canvas as it stands; drawing on after the
// flush changes nothing in the files being written.
void RenderTarget::flush()
{
    if (pending_.empty()) return;
    std::vector<PendingSave> saves;
    saves.swap(pending_);
    const auto shot = std::make_shared<const Snapshot>(snapshot());
    for (PendingSave& save : saves) startWriting(shot, std::move(save));
}

// Only the drawn part is read back here, so that the main thread does not
// copy a whole window of untouched pixels; they all have the colour of
// one pixel outside the drawn part (a corner, as the drawn part is a
// rectangle that is not the whole canvas).
RenderTarget::Snapshot RenderTarget::snapshot() const
{
    Snapshot shot;
    shot.width = surface_->width();
    shot.height = surface_->height();
    int left = 0, right = 0, bottom = 0, top = 0;
    if (drawn_) {
        left = std::clamp(static_cast<int>(std::floor(drawn_->minX())), 0, shot.width);
        right = std::clamp(static_cast<int>(std::ceil(drawn_->maxX())), left, shot.width);
        bottom = std::clamp(static_cast<int>(std::floor(drawn_->minY())), 0, shot.height);
        top = std::clamp(static_cast<int>(std::ceil(drawn_->maxY())), bottom, shot.height);
    }
    shot.regionX = left;
    shot.regionY = shot.height - top;
    shot.region = std::make_shared<Image>(surface_->readRegion(left, shot.regionY, right - left, top - bottom));
    const auto inRegion = [&](int x, int y) {
        return x >= left && x < right && y >= shot.regionY && y < shot.regionY + (top - bottom);
    };
    const int lastX = shot.width - 1, lastY = shot.height - 1;
    const std::array<std::pair<int, int>, 4> corners{{{0, 0}, {lastX, 0}, {0, lastY}, {lastX, lastY}}};
    for (const auto& [x, y] : corners) {
        if (inRegion(x, y)) continue;
        const Image corner = surface_->readRegion(x, y, 1, 1);
        std::memcpy(shot.outside.data(), corner.rgba.data(), 4);
        break;
    }
    return shot;
}

Image RenderTarget::Snapshot::whole() const
{
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (std::size_t at = 0; at < image.rgba.size(); at += 4) std::memcpy(&image.rgba[at], outside.data(), 4);
    if (region->rgba.empty()) return image;
    const std::size_t rowBytes = static_cast<std::size_t>(region->width) * 4;
    for (int row = 0; row < region->height; ++row) {
        std::memcpy(image.rgba.data() + (static_cast<std::size_t>(regionY + row) * width + regionX) * 4,
                    region->rgba.data() + row * rowBytes, rowBytes);
    }
    return image;
}

// A short-lived thread a file: saves are rare (one a practice screen), and
// the hosts wait for tracked work at frame ends and before the engine goes.
// Should no thread start, the file is written here rather than lost.
void RenderTarget::startWriting(std::shared_ptr<const Snapshot> shot, PendingSave save)
{
    WorkTracker& work = Engine::current().work();
    work.runDetached([&work, shot = std::move(shot), save = std::move(save), self = self_]() mutable {
        const int error = writeWithSteps(*shot, save);
        work.post([save = std::move(save), self = std::move(self), error]() mutable {
            if (error == 0) {
                Engine::current().log().write("file_written", {{"path", save.fullPath}});
            } else {
                const std::string reason = std::strerror(error);
                Engine::current().log().write("write_failed", {{"path", save.fullPath}, {"reason", reason}});
                std::fprintf(stderr, "versolark: %s was not saved: %s\n", save.fullPath.c_str(), reason.c_str());
            }
            if (RenderTarget* target = *self) target->finishSave(save, error);
        });
    });
}

// The error of the step that failed (EIO when it set none), 0 once written.
int RenderTarget::writeWithSteps(const Snapshot& shot, const PendingSave& save)
{
    const auto failed = [] { return errno != 0 ? errno : EIO; };
    const SaveSteps& steps = save.steps;
    errno = 0;
    if (steps.before && !steps.before(save.fullPath)) return failed();
    errno = 0;
    if (!shot.whole().savePng(save.fullPath, kPngCompressionLevel, true)) return failed();
    errno = 0;
    if (!steps.after || steps.after(save.fullPath)) return 0;
    const int error = failed();
    Files::removeRegularFile(save.fullPath);
    return error;
}

// The completion may queue another save or release the canvas's owner, so
// the canvas is kept alive while it runs.
void RenderTarget::finishSave(PendingSave& save, int error)
{
    lastSaveError_ = error;
    if (!save.completion) return;
    retain();
    save.completion(this, save.fullPath, error == 0);
    release();
}

void RenderTarget::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity)
{
    flush();
    const Color3B c = getColor();
    renderer.drawSurface(*surface_, getContentSize(), nodeToWorld,
                         {c.r, c.g, c.b, static_cast<std::uint8_t>(opacity * 255.0f + 0.5f)});
}

Renderer& RenderTarget::renderer() const
{
    return *Engine::current().renderer();
}

}  // namespace lark::ui
