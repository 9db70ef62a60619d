// A service screen with a text box (feedback, report, account update): a
// multi-line box of at most 500 characters whose delegate is the screen;
// the commit button is enabled exactly while the text is not empty after a
// change, and a post out or answered locks the box too; back from a
// failure, box and text are as they were.
#pragma once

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
    }
    void editBoxReturn(lark::ui::EditBox*) override {}

protected:
    using ServiceSence<Derived>::ServiceSence;

    void addTextBox(float y, const std::string& text)
    {
        textBox = lark::ui::EditBox::create({528, 228}, "comment_editbox_bg.png");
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
    }

    void lockForm() override
    {
        ServiceSence<Derived>::lockForm();
        textBox->setEnabled(false);
    }

    void unlockForm() override
    {
        textBox->setEnabled(true);
        this->commitButton->setEnabled(!textBox->getText().empty());
    }

    lark::ui::EditBox* textBox = nullptr;
};
