/*
 * Picks one of three images by the button's state and draws it at the content size. Loading the
 * normal image also sets that size, until a caller sets one through setContentSize. shownImage
 * makes the choice for both draw and getShownImage, so the reported name matches what is drawn.
 */
#include "engine/ui/Button.h"

namespace lark::ui {

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage)
{
    auto* button = new Button;
    button->loadTextures(normalImage, pressedImage, disabledImage);
    return autoreleased(button);
}

Button::Button()
{
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
}

void Button::loadTextureNormal(const std::string& name)
{
    normal_.load(name);
    // Calls the Node version on purpose: the override would set customSize_, and later images
    // could no longer change the size.
    if (!customSize_) Node::setContentSize(normal_.size());
}

void Button::loadTexturePressed(const std::string& name)
{
    pressed_.load(name);
}

void Button::loadTextureDisabled(const std::string& name)
{
    disabled_.load(name);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

const std::string& Button::getShownImage() const
{
    return shownImage().name();
}

void Button::setContentSize(Size size)
{
    customSize_ = true;
    Node::setContentSize(size);
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity)
{
    // Without a disabled image of its own, a disabled button is its normal one, dimmed.
    const bool dimmed = !isEnabled() && disabled_.empty();
    // A dimmed button multiplies the opacity it is given: 0.8 becomes 0.8 * 0.5 = 0.4.
    shownImage().draw(renderer, getContentSize(), nodeToWorld, tint(dimmed ? opacity * kDisabledOpacity : opacity),
                      nineSlice_);
}

const WidgetImage& Button::shownImage() const
{
    if (!isEnabled() && !disabled_.empty()) return disabled_;
    // The enabled test matters here: a disabled button without its own image gets this far and
    // must not look pressed.
    if (isEnabled() && isHighlighted() && !pressed_.empty()) return pressed_;
    return normal_;
}

}  // namespace lark::ui
