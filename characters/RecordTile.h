// One tile of the drawing records: a container that holds the child's
// drawing only while asked to (a full-window drawing is megabytes once
// decoded, and a gallery can hold a thousand), and that skips drawing
// itself while it lies outside the window, so that its labels are not
// rasterized before they can be seen. Drawing files are read only when
// they lie in the writable directory under a drawing's name and have a
// window's size at most; anything else shows no drawing.
#pragma once

#include "engine/ui/Layout.h"

#include <string>

namespace lark {
class Sprite;
}

class RecordTile : public lark::ui::Layout {
public:
    static RecordTile* create(std::string drawingPath);

    // The sprite that shows the drawing; placed by the screen.
    lark::Sprite* drawing() const { return drawing_; }
    const std::string& drawingPath() const { return path_; }
    bool holdsDrawing() const;
    // Decodes the drawing file (once per call that finds none loaded); false
    // when there was nothing to load or the file is missing or unfit.
    bool loadDrawing();
    void releaseDrawing();
    // The tile's box in window coordinates.
    lark::Rect windowBox() const;

    void visit(lark::Renderer& renderer, const lark::AffineTransform& parentToWorld, float parentOpacity) override;

    // Whether `path` names a drawing file the app wrote: writable directory
    // + "image_<digits>_<digits>.png".
    static bool isDrawingPath(const std::string& path);

private:
    explicit RecordTile(std::string drawingPath);

    std::string path_;
    lark::Sprite* drawing_ = nullptr;
    bool tried_ = false;  // a load failed; not tried again while the tile lives
};
