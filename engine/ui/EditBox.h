// A text box: a background image stretched (nine-sliced) to its size and
// the text, or the placeholder while the text is empty, in its own font,
// size and colour. A tap inside an enabled box begins editing: the box
// becomes the engine's text input target (keyboard text on the desktop,
// `type` in scripts) until the return key ends a single-line edit, the box
// is disabled or it leaves the scene. The text never holds more than the
// maximum length in characters (UTF-8 code points); typed text beyond it is
// cut at a character boundary. SINGLE_LINE boxes end editing at a line
// break; ANY boxes are multi-line and take line breaks as text. Pasted text
// meets the same limits; a single-line box takes its line breaks as spaces.
// While editing, a frame marks the box and a caret blinks after the text,
// where typing goes; it shows steadily for a moment after each change.
#pragma once

#include "engine/core/Input.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <string>

namespace lark {
class Label;
}

namespace lark::ui {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    // After typing or deleting changed the text (not after setText).
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    // The return key ended a single-line edit.
    virtual void editBoxReturn(EditBox*) {}
};

class EditBox : public Widget, public TextInputTarget {
public:
    enum class InputMode { ANY, SINGLE_LINE };

    static EditBox* create(Size size, const std::string& backgroundImage);

    // Cut to the maximum length; reports no change to the delegate.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }

    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(int size);
    int getFontSize() const { return fontSize_; }
    void setFontColor(Color3B color);
    Color3B getFontColor() const { return fontColor_; }
    void setPlaceholderFontColor(Color3B color);
    void setPlaceholderFontSize(int size);
    int getPlaceholderFontSize() const { return placeholderFontSize_; }

    // Characters; 0 or less means no limit.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return mode_; }

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }

    // Seconds the caret shows, then hides, in turn.
    static constexpr double kCaretBlinkSeconds = 0.5;
    // Whether the caret shows now, and where (node coordinates).
    bool isCaretShown() const;
    Rect caretRect() const;

    // Begins editing as a tap does (nothing while disabled).
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const;

    // Where the text goes while editing.
    void insertText(const std::string& utf8) override;
    void pasteText(const std::string& utf8) override;
    void deleteBackward() override;
    void returnPressed() override;

    void setEnabled(bool enabled) override;
    void setContentSize(Size size) override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    EditBox();
    ~EditBox() override;
    void onClicked() override;

private:
    std::string limited(const std::string& text) const;
    void changeText(std::string text);
    void refreshLabel();
    void restartBlink();
    void drawFocus(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) const;

    WidgetImage background_;
    Label* label_ = nullptr;
    std::string text_, placeholder_;
    std::string fontName_ = "Arial";
    int fontSize_ = 20;
    int placeholderFontSize_ = 20;
    Color3B fontColor_ = Color3B::white();
    Color3B placeholderColor_{166, 166, 166};
    int maxLength_ = 0;
    InputMode mode_ = InputMode::SINGLE_LINE;
    EditBoxDelegate* delegate_ = nullptr;
    double blinkSince_ = 0;
    float caretHeight_ = 0;
};

}  // namespace lark::ui
