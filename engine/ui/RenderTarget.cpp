#include "engine/ui/RenderTarget.h"

#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Renderer.h"
#include "engine/core/Texture.h"
#include "engine/core/WorkTracker.h"

#include <system_error>
#include <thread>

namespace lark::ui {

namespace {

bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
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
}

void RenderTarget::clear(Color4B color)
{
    const bool bracket = !drawing_;
    if (bracket) begin();
    renderer().clear(color);
    if (bracket) end();
}

Image RenderTarget::readPixels() const
{
    return surface_->readPixels();
}

bool RenderTarget::saveToFile(const std::string& name, SaveCompletion completion)
{
    if (!isPlainFileName(name)) return false;
    pending_.push_back({Engine::current().files().getWritablePath() + name, std::move(completion)});
    return true;
}

// The read back is a copy of the canvas as it stands; drawing on after
// the flush changes nothing in the files being written.
void RenderTarget::flush()
{
    if (pending_.empty()) return;
    std::vector<PendingSave> saves;
    saves.swap(pending_);
    const auto pixels = std::make_shared<const Image>(readPixels());
    for (PendingSave& save : saves) startWriting(pixels, std::move(save));
}

// A short-lived thread a file: saves are rare (one a practice screen), and
// the hosts wait for tracked work at frame ends and before the engine goes.
// Should no thread start, the file is written here rather than lost.
void RenderTarget::startWriting(std::shared_ptr<const Image> pixels, PendingSave save)
{
    WorkTracker& work = Engine::current().work();
    const std::function<void()> job =
        work.tracked([&work, pixels = std::move(pixels), save = std::move(save), self = self_]() mutable {
            const bool written = pixels->savePng(save.fullPath, kPngCompressionLevel, true);
            work.post([save = std::move(save), self = std::move(self), written]() mutable {
                if (written) Engine::current().log().write("file_written", {{"path", save.fullPath}});
                if (RenderTarget* target = *self) target->finishSave(save, written);
            });
        });
    try {
        std::thread(job).detach();
    } catch (const std::system_error&) {
        job();
    }
}

// The completion may queue another save or release the canvas's owner, so
// the canvas is kept alive while it runs.
void RenderTarget::finishSave(PendingSave& save, bool written)
{
    if (!save.completion) return;
    retain();
    save.completion(this, save.fullPath, written);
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
