// What the four service screens share: the commit button (tag 1) and the
// second button (tag 2) at the bottom, the sending state, the result
// dialog (shown only when the service took the post) and the failure
// dialog (retry, or back to the form with everything kept), the button
// sound (gated on the flag where a screen asks) and the way back to the
// main menu, which the back key takes at any time.
//
// A screen X derives from ServiceSence<X>, lays out its form in
// buildForm() and posts in commitRequest().
#pragma once

#include "app/GameUtil.h"
#include "app/Sence.h"
#include "app/SettingsKeys.h"
#include "app/Shell.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/HttpClient.h"
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/Button.h"
#include "services/FormPost.h"
#include "services/ResultDialog.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

template <typename Derived>
class ServiceSence : public Sence<Derived> {
public:
    static constexpr int kCommitTag = 1, kSecondTag = 2;
    enum class Phase { Editing, Sending, Sent, Failed };

    void keyback() override { goToMenu(); }

    // Commit, the second button and the dialogs' buttons; each acts when a
    // touch ends on it, and only in the phase it belongs to.
    void onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type)
    {
        if (type != lark::ui::Widget::TouchEventType::ENDED) return;
        const int tag = static_cast<lark::Node*>(sender)->getTag();
        if (tag == kCommitTag && phase_ == Phase::Editing) {
            buttonSound();
            commitRequest();
        } else if ((tag == kSecondTag && phase_ == Phase::Editing) ||
                   (tag == ResultDialog::kBackTag && phase_ == Phase::Sent)) {
            goToMenu();
        } else if (tag == ResultDialog::kRetryTag && phase_ == Phase::Failed) {
            buttonSound();
            sendPending();
        } else if (tag == ResultDialog::kEditTag && phase_ == Phase::Failed) {
            buttonSound();
            backToForm();
        }
    }

    // Builds and sends the screen's form post.
    virtual void commitRequest() = 0;

    // The service's answer, on the main thread: a 2xx shows the result
    // dialog, anything else (no answer included) the failure dialog.
    void onHttpRequestCompleted(lark::HttpClient*, const lark::HttpResponse& response)
    {
        const bool ok = FormPost::accepted(response);
        lark::Engine::current().log().write(
            "form_result", {{"path", pending_.path}, {"ok", ok}, {"status", static_cast<double>(response.status)}});
        sendingLabel->setVisible(false);
        phase_ = ok ? Phase::Sent : Phase::Failed;
        (ok ? dialog : failureDialog)->setVisible(true);
    }

    Phase phase() const { return phase_; }

protected:
    struct Form {
        const char* dialogPicture;
        bool gatedSound;  // the button sound only while GameUtil::isSoundOpen
    };
    static constexpr float kButtonY = 10, kButtonScale = 0.75f;

    explicit ServiceSence(Form form) : Sence<Derived>({.interval = 2}), form_(form) {}

    virtual void buildForm() = 0;
    // While a post is out or answered, the commit button takes no touches.
    virtual void lockForm() { commitButton->setEnabled(false); }
    // Back from the failure dialog: the form as it was before the commit.
    virtual void unlockForm() { commitButton->setEnabled(true); }

    lark::ui::Button* addButton(const std::string& image, float x, int tag)
    {
        lark::ui::Button* button = lark::ui::Button::create(image);
        button->setPosition(this->percent(x, kButtonY));
        this->setScaleFactor(button, kButtonScale);
        button->setTag(tag);
        button->setName(tag == kCommitTag ? "form.commit" : "form.cancel");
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
        auto onButton = [this](lark::Ref* sender, auto type) { onButtonClicked(sender, type); };
        dialog = ResultDialog::create(*this, form_.dialogPicture, onButton);
        failureDialog = ResultDialog::createFailure(*this, onButton);
        sendingLabel =
            this->addLabel(this->text("form_sending"), 36, 50, 21, 0.5f, ResultDialog::kZOrder, lark::Color3B::black());
        sendingLabel->setAnchorPoint({0.5f, 0.5f});
        sendingLabel->setVisible(false);
    }

    // Remembers the post, so that a retry sends the same body again.
    void post(const std::string& path, const std::vector<FormField>& fields)
    {
        pending_ = {path, fields};
        sendPending();
    }

    void storeComment(const std::string& text)
    {
        lark::Engine::current().settings().setStringForKey(settings_keys::userComment, text);
    }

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
        SenceBase::replaceScene(lark::Transition::Kind::Fade, shell().menuScene());
    }

    lark::ui::Button* commitButton = nullptr;
    lark::Node* dialog = nullptr;
    lark::Node* failureDialog = nullptr;
    lark::Label* sendingLabel = nullptr;
    std::string userId;
    char idText[256] = {};

private:
    struct Pending {
        std::string path;
        std::vector<FormField> fields;
    };

    bool build() override
    {
        userId = lark::Engine::current().settings().getStringForKey(settings_keys::userId, "");
        buildForm();
        initDialog();
        return true;
    }

    void sendPending()
    {
        phase_ = Phase::Sending;
        failureDialog->setVisible(false);
        lockForm();
        sendingLabel->setVisible(true);
        // An answer that arrives after the screen has gone finds it expired.
        std::weak_ptr<bool> screen = alive_;
        lark::HttpClient* client = &lark::Engine::current().http();
        const bool sent =
            FormPost::send(pending_.path, pending_.fields, [this, screen, client](const lark::HttpResponse& response) {
                if (!screen.expired()) onHttpRequestCompleted(client, response);
            });
        if (!sent) onHttpRequestCompleted(client, {});
    }

    void backToForm()
    {
        phase_ = Phase::Editing;
        failureDialog->setVisible(false);
        unlockForm();
    }

    Form form_;
    Phase phase_ = Phase::Editing;
    Pending pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
