#include "engine/ui/EditBox.h"

#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/Renderer.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace lark::ui {

namespace {

constexpr float kPadding = 14;  // clear of the frame a box image draws round its edge

EventDispatcher* dispatcher()
{
    Engine* engine = Engine::currentOrNull();
    return engine ? &engine->events() : nullptr;
}

}  // namespace

EditBox* EditBox::create(Size size, const std::string& backgroundImage)
{
    auto* box = new EditBox;
    box->background_.load(backgroundImage);
    box->setContentSize(size);
    return autoreleased(box);
}

EditBox::EditBox()
{
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
}

EditBox::~EditBox()
{
    closeKeyboard();
}

void EditBox::setText(const std::string& text)
{
    text_ = limited(text);
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text)
{
    placeholder_ = text;
    refreshLabel();
}

void EditBox::setFontName(const std::string& name)
{
    fontName_ = name;
    refreshLabel();
}

void EditBox::setFontSize(int size)
{
    fontSize_ = size;
    refreshLabel();
}

void EditBox::setFontColor(Color3B color)
{
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(Color3B color)
{
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontSize(int size)
{
    placeholderFontSize_ = size;
    refreshLabel();
}

void EditBox::setMaxLength(int length)
{
    maxLength_ = length;
    setText(text_);
}

void EditBox::setInputMode(InputMode mode)
{
    mode_ = mode;
    refreshLabel();
}

void EditBox::openKeyboard()
{
    EventDispatcher* events = dispatcher();
    if (!events || !isEnabled() || isEditing()) return;
    events->setTextInputTarget(this);
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard()
{
    EventDispatcher* events = dispatcher();
    if (events && events->textInputTarget() == this) events->setTextInputTarget(nullptr);
}

bool EditBox::isEditing() const
{
    EventDispatcher* events = dispatcher();
    return events && events->textInputTarget() == this;
}

// A single-line box takes the text up to a line break, then ends editing.
void EditBox::insertText(const std::string& utf8)
{
    std::string typed = utf8;
    typed.erase(std::remove(typed.begin(), typed.end(), '\r'), typed.end());
    const std::size_t lineBreak = mode_ == InputMode::SINGLE_LINE ? typed.find('\n') : std::string::npos;
    changeText(text_ + typed.substr(0, lineBreak));
    if (lineBreak != std::string::npos) returnPressed();
}

void EditBox::deleteBackward()
{
    changeText(utf8::dropLast(text_));
}

void EditBox::returnPressed()
{
    if (mode_ == InputMode::ANY) {
        insertText("\n");
        return;
    }
    closeKeyboard();
    if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::setEnabled(bool enabled)
{
    Widget::setEnabled(enabled);
    if (!enabled) closeKeyboard();
}

void EditBox::setContentSize(Size size)
{
    Widget::setContentSize(size);
    refreshLabel();
}

void EditBox::onExit()
{
    closeKeyboard();
    Widget::onExit();
}

// The text stays inside the box.
void EditBox::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity)
{
    if (!isVisible()) return;
    const Size size = getContentSize();
    renderer.pushClip((parentToWorld * nodeToParentTransform()).apply(Rect(0, 0, size.width, size.height)));
    Widget::visit(renderer, parentToWorld, parentOpacity);
    renderer.popClip();
}

void EditBox::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity)
{
    background_.draw(renderer, getContentSize(), nodeToWorld, tint(opacity), true);
}

void EditBox::onClicked()
{
    openKeyboard();
}

// Counted as the label shows the text: every stray byte is a character.
std::string EditBox::limited(const std::string& text) const
{
    const std::string shown = utf8::wellFormed(text);
    if (maxLength_ <= 0) return shown;
    return utf8::prefix(shown, static_cast<std::size_t>(maxLength_));
}

void EditBox::changeText(std::string text)
{
    text = limited(text);
    if (text == text_) return;
    text_ = std::move(text);
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

// One label shows the text or the placeholder: single-line text sits on
// the box's middle line, multi-line text wraps from the top.
void EditBox::refreshLabel()
{
    if (label_) {
        label_->removeFromParent();
        label_ = nullptr;
    }
    const bool placeholder = text_.empty();
    const std::string& shown = placeholder ? placeholder_ : text_;
    if (shown.empty()) return;
    const Size size = getContentSize();
    const float fontSize = static_cast<float>(placeholder ? placeholderFontSize_ : fontSize_);
    const Color3B color = placeholder ? placeholderColor_ : fontColor_;
    if (mode_ == InputMode::ANY) {
        const Size box(std::max(0.0f, size.width - 2 * kPadding), std::max(0.0f, size.height - 2 * kPadding));
        label_ =
            Label::createWithSystemFont(shown, fontName_, fontSize, box, TextHAlignment::Left, TextVAlignment::Top);
        label_->setAnchorPoint({0, 1});
        label_->setPosition(kPadding, size.height - kPadding);
    } else {
        // Text longer than the box shows its end, where the typing is.
        label_ = Label::createWithSystemFont(shown, fontName_, fontSize);
        const bool overflows = label_->getContentSize().width > size.width - 2 * kPadding;
        label_->setAnchorPoint({overflows ? 1.0f : 0.0f, 0.5f});
        label_->setPosition(overflows ? size.width - kPadding : kPadding, size.height / 2);
    }
    label_->setTextColor({color.r, color.g, color.b, 255});
    addChild(label_);
}

}  // namespace lark::ui
