/*
 * Runs the main menu: it builds the buttons, dialogs and gate, then hands each touch or back key
 * to whichever layer is open. The page dialog and the parent gate come first, then the child
 * chooser, the first and second consent dialogs, and last the menu's own buttons. Actions that
 * need a parent are passed to throughGate() as a function that runs after the gate is passed;
 * start and the sound switch act at once. The stored appUseTime ties launches to consent: 0 brings
 * up the first dialog, and an answer moves the count on or puts it back to 0.
 */
#include "menu/MenuSence.h"

#include "app/Profiles.h"
#include "engine/ui/TextFloor.h"
#include "menu/ParentSence.h"
#include "menu/ProfileChooser.h"

#include "app/DateUtils.h"
#include "app/SettingsKeys.h"
#include "app/Shell.h"
#include "app/SoundSwitch.h"
#include "app/TextUtils.h"
#include "engine/core/Action.h"
#include "engine/core/Audio.h"
#include "engine/core/AudioMute.h"
#include "engine/core/Browser.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/HostBridge.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "menu/GateSence.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {
constexpr int kButtonZ = 2;
constexpr int kTitleZ = 3;
constexpr const char* kPrivacyPolicyPath = "/html/yszc/yszc_quillory_v10.html";
constexpr const char* kUserAgreementPath = "/html/yhxy/yhxy_versolune.html";
constexpr const char* kChildrenPolicyPath = "/html/yszc/etyszc_quillory.html";
}  // namespace

MenuSence::MenuSence()
    : Sence({.interval = 0.25f, .music = Music::Own, .ownMusic = "bgmusic_menu.mp3"}),
      appConfig(lark::Engine::current().files())
{
}

// The order matters at the end: accordAppUseTimeShowYszc() may show the first dialog, so dialogs
// must be built before it. The gate, page dialog and chooser must exist before the first touch or
// back key, since those handlers ask each of them whether it is open.
bool MenuSence::build()
{
    startItemNo = lark::Engine::current().settings().getIntegerForKey(settings_keys::savedItemNo,
                                                                      settings_keys::savedItemNoDefault);
    ensureUserId();
    addBackground("menubg.png", true);
    addButtons();
    addLegalNotices();
    dialogs.build(*this);
    addSoundSwitch();
    gate = ParentGate::create(*this);
    pageDialog = ChoiceDialog::create(*this);
    createdAt = lark::Engine::current().director().getTime();
    accordAppUseTimeShowYszc();
    return true;
}

// Gives the installation an id on the first run and leaves a stored one alone. The id is the
// current time cast to a whole number, so its text has no decimal part.
void MenuSence::ensureUserId()
{
    lark::SettingsStore& settings = lark::Engine::current().settings();
    if (!settings.getStringForKey(settings_keys::userId, "").empty()) return;
    const auto seconds = static_cast<long long>(DateUtils::getMillSecond());
    settings.setStringForKey(settings_keys::userId, std::to_string(seconds));
}

void MenuSence::addButtons()
{
    exitButton = addSprite("btn_exit.png", 94, 90, 1, kButtonZ, true);
    startButton = addSprite("btn_start1.png", 50, 30, 0.7f, kButtonZ, true);
    startButton->runAction(pulse());
    addTitleSprite();
    feedbackButton = addSprite("comment_showbtn.png", 95, 50, 0.3f, 0, false);
    deleteAccountButton = addSprite("del_account.png", 95, 40, 0.3f, 0, false);
    updateAccountButton = addSprite("comment_update.png", 95, 30, 0.3f, 0, false);
    reportButton = addSprite("c_jubao_show_btn.png", 5, 30, 0.3f, 0, false);
    for (lark::Sprite* button : {feedbackButton, deleteAccountButton, updateAccountButton, reportButton})
        button->runAction(pulse());
    exitButton->setName("menu.exit");
    startButton->setName("menu.start");
    feedbackButton->setName("menu.feedback");
    deleteAccountButton->setName("menu.delete");
    updateAccountButton->setName("menu.update");
    reportButton->setName("menu.report");
    addChildButtons();
}

// The current child's picture and name, and the parent's page, both on the
// top row between the sound switch and the exit button.
void MenuSence::addChildButtons()
{
    showChild();
    parentsButton = addSprite("menu_parents_btn.png", 82, 90, 0.7f, kButtonZ, false);
    parentsButton->setName("menu.parents");
    // One z above the button's, because the words sit on the same spot as its picture.
    lark::Label* words = addLabel(text("parents_button"), 22, 82, 90, 1, kButtonZ + 1);
    lark::ui::TextFloor::raiseToReadable(*words, winSize);
    chooser = ProfileChooser::create(*this, [this] { showChild(); });
}

// The current child's picture and name, made again when the chooser has
// changed them.
void MenuSence::showChild()
{
    // Both pointers are null on the first call from addChildButtons(). Later calls replace them
    // straight after the removal, so touchMenu() never tests a removed sprite.
    if (childButton) removeChild(childButton);
    if (childName) removeChild(childName);
    const ChildProfile child = Profiles(lark::Engine::current()).current();
    childButton = addSprite("child_" + std::to_string(child.picture) + ".png", 15, 90, 0.32f, kButtonZ, false);
    childButton->setName("menu.child");
    childName = addLabel(child.name, 22, 20, 90, 1, kButtonZ, {60, 50, 90});
    // Anchored at its left edge, the name grows to the right from 20 percent and a long one does
    // not spread back over the picture at 15 percent.
    childName->setAnchorPoint({0, 0.5f});
    childName->setName("menu.child.name");
    lark::ui::TextFloor::raiseToReadable(*childName, winSize);
}

void MenuSence::addLegalNotices()
{
    filingBackground = addSprite("app_beian_number_bg.png", 50, 3.9f, 1, 0, false);
    setScaleFactors(filingBackground, 0.55f, 0.82f);
    addLabel(text("app_beian_number"), 36, 50, 3.9f, 0.5f, 0);
    privacyButton1 = addSprite("yszc_showbtn1.png", 5, 50, 0.3f, 0, true);
    privacyButton2 = addSprite("yszc_showbtn2.png", 5, 40, 0.3f, 0, true);
    privacyButton1->runAction(pulse());
    privacyButton2->runAction(pulse());
    filingBackground->setName("menu.filing");
    privacyButton1->setName("menu.privacy");
    privacyButton2->setName("menu.agreement");
}

// A speaker in the top left corner, across from the exit button.
void MenuSence::addSoundSwitch()
{
    // Both sprites share one place and exactly one is visible; toggleSound() must change the two
    // together to keep it so.
    soundOnButton = addSprite("btn_sound_open.png", 6, 90, 1, kButtonZ, true);
    soundOffButton = addSprite("btn_sound_close.png", 6, 90, 1, kButtonZ, true);
    soundOnButton->setName("menu.sound");  // one of the two shows
    soundOffButton->setName("menu.sound");
    lark::Engine& engine = lark::Engine::current();
    const bool on = SoundSwitch(engine.settings(), engine.audioMute()).isOn();
    soundOnButton->setVisible(on);
    soundOffButton->setVisible(!on);
}

void MenuSence::toggleSound()
{
    lark::Engine& engine = lark::Engine::current();
    SoundSwitch sound(engine.settings(), engine.audioMute());
    sound.setOn(!sound.isOn());
    soundOnButton->setVisible(sound.isOn());
    soundOffButton->setVisible(!sound.isOn());
    // Played after the switch has changed, so the click falls under the new setting.
    playButtonSound();
}

// The gate's seed is the time since the menu was built, in rounded thousandths: 2.3456 gives 2346.
// The cast keeps the low 32 bits of a larger value. `passed` is kept by the gate and may run much
// later, so it must capture by value whatever does not live as long as the menu.
void MenuSence::throughGate(const std::string& action, std::function<void()> passed)
{
    const double elapsed = lark::Engine::current().director().getTime() - createdAt;
    gate->open(action, static_cast<std::uint32_t>(std::llround(elapsed * 1000)), std::move(passed));
}

// linksUnlocked is set when the dialog was reached through the gate from the menu. In the dialog
// shown at launch it is false, so each link asks the gate. The address is captured by copy because
// the page opens after this call has returned.
void MenuSence::openLink(const std::string& action, const std::string& address)
{
    if (linksUnlocked)
        openPage(address);
    else
        throughGate(action, [this, address] { openPage(address); });
}

// The four pictures stand 18 percent apart, at 23, 41, 59 and 77. The tag carries each picture's
// number to titleMoveCallback(), so tags and the keys of titleSprites must stay the same numbers.
void MenuSence::addTitleSprite()
{
    for (int i = 1; i <= 4; ++i) {
        lark::Sprite* title =
            addSprite(composeName("title_", i, ".png"), (i - 1) * 18.0f + 23, 70, 0.65f, kTitleZ, true);
        title->setTag(i);
        title->setName("menu.title." + std::to_string(i));
        title->setRotation(0);
        titleSprites[i] = title;
    }
    titleMove(1);
}

// Swells one picture and brings it back in a second, then passes the turn on. The two factors
// cancel out: a scale of 0.65 goes to 0.78 and returns to 0.65, so repeated rounds do not make the
// title grow. at() throws for a number that has no picture.
void MenuSence::titleMove(int n)
{
    lark::Sprite* title = titleSprites.at(n);
    title->runAction(
        lark::Sequence::create({lark::ScaleBy::create(0.5f, 1.2f), lark::ScaleBy::create(0.5f, 1 / 1.2f),
                                lark::CallFunc::create([this](lark::Node* node) { titleMoveCallback(node); })}));
}

void MenuSence::titleMoveCallback(lark::Node* node)
{
    const int t = node->getTag();
    // After 1, 2, 3 and 4 comes 1 again, so the wave runs on while the menu's actions run.
    titleMove(t < 4 ? t + 1 : 1);
}

void MenuSence::update(float)
{
    // The remainders 0 to 80 and 0 to 60 give x from 10 to 90 and y from 20 to 80 percent, which
    // keeps the stars off the window's edges.
    const int x = 10 + std::rand() % 81;
    const int y = 20 + std::rand() % 61;
    runAnimOnce("star_ani", 4, x, y, 0.95f, 0.2f)->setName("menu.star");
}

// Asks the layers in the same order as onTouchBegan(). The gate comes before the consent dialogs
// because a dialog's link can open it on top of them: back then closes the gate and leaves the
// dialog, where the other order would end the app.
void MenuSence::keyback()
{
    auto end = [] { lark::Engine::current().director().end(); };
    if (pageDialog->isOpen())
        pageDialog->back();
    else if (gate->isOpen())
        gate->close();
    else if (chooser->isOpen())
        chooser->back();
    else if (firstDialogShown || secondDialogShown)
        end();  // the consent dialogs are the parent's moment
    else
        throughGate("exit", end);
}

bool MenuSence::onTouchBegan(lark::Touch* touch)
{
    const lark::Vec2 point = touch->getLocation();
    // Without this return, a touch on the gate or the page dialog would also reach the consent
    // dialog or the buttons beneath it.
    if (pageDialog->isOpen() || gate->isOpen()) return true;  // they take their own touches
    if (chooser->isOpen())
        chooser->touchBegan(point);
    else if (firstDialogShown)
        touchFirstDialog(point);
    else if (secondDialogShown)
        touchSecondDialog(point);
    else
        touchMenu(point);
    return true;
}

// The first control hit wins and the rest are not tested, so the order of the branches decides
// where two overlap.
void MenuSence::touchMenu(lark::Vec2 point)
{
    auto hit = [point](lark::Node* node) { return lark::hitTest(node, point, true); };
    // Returns a function that makes the scene when it runs, so a form is built after the gate is
    // passed and not at the touch. `which` is copied because the inner function outlives this
    // call.
    auto form = [](Shell::Form which) {
        return [which] { replaceScene(lark::Transition::Kind::Fade, shell().formScene(which)); };
    };
    if (hit(exitButton)) {
        throughGate("exit", [] { lark::Engine::current().director().end(); });
    } else if (hit(childButton)) {
        playButtonSound();
        throughGate("child", [this] { chooser->open(); });
    } else if (hit(parentsButton)) {
        playButtonSound();
        throughGate("parents", [] { replaceScene(lark::Transition::Kind::Fade, ParentSence::createScene()); });
    } else if (hit(privacyButton1) || hit(privacyButton2)) {
        playButtonSound();
        // The dialog opened here is the one shown at first launch, with the same answers. Its
        // links are unlocked until hideFirstStartYszcAndYhxy() locks them again.
        throughGate("consent_dialog", [this] {
            showFirstStartYszcAndYhxy();
            linksUnlocked = true;
        });
    } else if (hit(feedbackButton)) {
        playButtonSound();
        throughGate("feedback", form(Shell::Form::Comment));
    } else if (hit(deleteAccountButton)) {
        playGatedButtonSound();
        throughGate("account_deletion", form(Shell::Form::AccountDeletion));
    } else if (hit(updateAccountButton)) {
        playGatedButtonSound();
        throughGate("account_update", form(Shell::Form::AccountUpdate));
    } else if (hit(reportButton)) {
        playGatedButtonSound();
        throughGate("report", form(Shell::Form::Report));
    } else if (hit(filingBackground)) {
        playGatedButtonSound();
        throughGate("filing_lookup", [this] { openPage(appConfig.filingLookupUrl()); });
    } else if (hit(soundOnButton) || hit(soundOffButton)) {
        toggleSound();
    } else if (hit(startButton)) {
        openStart();
    }
}

// The effects are stopped before the button sound, which would otherwise be cut off too.
// startItemNo is the number read in build(); GateSence turns it into a card.
void MenuSence::openStart()
{
    stopUpdateTimer();
    lark::Engine::current().audio().stopAllEffects();
    playButtonSound();
    replaceScene(lark::Transition::Kind::Fade, GateSence::createScene(startItemNo, true));
}

// Agreeing tells the host and counts the launch. Declining reports nothing yet: it leads to the
// second dialog, whose answer decides. A link leaves the dialog open, so the question still waits
// when the parent comes back.
void MenuSence::touchFirstDialog(lark::Vec2 point)
{
    switch (dialogs.hitFirst(point)) {
        case ConsentDialogs::Control::FirstAgree:
            playButtonSound();
            hideFirstStartYszcAndYhxy();
            callAndroid(true);
            countAnsweredLaunch();
            break;
        case ConsentDialogs::Control::FirstDecline:
            playButtonSound();
            hideFirstStartYszcAndYhxy();
            showSecondStartYszcAndYhxy();
            break;
        case ConsentDialogs::Control::PrivacyLink:
            playButtonSound();
            openLink("privacy_policy", appConfig.pageUrl(kPrivacyPolicyPath));
            break;
        case ConsentDialogs::Control::AgreementLink:
            playButtonSound();
            openLink("user_agreement", appConfig.pageUrl(kUserAgreementPath));
            break;
        case ConsentDialogs::Control::ChildrenLink:
            playGatedButtonSound();
            openLink("children_policy", appConfig.pageUrl(kChildrenPolicyPath));
            break;
        default:
            break;
    }
}

void MenuSence::touchSecondDialog(lark::Vec2 point)
{
    const ConsentDialogs::Control control = dialogs.hitSecond(point);
    if (control == ConsentDialogs::Control::SecondAgree) {
        playButtonSound();
        hideSecondStartYszcAndYhxy();
        callAndroid(true);
        countAnsweredLaunch();
    } else if (control == ConsentDialogs::Control::SecondExit) {
        playButtonSound();
        hideSecondStartYszcAndYhxy();
        callAndroid(false);
        // Puts back the count of a user who had agreed before and reopened the dialog from the
        // menu: 7 becomes 0, and the next launch shows the first dialog again.
        lark::Engine::current().settings().setIntegerForKey(settings_keys::appUseTime, 0);
        doDelayExit();
    }
}

// A page can fail in two ways: openUrl() returns false, or it calls `failed` later. The later call
// may come after the menu is destroyed, so it holds a weak pointer to `alive` and checks it before
// it uses `this`. An empty address does nothing.
void MenuSence::openPage(const std::string& address)
{
    if (address.empty()) return;
    std::weak_ptr<bool> menu = alive;
    auto failed = [this, menu, address] {
        if (!menu.expired()) pageFailed(address);
    };
    if (!lark::Engine::current().browser().openUrl(address, failed)) failed();
}

// Once asked, the page dialog is the first layer to get touches and the back key, so it must be
// closed before the dialog or menu below reacts again.
void MenuSence::pageFailed(const std::string& address)
{
    lark::Engine::current().log().write("page_failed", {{"url", address}});
    pageDialog->ask(text("page_failed") + "\n" + address, {{"dialog.ok", text("dialog_ok"), nullptr}});
}

// A launch counts once the consent is answered: a first dialog left
// without an answer (the back key, the app killed) shows again next time.
void MenuSence::accordAppUseTimeShowYszc()
{
    lark::SettingsStore& settings = lark::Engine::current().settings();
    const int n = settings.getIntegerForKey(settings_keys::appUseTime, settings_keys::appUseTimeDefault);
    // Returns without writing, so the count stays 0 until countAnsweredLaunch() makes it 1. Just 0
    // means unanswered: a stored 5 becomes 6, and a stored -1 becomes 0 and brings up the dialog
    // at the next launch.
    if (n == 0) {
        showFirstStartYszcAndYhxy();
        return;
    }
    // The stored count may be anything; at the top it stays there.
    settings.setIntegerForKey(settings_keys::appUseTime, n < std::numeric_limits<int>::max() ? n + 1 : n);
}

// The launch that showed the first dialog counts once it has an answer.
void MenuSence::countAnsweredLaunch()
{
    lark::SettingsStore& settings = lark::Engine::current().settings();
    // The dialog can also be answered from the menu on a later launch. That launch is already in
    // the count, which is then not 0 and is left alone.
    if (settings.getIntegerForKey(settings_keys::appUseTime, settings_keys::appUseTimeDefault) == 0)
        settings.setIntegerForKey(settings_keys::appUseTime, 1);
}

// The flag steers touches and the back key, and the visibility is what the user sees; the show and
// hide methods change both together so that they agree.
void MenuSence::showFirstStartYszcAndYhxy()
{
    firstDialogShown = true;
    dialogs.setFirstVisible(true);
}

void MenuSence::hideFirstStartYszcAndYhxy()
{
    firstDialogShown = false;
    // Ends the passage bought at the gate, so a dialog shown without the gate cannot inherit it.
    linksUnlocked = false;
    dialogs.setFirstVisible(false);
}

void MenuSence::showSecondStartYszcAndYhxy()
{
    secondDialogShown = true;
    dialogs.setSecondVisible(true);
}

void MenuSence::hideSecondStartYszcAndYhxy()
{
    secondDialogShown = false;
    dialogs.setSecondVisible(false);
}

void MenuSence::callAndroid(bool agreed)
{
    lark::Engine::current().host().isUserAgreeYszc(agreed);
}

// Ends the app 0.2 seconds later, which leaves the button sound a moment to be heard. The wait
// runs as an action on the second dialog's exit button, so build() must have made the dialogs,
// although the button is hidden by now.
void MenuSence::doDelayExit()
{
    dialogs.secondExitButton()->runAction(
        lark::Sequence::create({lark::DelayTime::create(0.2f),
                                lark::CallFunc::create([this](lark::Node* node) { doDelayExitCallback(node); })}));
}

void MenuSence::doDelayExitCallback(lark::Node*)
{
    lark::Engine::current().director().end();
}
