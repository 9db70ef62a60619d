// An off-screen RGBA canvas of a fixed pixel size, initially transparent,
// shown as a node (centred on its position) the size of the canvas. Nodes
// are drawn into it between begin() and end(), in canvas coordinates
// (origin bottom left, one unit a pixel). saveToFile() queues a PNG of the
// canvas, alpha included, in the user's folder (Files::getUserPath). The next flush(),
// which the canvas also does when it is drawn, reads back the part drawn
// on since the last clear (the canvas keeps its bounds; all drawing goes
// through drawNode() and clear()) and hands it to a worker thread tracked
// by the engine's WorkTracker: the whole picture is put together, encoded
// and written synced under a temporary name there, then renamed. The
// `file_written` event and the completion run on the main thread, in the
// posted work of a later frame, once the file is complete.
#pragma once

#include "engine/core/Node.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lark {
class Surface;
struct Image;
}  // namespace lark

namespace lark::ui {

class RenderTarget : public Node {
public:
    // `written` is false when the file could not be written (nothing is
    // left under `fullPath` then).
    using SaveCompletion = std::function<void(RenderTarget* target, const std::string& fullPath, bool written)>;
    // Steps of a save that run on the writing thread, given the full path:
    // `before` ahead of the write (false: nothing is written), `after` once
    // the file is complete (false: the file is removed again). A save is
    // written only when every step succeeded. They must not touch the
    // scene or the engine's main-thread state.
    struct SaveSteps {
        std::function<bool(const std::string&fullPath)> before, after;
    };

    // zlib level 1 without row filters: about as small as the libpng
    // defaults on drawings, several times faster (see bench/engine_ui).
    static constexpr int kPngCompressionLevel = 1;

    // Nothing when the engine has no renderer or the size is not positive.
    static RenderTarget* create(int width, int height);

    void begin();
    void end();
    // Draws `node` and its children at their positions in the canvas;
    // outside begin()/end() it brackets itself.
    void drawNode(Node* node);
    void clear(Color4B color);
    // Only a rectangle of the canvas (canvas coordinates); what was drawn
    // there still counts as drawn on.
    void clearRect(const Rect& rect, Color4B color);
    Image readPixels() const;
    // Whether anything was drawn since the last clear.
    bool drawnOn() const { return drawn_.has_value(); }

    // `name` must be a plain file name (no folders); false, and nothing
    // queued, otherwise. The completion runs once the write has ended, and
    // only while the canvas still exists.
    bool saveToFile(const std::string& name, SaveCompletion completion = {}, SaveSteps steps = {});
    // Why the last save failed (an errno value, logged as "write_failed"
    // with the file's path); 0 when it was written.
    int lastSaveError() const { return lastSaveError_; }
    // Takes the pixels for the queued files and starts writing them.
    void flush();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    RenderTarget() = default;
    ~RenderTarget() override;

private:
    struct PendingSave {
        std::string fullPath;
        SaveCompletion completion;
        SaveSteps steps;
    };
    // The canvas as a save needs it: the pixels of a region, and the
    // colour of every pixel outside it.
    struct Snapshot {
        int width = 0, height = 0;
        int regionX = 0, regionY = 0;  // from the top left
        std::shared_ptr<Image> region;
        std::array<std::uint8_t, 4> outside{};
        Image whole() const;
    };
    Renderer& renderer() const;
    void markDrawn(Node* node);
    Snapshot snapshot() const;
    void startWriting(std::shared_ptr<const Snapshot> shot, PendingSave save);
    // On the writing thread: the steps and the file between them.
    static int writeWithSteps(const Snapshot& shot, const PendingSave& save);
    void finishSave(PendingSave& save, int error);

    std::unique_ptr<Surface> surface_;
    bool drawing_ = false;
    int lastSaveError_ = 0;
    std::vector<PendingSave> pending_;
    // Bounds (canvas coordinates) of what was drawn since the last clear.
    std::optional<Rect> drawn_;
    // Cleared when the canvas goes, so that late completions are dropped.
    std::shared_ptr<RenderTarget*> self_ = std::make_shared<RenderTarget*>(this);
};

}  // namespace lark::ui
