/*
 * Edits a line or block of text in a box and draws it. Whether the box is being edited is not
 * stored here: it is so while the engine's event dispatcher has the box as its text input target.
 * Typing, pasting and deleting build a new string and hand it to changeText, which limits it,
 * stores it, rebuilds the label and tells the delegate. The setters skip the delegate but rebuild
 * the label too, since it is made afresh from the fields each time.
 */
#include "engine/ui/EditBox.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/Renderer.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace lark::ui {

namespace {

constexpr float kPadding = 14;  // clear of the frame a box image draws round its edge
constexpr float kCaretWidth = 2;
constexpr float kFocusWidth = 3;
constexpr Color4B kFocusColor{255, 153, 0, 255};
// A paste into a box without a length limit reads no more than this.
constexpr std::size_t kMaxPasteBytes = 64 * 1024;
// A text line's height for a font size, where no label shows one.
constexpr float kLineHeightOfFontSize = 1.3f;

EventDispatcher* dispatcher()
{
    Engine* engine = Engine::currentOrNull();
    // Null while there is no current engine, so closing the keyboard from the destructor then does
    // nothing.
    return engine ? &engine->events() : nullptr;
}

double now()
{
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->director().getTime() : 0;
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
    // The dispatcher holds a plain pointer to the box, which must not outlive it.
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
    // Cuts the text already held to the new limit, without telling the delegate.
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
    // A second tap while editing stops here, so the delegate hears of one beginning per edit.
    if (!events || !isEnabled() || isEditing()) return;
    events->setTextInputTarget(this);
    restartBlink();
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard()
{
    EventDispatcher* events = dispatcher();
    // Clears the target only if it is this box; otherwise disabling or removing one box would end
    // the editing of another.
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
    // In a single-line box "ab\ncd" adds "ab", ends the edit and drops "cd". Without a break, npos
    // makes substr take everything. The delegate hears of the changed text before the return.
    const std::size_t lineBreak = mode_ == InputMode::SINGLE_LINE ? typed.find('\n') : std::string::npos;
    changeText(text_ + typed.substr(0, lineBreak));
    if (lineBreak != std::string::npos) returnPressed();
}

// Only as much as the box can hold is read: a character takes at most
// four bytes.
void EditBox::pasteText(const std::string& utf8)
{
    // A limit of 10 characters reads at most 40 bytes, so a huge paste is not processed whole;
    // changeText then cuts to the exact count.
    const std::size_t room = maxLength_ > 0 ? static_cast<std::size_t>(maxLength_) * 4 : kMaxPasteBytes;
    std::string pasted = utf8::prefixOfBytes(utf8, room);
    pasted.erase(std::remove(pasted.begin(), pasted.end(), '\r'), pasted.end());
    if (mode_ == InputMode::SINGLE_LINE) std::replace(pasted.begin(), pasted.end(), '\n', ' ');
    changeText(text_ + pasted);
}

void EditBox::deleteBackward()
{
    changeText(utf8::dropLast(text_));
}

void EditBox::returnPressed()
{
    if (mode_ == InputMode::ANY) {
        // Does not come back here: insertText calls returnPressed only in SINGLE_LINE mode.
        insertText("\n");
        return;
    }
    // Editing ends before the delegate is told, so its callback finds isEditing() false and may
    // open a keyboard again.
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
    // The base stores the size first, because refreshLabel places the label by getContentSize().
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
    const AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    // Pushed after the visibility check and popped at the end, so each push has its pop. The caret
    // is drawn inside the clip and after the children, on top of the text.
    renderer.pushClip(toWorld.apply(Rect(0, 0, size.width, size.height)));
    Widget::visit(renderer, parentToWorld, parentOpacity);
    if (isCaretShown()) {
        const Rect caret = caretRect();
        const float opacity = parentOpacity * static_cast<float>(getOpacity()) / 255.0f;
        // The caret fades with the box: a parent opacity of 0.5 and an own opacity of 255 give
        // 127.5, cut to alpha 127.
        const Color4B color{fontColor_.r, fontColor_.g, fontColor_.b, static_cast<std::uint8_t>(255 * opacity)};
        renderer.fillRect(caret.size, translated(toWorld, caret.minX(), caret.minY()), color);
    }
    renderer.popClip();
}

void EditBox::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity)
{
    background_.draw(renderer, getContentSize(), nodeToWorld, tint(opacity), true);
    if (isEditing()) drawFocus(renderer, nodeToWorld, opacity);
}

// A frame just inside the box's edge, under the text.
void EditBox::drawFocus(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) const
{
    const Size size = getContentSize();
    Color4B color = kFocusColor;
    color.a = static_cast<std::uint8_t>(color.a * opacity);
    const float w = kFocusWidth;
    renderer.fillRect({size.width, w}, nodeToWorld, color);
    renderer.fillRect({size.width, w}, translated(nodeToWorld, 0, size.height - w), color);
    // The side strips leave out the corners, which the top and bottom strips cover; a
    // half-transparent frame would otherwise be darker there. A box 50 high gets sides 44 high,
    // starting at 3.
    renderer.fillRect({w, size.height - 2 * w}, translated(nodeToWorld, 0, w), color);
    renderer.fillRect({w, size.height - 2 * w}, translated(nodeToWorld, size.width - w, w), color);
}

bool EditBox::isCaretShown() const
{
    if (!isEditing() || !isShownInScene()) return false;
    // One cycle lasts a second: 0.3 s after a restart the caret shows, at 0.7 s it is hidden, at
    // 1.2 s it shows again.
    return std::fmod(now() - blinkSince_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
}

// After the last character, a line high; at the start where there is no text.
Rect EditBox::caretRect() const
{
    const Size size = getContentSize();
    const float height = caretHeight_;
    // With no text the label may be showing the placeholder, whose end is not where typing goes.
    if (text_.empty() || !label_) {
        const float y = mode_ == InputMode::ANY ? size.height - kPadding - height : (size.height - height) / 2;
        return {kPadding, y, kCaretWidth, height};
    }
    const Size labelSize = label_->getContentSize();
    const Vec2 anchor = label_->getAnchorPoint();
    // Takes the anchor out to get the label's lower-left corner. A 300 wide label anchored by its
    // right edge at x 186 starts at -114.
    const Vec2 labelOrigin = label_->getPosition() - Vec2(labelSize.width * anchor.x, labelSize.height * anchor.y);
    const Vec2 end = labelOrigin + label_->endOfText();
    return {std::min(end.x, size.width - kPadding), end.y, kCaretWidth, height};
}

void EditBox::restartBlink()
{
    blinkSince_ = now();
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
    // Typing into a full box ends here, with no rebuild and no call to the delegate.
    if (text == text_) return;
    text_ = std::move(text);
    refreshLabel();
    restartBlink();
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
    // An estimate for when no text shows: size 20 gives 26. The label's own line height replaces
    // it below, but not for a placeholder, whose font size may differ.
    caretHeight_ = static_cast<float>(fontSize_) * kLineHeightOfFontSize;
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
        // In a box 200 wide, text wider than 172 is anchored by its right edge at x 186, and its
        // start is clipped.
        const bool overflows = label_->getContentSize().width > size.width - 2 * kPadding;
        label_->setAnchorPoint({overflows ? 1.0f : 0.0f, 0.5f});
        label_->setPosition(overflows ? size.width - kPadding : kPadding, size.height / 2);
    }
    label_->setTextColor({color.r, color.g, color.b, 255});
    addChild(label_);
    if (!placeholder) caretHeight_ = label_->lineHeight();
}

}  // namespace lark::ui
