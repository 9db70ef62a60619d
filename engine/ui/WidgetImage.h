// An image slot of a widget: the texture loaded through the engine's
// texture cache (held while the widget uses it) and its drawing, stretched
// to a size or sliced 3 x 3 with caps of a third of the image, so that the
// corners keep their look when the widget is stretched.
#pragma once

#include "engine/core/Geometry.h"

#include <string>

namespace lark {
class Renderer;
class Texture;
}  // namespace lark

namespace lark::ui {

class WidgetImage {
public:
    WidgetImage() = default;
    ~WidgetImage();
    WidgetImage(const WidgetImage&) = delete;
    WidgetImage& operator=(const WidgetImage&) = delete;

    // An empty name, or an image that cannot be loaded, leaves the slot empty.
    void load(const std::string& name);
    void clear();
    bool empty() const { return texture_ == nullptr; }
    const std::string& name() const { return name_; }
    Size size() const;
    Texture* texture() const { return texture_; }

    void draw(Renderer& renderer, Size size, const AffineTransform& nodeToWorld, Color4B tint, bool nineSlice) const;
    // The left `fraction` of the image over the left `fraction` of `size`.
    void drawCropped(Renderer& renderer, Size size, float fraction, const AffineTransform& nodeToWorld,
                     Color4B tint) const;

private:
    void drawSliced(Renderer& renderer, Size size, const AffineTransform& nodeToWorld, Color4B tint) const;

    Texture* texture_ = nullptr;
    std::string name_;
};

// `t` after a move by (x, y) in node space.
AffineTransform translated(const AffineTransform& t, float x, float y);

}  // namespace lark::ui
