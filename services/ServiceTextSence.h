// A service screen with a text box (feedback, report, account update): a
// multi-line box of at most 500 characters whose delegate is the screen;
// the commit button is enabled exactly while the text is not empty after a
// change, and a post out or answered locks the box too; back from a
// failure, box and text are as they were. A tap on the disabled commit
// button plays "ef_wrong.mp3" and says why in a line at the box's foot:
// "先写几句话吧" on an empty box, "修改后才能提交" on an unchanged text.
#pragma once

#include "engine/core/Audio.h"
#include "engine/core/Input.h"
#include "engine/ui/EditBox.h"
#include "services/ServiceSence.h"

#include <string>

template <typename Derived>
class ServiceTextSence : public ServiceSence<Derived>, public lark::ui::EditBoxDelegate {
public:
    static constexpr int kMaxLength = 500;
    static constexpr int kFontSize = 30;

    void editBoxEditingDidBegin(lark::ui::EditBox* box) override { box->setFontSize(kFontSize); }
    void editBoxTextChanged(lark::ui::EditBox*, const std::string& text) override
    {
        this->commitButton->setEnabled(!text.empty());
        hint->setVisible(false);
    }
    void onTouchEnded(lark::Touch* touch) override
    {
        if (this->phase() != ServiceSence<Derived>::Phase::Editing || this->commitButton->isEnabled()) return;
        if (!lark::hitTest(this->commitButton, touch->getLocation(), true)) return;
        lark::Engine::current().audio().playEffect("ef_wrong.mp3");
        hint->setString(this->text(textBox->getText().empty() ? "form_hint_empty" : "form_hint_unchanged"));
        hint->setVisible(true);
    }
    void editBoxReturn(lark::ui::EditBox*) override {}

protected:
    using ServiceSence<Derived>::ServiceSence;

    void addTextBox(float y, const std::string& text)
    {
        textBox = lark::ui::EditBox::create({528, 228}, "comment_editbox_bg.png");
        textBox->setName("form.box");
        textBox->setPosition(this->percent(50, y));
        this->setScaleFactor(textBox, 1);
        textBox->setFontName("Marker Felt");
        textBox->setFontSize(kFontSize);
        textBox->setFontColor(lark::Color3B::black());
        textBox->setPlaceHolder(this->text("please_input"));
        textBox->setPlaceholderFontColor({166, 166, 166});
        textBox->setPlaceholderFontSize(kFontSize);
        textBox->setMaxLength(kMaxLength);
        textBox->setInputMode(lark::ui::EditBox::InputMode::ANY);
        textBox->setDelegate(this);
        textBox->setText(text);
        this->addChild(textBox);
        hint = this->addLabel("", 36, 50, y - kHintBelowBox, 0.5f, 1, kHintColour);
        hint->setAnchorPoint({0.5f, 0.5f});
        hint->setVisible(false);
    }

    void lockForm() override
    {
        ServiceSence<Derived>::lockForm();
        hint->setVisible(false);
        textBox->setEnabled(false);
    }

    void unlockForm() override
    {
        textBox->setEnabled(true);
        this->commitButton->setEnabled(!textBox->getText().empty());
    }

    lark::ui::EditBox* textBox = nullptr;

private:
    // The hint stands inside the box's foot, where typed text comes last.
    static constexpr float kHintBelowBox = 19;
    static constexpr lark::Color3B kHintColour{190, 50, 50};
    lark::Label* hint = nullptr;
};
