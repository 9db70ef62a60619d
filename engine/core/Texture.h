// Decoded RGBA images (Image, CPU side) and the textures made from them
// (Texture, shared and reference counted; the renderer uploads lazily).
// PNG and JPEG decoding through libpng and libjpeg; PNG encoding with a
// chosen compression level.
#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lark {

struct Image {
    // Larger images exceed the texture size of many GPUs and could never be
    // drawn; a file that claims more is refused before any pixel is read.
    static constexpr int kMaxSide = 4096;

    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom

    static std::optional<Image> decodeFile(const std::string& path);
    static std::optional<Image> decode(const std::uint8_t* data, std::size_t size);
    // Writes a PNG with alpha; false (and no partial file kept) on failure.
    // `synced`: the file reaches the disk before it takes its name, and the
    // rename too, so even a power loss never leaves a half PNG under it.
    bool savePng(const std::string& path, int compressionLevel = 1, bool synced = false) const;
};

class Texture : public Ref {
public:
    static Texture* create(Image image, std::string key = {});
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    const std::string& key() const { return key_; }
    // Bumped when the pixels change so the renderer re-uploads.
    unsigned version() const { return version_; }
    void replaceImage(Image image);
    // Renderer-owned upload slot (opaque to the core).
    std::shared_ptr<void> gpuHandle;
    unsigned gpuVersion = 0;

private:
    Texture() = default;
    Image image_;
    std::string key_;
    unsigned version_ = 1;
};

}  // namespace lark
