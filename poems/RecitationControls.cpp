/*
 * Builds a row of buttons on a player screen and reports the child's choices through the Actions
 * callbacks. The toggle calls open() or close(); open() and the step buttons both end in choose(),
 * which records the step, repaints the row and reports it. Closing reports step 0 but keeps step_,
 * so the row reopens where it was left. Callbacks may be empty, and each is tested before it is
 * called.
 */
#include "poems/RecitationControls.h"

#include "app/SenceBase.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextFloor.h"
#include "poems/FollowReading.h"
#include "poems/RecitationMask.h"

#include <string>

namespace {

constexpr const char* kPlainImage = "dialog_btn_keep.png";
constexpr const char* kChosenImage = "dialog_btn.png";
constexpr const char* kStepWords[4] = {"1 全文", "2 藏一半", "3 留首字", "4 全藏"};
// The 背诵 button stands in the window's top left corner, the steps in a row
// after it over the poem's panel, 会背了 last.
constexpr float kToggleX = 6, kRowY = 93;
constexpr float kStepX[4] = {17, 28, 39, 50}, kDoneX = 61, kFollowX = 72, kRepeatX = 82;
constexpr float kToggleScale = 0.4f, kStepScale = 0.4f;

std::string repeatWords(int repeats)
{
    return "读" + std::to_string(repeats) + "遍";
}

}  // namespace

RecitationControls* RecitationControls::create(SenceBase& screen, Actions actions, int firstStep)
{
    auto* controls = new RecitationControls(screen, std::move(actions));
    // Set directly, not through choose(), so nothing is reported until the row is first opened.
    controls->step_ = recitation_mask::clampStep(firstStep);
    controls->build();
    controls->autorelease();
    screen.addChild(controls, 5);
    return controls;
}

RecitationControls::RecitationControls(SenceBase& screen, Actions actions)
    : screen_(screen), actions_(std::move(actions))
{
}

void RecitationControls::build()
{
    toggle_ = addButton("player.recite", "背诵", kChosenImage, kToggleX, kRowY, kToggleScale, [this] {
        if (open_)
            close();
        else
            open(step_);
    });
    for (int i = 0; i < 4; ++i) {
        const std::string node = "recite.step." + std::to_string(i + 1);
        // The index runs from 0 and steps from 1, so button 0 chooses step 1.
        steps_[i] = addButton(node.c_str(), kStepWords[i], kPlainImage, kStepX[i], kRowY, kStepScale,
                              [this, i] { choose(i + 1); });
    }
    done_ = addButton("recite.done", "会背了", kChosenImage, kDoneX, kRowY, kStepScale, [this] {
        // Tests the state again at the tap, so it reports only from an open row at the last step.
        if (open_ && step_ == recitation_mask::kLastStep && actions_.recited) actions_.recited();
    });
    follow_ = addButton("recite.follow", "跟读", kChosenImage, kFollowX, kRowY, kStepScale, [this] {
        if (open_ && actions_.follow) actions_.follow();
    });
    repeat_ = addButton("recite.repeat", repeatWords(repeats_), kPlainImage, kRepeatX, kRowY, kStepScale, [this] {
        repeats_ = follow_reading::nextRepeats(repeats_);
        // The new count changes only the label here; the player reads it through repeats().
        repeatWords_->setString(repeatWords(repeats_));
    });
    // Looks the label up by the name addButton() gives it; the two strings must stay the same.
    repeatWords_ = dynamic_cast<lark::Label*>(repeat_->getChildByName("words"));
    // Must come last, since close() uses the step, done, follow and repeat buttons. As open_ is
    // still false, it hides them without reporting step 0.
    close();
}

lark::ui::Button* RecitationControls::addButton(const char* node, const std::string& words, const char* image, float x,
                                                float y, float scale, std::function<void()> act)
{
    lark::ui::Button* button = lark::ui::Button::create(image);
    button->setName(node);
    button->setPosition(screen_.percent(x, y));
    screen_.setScaleFactor(button, scale);
    button->setTouchEnabled(true);
    button->addTouchEventListener([this, act = std::move(act)](lark::Ref*, lark::ui::Widget::TouchEventType type) {
        // Acts only when the touch ends on the button, and not while the whole controls node is
        // hidden.
        if (type != lark::ui::Widget::TouchEventType::ENDED || !isVisible()) return;
        SenceBase::playButtonSound();
        act();
    });
    lark::Label* label = lark::Label::createWithSystemFont(words, "Arial", 34);
    label->setName("words");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setTextColor({255, 255, 255, 255});
    const lark::Size size = button->getContentSize();
    label->setPosition({size.width / 2, size.height / 2});
    button->addChild(label);
    addChild(button);
    lark::ui::TextFloor::raiseToReadable(*label, lark::Engine::current().director().getVisibleSize());
    return button;
}

void RecitationControls::open(int step)
{
    // Must be set before choose(), which returns at once while the row is closed.
    open_ = true;
    for (lark::ui::Button* button : steps_) button->setVisible(true);
    follow_->setVisible(true);
    repeat_->setVisible(true);
    choose(recitation_mask::clampStep(step));
}

void RecitationControls::close()
{
    // Remembered so that only a real change from open to closed reports 0; closing twice reports
    // once.
    const bool wasOpen = open_;
    open_ = false;
    for (lark::ui::Button* button : steps_) button->setVisible(false);
    done_->setVisible(false);
    follow_->setVisible(false);
    repeat_->setVisible(false);
    if (wasOpen && actions_.step) actions_.step(0);
}

void RecitationControls::choose(int step)
{
    if (!open_) return;
    // Not clamped here: open() clamps before calling, and the step buttons pass 1 to 4.
    step_ = step;
    paintSteps();
    // Also hides the button again when the child goes back from step 4 to an earlier one.
    done_->setVisible(step_ == recitation_mask::kLastStep);
    if (actions_.step) actions_.step(step_);
}

void RecitationControls::paintSteps()
{
    // Every button is repainted, so the one chosen before returns to the plain image.
    for (int i = 0; i < 4; ++i) steps_[i]->loadTextureNormal(i + 1 == step_ ? kChosenImage : kPlainImage);
}
