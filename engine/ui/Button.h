// An image button: normal, pressed and disabled images (each optional; a
// missing one falls back to the normal image, and a disabled button without
// its own image shows the normal one at half strength, never pressed). Its content size is the
// normal image's size until set; the image is stretched to the content size,
// or drawn nine-sliced when nine-slice drawing is on.
#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <string>

namespace lark::ui {

class Button : public Widget {
public:
    static constexpr float kDisabledOpacity = 0.5f;

    static Button* create(const std::string& normalImage = {}, const std::string& pressedImage = {},
                          const std::string& disabledImage = {});

    void loadTextureNormal(const std::string& name);
    void loadTexturePressed(const std::string& name);
    void loadTextureDisabled(const std::string& name);
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = {});
    const std::string& getNormalImage() const { return normal_.name(); }
    const std::string& getPressedImage() const { return pressed_.name(); }
    const std::string& getDisabledImage() const { return disabled_.name(); }
    // The image the button shows now, by state.
    const std::string& getShownImage() const;

    void setScale9Enabled(bool enabled) { nineSlice_ = enabled; }
    bool isScale9Enabled() const { return nineSlice_; }

    // An explicit size stays when images change.
    void setContentSize(Size size) override;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    Button();

private:
    const WidgetImage& shownImage() const;

    WidgetImage normal_, pressed_, disabled_;
    bool nineSlice_ = false;
    bool customSize_ = false;
};

}  // namespace lark::ui
