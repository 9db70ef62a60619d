// The main menu: title wave, twinkling stars, the start button (module
// selection), the exit button, the four form buttons, the consent dialogs,
// the filing notice and the sound switch. The parent gate stands before
// the exit button, the forms and every web page (the privacy buttons open
// the consent dialog through it, and its links need no second gate while
// that dialog stays open). Its back key closes the gate when it is shown,
// ends the app at once over a consent dialog, and else asks the gate, as
// the exit button does.
#pragma once

#include "app/AppConfig.h"
#include "app/ChoiceDialog.h"
#include "app/ParentGate.h"
#include "app/Sence.h"
#include "menu/ConsentDialogs.h"

#include <functional>
#include <map>
#include <memory>

namespace lark {
class Label;
class Sprite;
}  // namespace lark

class ProfileChooser;

class MenuSence : public Sence<MenuSence> {
public:
    static constexpr const char* kClassName = "MenuSence";

    static lark::Scene* createScene() { return sceneWithNewScreen(); }

    void keyback() override;
    void update(float dt) override;
    bool onTouchBegan(lark::Touch* touch) override;

    void addTitleSprite();
    void titleMove(int n);
    void titleMoveCallback(lark::Node* node);
    void accordAppUseTimeShowYszc();
    void countAnsweredLaunch();
    void showFirstStartYszcAndYhxy();
    void hideFirstStartYszcAndYhxy();
    void showSecondStartYszcAndYhxy();
    void hideSecondStartYszcAndYhxy();
    void callAndroid(bool agreed);
    void doDelayExit();
    void doDelayExitCallback(lark::Node* node);

private:
    friend class Sence<MenuSence>;
    MenuSence();
    bool build() override;
    void ensureUserId();
    void addButtons();
    void addChildButtons();
    void showChild();
    void addLegalNotices();
    void touchFirstDialog(lark::Vec2 point);
    void touchSecondDialog(lark::Vec2 point);
    void touchMenu(lark::Vec2 point);
    void openStart();
    void addSoundSwitch();
    void toggleSound();
    // Opens the parent gate for `action`; `passed` runs once it is passed.
    void throughGate(const std::string& action, std::function<void()> passed);
    // A consent dialog's link: through the gate unless the dialog was opened through it.
    void openLink(const std::string& action, const std::string& address);
    // Opens page_base_url + path (or the filing lookup page) in the browser;
    // a page that cannot open says so, with its address for the parent.
    void openPage(const std::string& address);
    void pageFailed(const std::string& address);

    AppConfig appConfig;
    int startItemNo = 1;
    lark::Sprite* exitButton = nullptr;
    lark::Sprite* startButton = nullptr;
    std::map<int, lark::Sprite*> titleSprites;
    lark::Sprite* feedbackButton = nullptr;
    lark::Sprite* deleteAccountButton = nullptr;
    lark::Sprite* updateAccountButton = nullptr;
    lark::Sprite* reportButton = nullptr;
    lark::Sprite* childButton = nullptr;
    lark::Label* childName = nullptr;
    lark::Sprite* parentsButton = nullptr;
    ProfileChooser* chooser = nullptr;

    bool firstDialogShown = false;
    bool secondDialogShown = false;
    lark::Sprite* privacyButton1 = nullptr;
    lark::Sprite* privacyButton2 = nullptr;
    lark::Sprite* filingBackground = nullptr;
    ConsentDialogs dialogs;
    lark::Sprite* soundOnButton = nullptr;
    lark::Sprite* soundOffButton = nullptr;
    ParentGate* gate = nullptr;
    ChoiceDialog* pageDialog = nullptr;
    // An opener's late verdict finds the menu gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // The menu's app time at creation: the gate's numerals are seeded from
    // the time since, so a scripted run meets the same numerals every time.
    double createdAt = 0;
    bool linksUnlocked = false;
};
