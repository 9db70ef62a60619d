/*
 * Builds the nodes of one records card once, then refills them for whatever record the card stands
 * for. create runs build, which derives the card's size from the button image and places the other
 * parts by fractions of it. bind or showGap then sets the content; both drop the previous drawing,
 * so setDrawing has to follow a bind once the thumbnail is there. For that thumbnail,
 * frameWindowSize gives the pixels needed and drawingRegionFor gives the part of the file to cut.
 */
#include "handwriting/RecordTile.h"

#include "app/SenceBase.h"
#include "app/TextUtils.h"
#include "data/DrawingNames.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Label.h"
#include "engine/core/Renderer.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextFloor.h"

#include <cmath>
#include <string_view>

namespace {

constexpr float kButtonScaleX = 0.4f, kButtonScaleY = 0.5f;
constexpr float kFrameX = 0.5f, kFrameY = 0.23f, kFrameScale = 0.3f;
constexpr float kModelX = 0.5f, kModelY = 0.65f;
// The drawing lies over its frame, the delete button over the drawing, and the overlay over both.
constexpr int kDrawingZ = 1, kDeleteZ = 2, kOverlayZ = 3;
// The title keeps clear of the delete button; a title wider than that
// breaks after its dot onto the header's second line rather than shrinking.
// Both sit on the middle of the header pill.
constexpr float kTitleRoom = 0.7f;
// A title that fills its room, 0.7 of the width centred on 0.43, runs from 0.08 to 0.78 of the
// tile; the delete button is centred at 0.91.
constexpr float kTitleX = 0.43f, kHeaderY = 0.9135f, kTitleScale = 0.5f;
constexpr float kTitleFontSize = 24;

}  // namespace

std::string RecordTile::heading(std::string storedTitle)
{
    // The stored title joins the screen's name and the time with an arrow.
    string_replace(storedTitle, "-> ", " · ");
    // Must come second: run first, it would leave the blank after the arrow in place, and "a-> b"
    // would show two spaces after the dot.
    string_replace(storedTitle, "->", " · ");
    return storedTitle;
}

RecordTile* RecordTile::create(const HandwritingModule& module)
{
    RecordTile* tile = lark::autoreleased(new RecordTile(module));
    tile->build();
    return tile;
}

// The module is kept by reference and read again on later binds, so it must outlive the tile.
RecordTile::RecordTile(const HandwritingModule& module) : module_(module) {}

void RecordTile::build()
{
    button_ = lark::ui::Button::create(module_.tileButton.normal, module_.tileButton.pressed);
    button_->setScale9Enabled(true);
    button_->setScale(kButtonScaleX, kButtonScaleY);
    const lark::Size image = button_->getContentSize();
    // The scaled button is the tile: an image of 500 by 400 gives 200 by 200. The size is set
    // before anything else is added, because addSprite and the positions below are computed from
    // it.
    const lark::Size size{image.width * kButtonScaleX, image.height * kButtonScaleY};
    setContentSize(size);
    button_->setAnchorPoint({0.5f, 0.5f});
    button_->setPosition(size.width / 2, size.height / 2);
    addChild(button_);

    title_ = lark::Label::createWithTTF("", "fonts/huawenyuanti.ttf", kTitleFontSize, {}, lark::TextHAlignment::Center,
                                        lark::TextVAlignment::Center);
    title_->setPosition(size.width * kTitleX, size.height * kHeaderY);
    title_->setScale(kTitleScale);
    addChild(title_);

    if (module_.tileModelFrame) addSprite(module_.tileModelFrame, kModelX, kModelY, 0.35f);
    model_ = addSprite("", kModelX, kModelY, 0.5f);
    frame_ = addSprite(module_.tileWritingFrame, kFrameX, kFrameY, kFrameScale);
    // Starts without a texture and takes the frame's position, so the frame has to be placed
    // first. Its scale is set in setDrawing, when the thumbnail's size is known.
    drawing_ = lark::Sprite::createWithTexture(nullptr);
    drawing_->setPosition(frame_->getPosition());
    addChild(drawing_, kDrawingZ);

    delete_ = lark::ui::Button::create(module_.deleteButton.normal, module_.deleteButton.pressed);
    delete_->setAnchorPoint({0.5f, 0.5f});
    delete_->setPosition(size.width * 0.91f, size.height * kHeaderY);
    delete_->setScale(0.5f);
    addChild(delete_, kDeleteZ);

    overlay_ = lark::Node::create();
    overlay_->setContentSize(size);
    addChild(overlay_, kOverlayZ);
}

// Takes x and y as fractions of the tile's size. An empty image name gives a sprite without a
// texture, for a picture that is set later, as the model's is.
lark::Sprite* RecordTile::addSprite(const std::string& image, float x, float y, float scale)
{
    lark::Sprite* sprite = image.empty() ? lark::Sprite::createWithTexture(nullptr) : lark::Sprite::create(image);
    const lark::Size size = getContentSize();
    sprite->setPosition(size.width * x, size.height * y);
    sprite->setScale(scale);
    addChild(sprite);
    return sprite;
}

void RecordTile::keepTitleAtLeast(float floorEm, float windowPixelsPerUnit)
{
    // The title is drawn at half scale, so the floor is worked out with half the pixels per unit:
    // 2 becomes 1. bind measures the title at the font size set by then.
    title_->setSystemFontSize(
        lark::ui::TextFloor::fontSizeFor(kTitleFontSize, windowPixelsPerUnit * kTitleScale, floorEm));
}

void RecordTile::bind(int index, const Row& row)
{
    index_ = index;
    gap_ = false;
    row_ = row;
    // Undoes showGap, which hides the children of a card that is now used again.
    for (lark::Node* child : getChildren()) child->setVisible(true);
    // Tags and names count from 1: the record at index 0 gets tag 1 and "records.tile.1".
    button_->setTag(index + 1);
    delete_->setTag(index + 1);
    button_->setName("records.tile." + std::to_string(index + 1));
    delete_->setName("records.delete." + std::to_string(index + 1));
    std::string shown = heading(column("font_title"));
    title_->setString(shown);
    // The label is measured with its scale, in the tile's units: on a tile 200 wide, a title wider
    // than 140 is broken. Only the shown text changes; the row keeps the stored title.
    if (title_->getBoundingBox().size.width > getContentSize().width * kTitleRoom) {
        string_replace(shown, " · ", " ·\n");
        title_->setString(shown);
    }
    showModel();
    setDrawing(nullptr);
    overlay_->removeAllChildren();
}

void RecordTile::showModel()
{
    const std::string image = module_.modelImage({leadingInt(column("font_type")), leadingInt(column("font_index"))});
    lark::Texture* texture = nullptr;
    if (!image.empty()) texture = lark::Engine::current().textures().addImage(image);
    // Set even when there is no image, so that the model of the record bound before does not stay
    // on the card.
    model_->setTexture(texture);
}

// Keeps the index but empties the row, so column gives "" for any name until the next bind. The
// button names go too, so a hidden button cannot be found under its old record's name.
void RecordTile::showGap(int index)
{
    index_ = index;
    gap_ = true;
    row_.clear();
    setDrawing(nullptr);
    overlay_->removeAllChildren();
    for (lark::Node* child : getChildren()) child->setVisible(false);
    button_->setName("");
    delete_->setName("");
}

std::string RecordTile::column(const std::string& name) const
{
    const auto found = row_.find(name);
    return found == row_.end() ? "" : found->second;
}

void RecordTile::setDrawing(lark::Texture* thumbnail)
{
    drawing_->setTexture(thumbnail);
    // A thumbnail without a size would divide by zero in the scale below.
    if (!thumbnail || thumbnail->width() <= 0 || thumbnail->height() <= 0) return;
    const lark::Size frame = frame_->getContentSize();
    // Width and height are fitted separately, so the picture fills the frame whatever its
    // proportions: a frame image 600 wide shows at 180, and a thumbnail 90 wide gets scale 2.
    drawing_->setScale(kFrameScale * frame.width / static_cast<float>(thumbnail->width()),
                       kFrameScale * frame.height / static_cast<float>(thumbnail->height()));
}

bool RecordTile::holdsDrawing() const
{
    return drawing_->getTexture() != nullptr;
}

lark::Size RecordTile::frameWindowSize() const
{
    // The transform takes in the scales of the frame, the tile and the nodes above it, so the
    // result holds for the tile's present place and scale.
    const lark::Size size = frame_->getContentSize();
    return frame_->nodeToWorldTransform().apply(lark::Rect(0, 0, size.width, size.height)).size;
}

// The saved window was laid out by the screens' rule for its own size: the
// writing area is the frame's image at the practice scale, centred at the
// module's anchor. PNG rows run from the top.
lark::ImageThumbnail::RegionFor RecordTile::drawingRegionFor(lark::Size out) const
{
    // What the job needs from the tile is read here into locals, which the lambda copies. Using a
    // member inside the lambda would make it capture the tile itself.
    const lark::Size frame = frame_->getContentSize();
    const float areaFactor = module_.writingArea.f, anchorX = module_.anchorX(), anchorY = module_.anchorY();
    return [=](int width, int height) {
        const lark::Vec2 scale = SenceBase::windowScale({static_cast<float>(width), static_cast<float>(height)});
        const float areaWidth = frame.width * areaFactor * scale.x, areaHeight = frame.height * areaFactor * scale.y;
        const float left = anchorX * static_cast<float>(width) - areaWidth / 2;
        // The anchor counts from the bottom, the file's rows from the top. In a file 500 high, an
        // anchor of 0.6 puts the centre at row 200, and an area 300 high starts at row 50.
        const float top = (1 - anchorY) * static_cast<float>(height) - areaHeight / 2;
        return lark::ThumbnailRegion{
            static_cast<int>(std::lround(left)),      static_cast<int>(std::lround(top)),
            static_cast<int>(std::lround(areaWidth)), static_cast<int>(std::lround(areaHeight)),
            static_cast<int>(std::ceil(out.width)),   static_cast<int>(std::ceil(out.height))};
    };
}

lark::Rect RecordTile::windowBox() const
{
    const lark::Size size = getContentSize();
    return nodeToWorldTransform().apply(lark::Rect(0, 0, size.width, size.height));
}

void RecordTile::visit(lark::Renderer& renderer, const lark::AffineTransform& parentToWorld, float parentOpacity)
{
    const lark::Size size = getContentSize();
    // Built from the transform of this drawing pass, so the test matches where the tile would be
    // drawn now.
    const lark::Rect box = (parentToWorld * nodeToParentTransform()).apply(lark::Rect(0, 0, size.width, size.height));
    const lark::Size output = renderer.outputSize();
    if (!box.intersects(lark::Rect(0, 0, output.width, output.height))) return;
    Layout::visit(renderer, parentToWorld, parentOpacity);
}

std::optional<std::string> RecordTile::drawingFileOf(const std::string& path)
{
    return drawing_names::fileInFolder(lark::Engine::current().files().getUserPath(), path);
}
