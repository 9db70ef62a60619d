// One tile of the drawing records, a card of the gallery's virtual list:
// the tile button, the record's title, the model practised, a small copy of
// the writing area holding the child's drawing, the delete button, and an
// overlay above them all for marks other features put on a tile. A card is
// bound to one record after another as the list scrolls; each bind empties
// the drawing and the overlay. A deleted record's tile stays in its place
// as a gap. The tile skips drawing itself while it lies outside the window.
//
// The drawing is a thumbnail of the writing area cut from the saved window
// (a few hundred KB at most); `drawingRegion` says which part of a drawing
// file that is, from the file's own size, so a drawing saved at another
// window size still fills the frame. Drawing files are read only when they
// lie in the user's folder under a drawing's name.
#pragma once

#include "data/Row.h"
#include "engine/core/ImageThumbnail.h"
#include "engine/ui/Layout.h"
#include "handwriting/HandwritingModule.h"

#include <optional>
#include <string>

namespace lark {
class Label;
class Sprite;
class Texture;
namespace ui {
class Button;
}
}  // namespace lark

class RecordTile : public lark::ui::Layout {
public:
    static RecordTile* create(const HandwritingModule& module);
    // The header's text for a stored title: its arrow drawn as a dot
    // ("写字记录-> 2027-1-3 22:48" shows "写字记录 · 2027-1-3 22:48").
    static std::string heading(std::string storedTitle);

    // Keeps the title at least `floorEm` window pixels high on a tile drawn
    // at `windowPixelsPerUnit`.
    void keepTitleAtLeast(float floorEm, float windowPixelsPerUnit);
    // Shows the record at `index` (its 0-based place in the gallery).
    void bind(int index, const Row& row);
    // Shows nothing at `index`: the record there is gone.
    void showGap(int index);
    int recordIndex() const { return index_; }
    bool isGap() const { return gap_; }
    const Row& row() const { return row_; }
    // A column of the bound row, "" when the row lacks it.
    std::string column(const std::string& name) const;

    lark::ui::Button* tileButton() const { return button_; }
    lark::ui::Button* deleteButton() const { return delete_; }
    lark::Label* title() const { return title_; }
    lark::Sprite* model() const { return model_; }
    lark::Sprite* writingFrame() const { return frame_; }
    // Above everything else on the tile; emptied by every bind.
    lark::Node* overlay() const { return overlay_; }

    // The thumbnail, shown to fill the writing frame; nullptr for none.
    void setDrawing(lark::Texture* thumbnail);
    bool holdsDrawing() const;
    lark::Sprite* drawing() const { return drawing_; }
    // The writing frame's size in window pixels: the size a thumbnail needs.
    lark::Size frameWindowSize() const;
    // For a drawing file of its own size, the part the frame shows: the
    // practice screen's writing area at that window size, to be copied at
    // `out` pixels. Holds no reference to the tile (runs on a worker).
    lark::ImageThumbnail::RegionFor drawingRegionFor(lark::Size out) const;

    // The tile's box in window coordinates.
    lark::Rect windowBox() const;
    void visit(lark::Renderer& renderer, const lark::AffineTransform& parentToWorld, float parentOpacity) override;

    // The drawing file the app wrote that the record's `path` names, in the
    // user's folder ("image_<digits>_<digits>.png"): found by its name there
    // when the folder has moved since; none for any other file.
    static std::optional<std::string> drawingFileOf(const std::string& path);

private:
    explicit RecordTile(const HandwritingModule& module);
    void build();
    lark::Sprite* addSprite(const std::string& image, float x, float y, float scale);
    void showModel();

    const HandwritingModule& module_;
    int index_ = -1;
    bool gap_ = false;
    Row row_;
    lark::ui::Button* button_ = nullptr;
    lark::ui::Button* delete_ = nullptr;
    lark::Label* title_ = nullptr;
    lark::Sprite* model_ = nullptr;
    lark::Sprite* frame_ = nullptr;
    lark::Sprite* drawing_ = nullptr;
    lark::Node* overlay_ = nullptr;
};
