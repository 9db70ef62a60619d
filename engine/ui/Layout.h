// A container widget: a node with a size, an optional solid background
// colour or background image (stretched over it) and optional clipping of
// its children to its box. It takes no touches itself.
#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <string>

namespace lark::ui {

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();

    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(Color3B color) { bgColor_ = color; }
    Color3B getBackGroundColor() const { return bgColor_; }
    void setBackGroundImage(const std::string& name) { bgImage_.load(name); }
    const std::string& getBackGroundImage() const { return bgImage_.name(); }

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const override { return clipping_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    Layout() = default;
    // Drawn after the children, inside the clip.
    virtual void drawOverlay(Renderer&, const AffineTransform&, float) {}

private:
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B bgColor_;
    WidgetImage bgImage_;
    bool clipping_ = false;
};

}  // namespace lark::ui
