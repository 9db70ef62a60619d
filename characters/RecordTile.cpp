/*
 * A tile begins with an empty sprite and fills it on request. Loading checks the form of the path,
 * then the size in the PNG header, and decodes only when both pass. Releasing drops the texture
 * but keeps the path, so the same tile can load again when it comes back into view.
 */
#include "characters/RecordTile.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Renderer.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>

namespace {

// A drawing is a window; anything larger is not one of ours.
constexpr std::uint32_t kMaxDrawingSide = 4096;

// Moves `at` past one or more digits and the `end` after them. On failure `at` may already have
// moved, so the caller has to stop there.
bool digitsThen(const std::string& text, std::size_t& at, char end)
{
    const std::size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (at == start || at >= text.size() || text[at] != end) return false;
    ++at;
    return true;
}

// "image_12_7.png" passes; "image_12_.png" fails on its empty second number, and
// "image_12_7.png.bak" because the last compare runs to the end of the name.
bool isDrawingName(const std::string& name)
{
    const std::string head = "image_";
    if (name.compare(0, head.size(), head) != 0) return false;
    std::size_t at = head.size();
    return digitsThen(name, at, '_') && digitsThen(name, at, '.') && name.compare(at, std::string::npos, "png") == 0;
}

// Each byte is widened before its shift, since a promoted int would overflow at 128 << 24. Bytes
// 0, 0, 4, 0 give 1024.
std::uint32_t bigEndian(const std::array<unsigned char, 24>& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
}

// Reads the PNG header only, so that a damaged or huge file is refused
// before anything is decoded.
bool hasDrawingSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
    // A PNG's width and height follow its 8-byte signature and the 8 bytes of length and type that
    // open the first chunk.
    const std::uint32_t width = bigEndian(header, 16), height = bigEndian(header, 20);
    return width > 0 && height > 0 && width <= kMaxDrawingSide && height <= kMaxDrawingSide;
}

}  // namespace

RecordTile* RecordTile::create(std::string drawingPath)
{
    return lark::autoreleased(new RecordTile(std::move(drawingPath)));
}

RecordTile::RecordTile(std::string drawingPath) : path_(std::move(drawingPath))
{
    drawing_ = lark::Sprite::createWithTexture(nullptr);
    addChild(drawing_);
}

bool RecordTile::holdsDrawing() const
{
    return drawing_->getTexture() != nullptr;
}

bool RecordTile::loadDrawing()
{
    if (holdsDrawing() || tried_) return false;
    // Set before the checks, so that every early return leaves it set and later calls give up at
    // once. Success clears it, which lets a released drawing load again.
    tried_ = true;
    if (!isDrawingPath(path_) || !hasDrawingSize(path_)) return false;
    std::optional<lark::Image> image = lark::Image::decodeFile(path_);
    if (!image) return false;
    drawing_->setTexture(lark::Texture::create(std::move(*image)));
    tried_ = false;
    return true;
}

void RecordTile::releaseDrawing()
{
    drawing_->setTexture(nullptr);
}

lark::Rect RecordTile::windowBox() const
{
    const lark::Size size = getContentSize();
    return nodeToWorldTransform().apply(lark::Rect(0, 0, size.width, size.height));
}

void RecordTile::visit(lark::Renderer& renderer, const lark::AffineTransform& parentToWorld, float parentOpacity)
{
    const lark::Size size = getContentSize();
    // Uses the transform handed down by this visit; children reaching beyond the tile's box vanish
    // with it.
    const lark::Rect box = (parentToWorld * nodeToParentTransform()).apply(lark::Rect(0, 0, size.width, size.height));
    const lark::Size output = renderer.outputSize();
    if (!box.intersects(lark::Rect(0, 0, output.width, output.height))) return;
    Layout::visit(renderer, parentToWorld, parentOpacity);
}

bool RecordTile::isDrawingPath(const std::string& path)
{
    const std::string& folder = lark::Engine::current().files().getWritablePath();
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           isDrawingName(path.substr(folder.size()));
}
