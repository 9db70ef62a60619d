// What the four service screens share: the commit button (tag 1) and the
// second button (tag 2) at the bottom, the result dialog, one commit per
// screen, the button sound (gated on the flag where a screen asks) and the
// way back to the main menu, which the back key takes at any time.
//
// A screen X derives from ServiceSence<X>, lays out its form in
// buildForm() and posts in commitRequest().
#pragma once

#include "app/GameUtil.h"
#include "app/Sence.h"
#include "app/SettingsKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/HttpClient.h"
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/Button.h"
#include "menu/MenuSence.h"
#include "services/FormPost.h"
#include "services/ResultDialog.h"

#include <cstdio>
#include <string>
#include <vector>

template <typename Derived>
class ServiceSence : public Sence<Derived> {
public:
    static constexpr int kCommitTag = 1, kSecondTag = 2;

    void keyback() override { goToMenu(); }

    // Commit, the second button and the dialog's back button; each acts
    // when a touch ends on it.
    void onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type)
    {
        if (type != lark::ui::Widget::TouchEventType::ENDED) return;
        const int tag = static_cast<lark::Node*>(sender)->getTag();
        if (tag == kCommitTag && !dialogShown()) {
            buttonSound();
            commitRequest();
            lockForm();
            dialog->setVisible(true);
        } else if ((tag == kSecondTag && !dialogShown()) || (tag == ResultDialog::kBackTag && dialogShown())) {
            goToMenu();
        }
    }

    // Builds and sends the screen's form post.
    virtual void commitRequest() = 0;

    // The answer of the service is not evaluated. Static, so that an answer
    // arriving after the screen has gone has nothing to reach.
    static void onHttpRequestCompleted(lark::HttpClient*, const lark::HttpResponse&) {}

protected:
    struct Form {
        const char* dialogPicture;
        bool gatedSound;  // the button sound only while GameUtil::isSoundOpen
    };
    static constexpr float kButtonY = 10, kButtonScale = 0.75f;

    explicit ServiceSence(Form form) : Sence<Derived>({.interval = 2}), form_(form) {}

    virtual void buildForm() = 0;
    // After the commit: the commit button takes no more touches.
    virtual void lockForm() { commitButton->setEnabled(false); }

    lark::ui::Button* addButton(const std::string& image, float x, int tag)
    {
        lark::ui::Button* button = lark::ui::Button::create(image);
        button->setPosition(this->percent(x, kButtonY));
        this->setScaleFactor(button, kButtonScale);
        button->setTag(tag);
        button->addTouchEventListener(
            [this](lark::Ref* sender, lark::ui::Widget::TouchEventType type) { onButtonClicked(sender, type); });
        this->addChild(button);
        return button;
    }

    // "ID:" and the user id, black, its left edge at (x %, y %).
    void addIdLabel(float x, float y)
    {
        std::snprintf(idText, sizeof idText, "ID:%s", userId.c_str());
        lark::Label* label = this->addLabel(idText, 36, x, y, 0.5f, 0, lark::Color3B::black());
        label->setAnchorPoint({0, 0.5f});
    }

    void initDialog()
    {
        dialog = ResultDialog::create(*this, form_.dialogPicture,
                                      [this](lark::Ref* sender, auto type) { onButtonClicked(sender, type); });
    }

    void post(const std::string& path, const std::vector<FormField>& fields)
    {
        lark::HttpClient* client = &lark::Engine::current().http();
        FormPost::send(path, fields,
                       [client](const lark::HttpResponse& response) { onHttpRequestCompleted(client, response); });
    }

    void storeComment(const std::string& text)
    {
        lark::Engine::current().settings().setStringForKey(settings_keys::userComment, text);
    }

    bool dialogShown() const { return dialog->isVisible(); }

    void buttonSound()
    {
        if (form_.gatedSound)
            SenceBase::playGatedButtonSound();
        else
            SenceBase::playButtonSound();
    }

    void goToMenu()
    {
        buttonSound();
        SenceBase::replaceScene(lark::Transition::Kind::Fade, MenuSence::createScene());
    }

    lark::ui::Button* commitButton = nullptr;
    lark::Node* dialog = nullptr;
    std::string userId;
    char idText[256] = {};

private:
    bool build() override
    {
        userId = lark::Engine::current().settings().getStringForKey(settings_keys::userId, "");
        buildForm();
        initDialog();
        return true;
    }

    Form form_;
};
