/*
 * Runs the keypad panel that asks for a sum before an action goes ahead. The node is built once,
 * hidden, and open() shows it with either the lock's countdown or a new sum. Touches come through
 * the catcher to touchBegan and on to pressKey, which ends in the stored callback, waits for the
 * next digit or hands over to answerWrong. Visibility is the open state, and showLock keeps
 * exactly one of the task and the lock face visible. A timer only serves to count the lock down
 * and ask a sum when it ends.
 */
#include "app/ParentGate.h"

#include "app/DateUtils.h"
#include "app/SenceBase.h"
#include "app/TextUtils.h"
#include "app/TouchCatcher.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"

#include <cmath>

namespace {

constexpr float kCentreX = 50, kCentreY = 40, kCellX = 10, kCellY = 15;
constexpr float kKeyScale = 0.55f;
constexpr float kTick = 0.25f;
constexpr const char* kTickKey = "gate_lock";
constexpr const char* kBlank = "＿";
constexpr lark::Color3B kInk{60, 50, 90};

lark::Label* label(const std::string& text, float fontSize, lark::Color3B colour)
{
    lark::Label* label = lark::Label::createWithSystemFont(text, "Arial", fontSize);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setTextColor({colour.r, colour.g, colour.b, 255});
    return label;
}

// A pattern with one gap may leave out the second value; a "%2" in it is then replaced by nothing.
std::string filled(std::string pattern, const std::string& first, const std::string& second = "")
{
    string_replace(pattern, "%1", first);
    string_replace(pattern, "%2", second);
    return pattern;
}

}  // namespace

ParentGate* ParentGate::create(SenceBase& screen)
{
    auto* gate = lark::autoreleased(new ParentGate(screen));
    gate->setName(kNodeName);
    gate->setModal(true);
    gate->build();
    screen.addChild(gate, kZOrder);
    return gate;
}

ParentGate::ParentGate(SenceBase& screen)
    : screen_(screen), lock_(&lark::Engine::current().settings(), &DateUtils::getMillSecond)
{
}

double ParentGate::now() const
{
    return lark::Engine::current().director().getTime();
}

lark::Vec2 ParentGate::keyPercent(int digit)
{
    // Rows count down from the top while percentages grow upwards, hence 1 - row. Digit 1 is row
    // 0, column 0, so (40, 55); digit 5 falls on the centre (50, 40); digit 9 is row 2, column 2,
    // so (60, 25).
    const int row = (digit - 1) / 3, column = (digit - 1) % 3;
    return {kCentreX + (column - 1) * kCellX, kCentreY + (1 - row) * kCellY};
}

void ParentGate::build()
{
    setVisible(false);
    // The gate takes every touch while it shows: nothing under it acts.
    addChild(TouchCatcher::create([this](lark::Vec2 point) { touchBegan(point); }));
    lark::Sprite* dim = lark::Sprite::create("yszc_blackbg.png");
    dim->setPosition(screen_.percent(50, 50));
    screen_.coverWindow(dim);
    addChild(dim);
    // The panel keeps its part of the window, as the keys placed on it do.
    lark::Sprite* panel = lark::Sprite::create("yszc_bg.png");
    panel->setPosition(screen_.percent(50, 48));
    screen_.stretchToWindow(panel, 0.42f, 0.78f);
    addChild(panel);
    task_ = lark::Node::create();
    addChild(task_);
    question_ = label("", 44, kInk);
    question_->setPosition(screen_.percent(50, 72.5f));  // clear of the close button
    screen_.setScaleFactor(question_, 0.5f);
    task_->addChild(question_);
    entry_ = label("", 44, kInk);
    entry_->setName(kEntryName);
    entry_->setPosition(screen_.percent(50, 65.5f));
    screen_.setScaleFactor(entry_, 0.5f);
    task_->addChild(entry_);
    for (int digit = 1; digit <= 9; ++digit) addKey(digit);
    buildLockFace();
    closeButton_ = lark::Sprite::create("parent_gate_close.png");
    closeButton_->setName("gate.close");
    closeButton_->setPosition(screen_.percent(68, 80));
    screen_.setScaleFactor(closeButton_, 0.7f);
    addChild(closeButton_);
    lock_.restore(now());
    schedule([this](float) { tick(); }, kTick, kTickKey);
}

void ParentGate::buildLockFace()
{
    lockFace_ = lark::Node::create();
    lockFace_->setName(kLockedName);
    lockFace_->setPosition(screen_.percent(50, 50));
    lockFace_->setVisible(false);
    addChild(lockFace_);
    const lark::Vec2 centre = screen_.percent(50, 50);
    auto place = [&](lark::Node* node, float y, float f) {
        const lark::Vec2 at = screen_.percent(50, y);
        // The lock face itself stands at the window's centre, so its children need offsets from
        // there; a window position would count the centre twice.
        node->setPosition({at.x - centre.x, at.y - centre.y});
        screen_.setScaleFactor(node, f);
        lockFace_->addChild(node);
    };
    place(lark::Sprite::create("parent_gate_locked.png"), 52, 0.8f);
    place(label(screen_.text("parent_gate_locked"), 52, kInk), 31, 0.5f);
    countdown_ = label("", 40, kInk);
    place(countdown_, 22, 0.5f);
}

void ParentGate::addKey(int digit)
{
    const lark::Vec2 at = keyPercent(digit);
    lark::Sprite* key = lark::Sprite::create("parent_gate_key.png");
    key->setName("gate.key." + std::to_string(digit));
    key->setPosition(screen_.percent(at.x, at.y));
    screen_.setScaleFactor(key, kKeyScale);
    task_->addChild(key);
    lark::Label* number = label(std::to_string(digit), 48, lark::Color3B::white());
    // The number is a sibling of the key, not its child, so it is placed and scaled by itself;
    // being added after the key, it draws over it.
    number->setPosition(screen_.percent(at.x, at.y));
    screen_.setScaleFactor(number, 0.5f);
    task_->addChild(number);
    keys_[digit - 1] = key;
}

void ParentGate::open(const std::string& action, std::uint32_t seed, std::function<void()> passed)
{
    action_ = action;
    // Kept until finish() drops it, so closing the gate discards the action without running it.
    passed_ = std::move(passed);
    random_.seed(seed);
    setVisible(true);
    lark::Engine::current().audio().playEffect(kVoice);
    // The lock is looked at first, so reopening the gate while it is locked shows the countdown
    // and draws no sum.
    if (!showLock()) askSum();
}

void ParentGate::askSum()
{
    sum_ = drawGateSum(random_);
    typed_.clear();
    question_->setString(
        filled(screen_.text("parent_gate_sum"), chineseNumeral(sum_.first), chineseNumeral(sum_.second)));
    showEntry();
    lark::Engine::current().log().write("gate", {{"action", action_}, {"answer", sum_.digits()}});
}

void ParentGate::showEntry()
{
    std::string shown;
    // Typed digits are followed by blanks for the rest: for the answer 63 with 6 typed, the entry
    // reads "6 ＿".
    for (std::size_t i = 0; i < sum_.digits().size(); ++i)
        shown += (i ? " " : "") + (i < typed_.size() ? std::string(1, typed_[i]) : std::string(kBlank));
    entry_->setString(shown);
}

bool ParentGate::showLock()
{
    const double left = lock_.secondsLeft(now());
    lockFace_->setVisible(left > 0);
    task_->setVisible(left <= 0);
    // Rounded up, so 4.2 seconds left reads 5 and the countdown never shows 0 while the lock still
    // holds.
    if (left > 0)
        countdown_->setString(filled(screen_.text("parent_gate_wait"), std::to_string(std::lround(std::ceil(left)))));
    return left > 0;
}

void ParentGate::tick()
{
    // With the gate hidden or a sum showing there is nothing to count down; without this check an
    // unlocked gate would replace its sum on every tick.
    if (!isOpen() || !lockFace_->isVisible()) return;
    if (!showLock()) askSum();
}

void ParentGate::touchBegan(lark::Vec2 point)
{
    if (!isOpen()) return;
    // Tested before the lock, so a locked gate can still be closed.
    if (lark::hitTest(closeButton_, point)) return close();
    if (lockFace_->isVisible()) return;
    for (int digit = 1; digit <= 9; ++digit)
        if (lark::hitTest(keys_[digit - 1], point)) return pressKey(digit);
}

void ParentGate::pressKey(int digit)
{
    // A wrong digit is a wrong answer at once: the next try is a new sum.
    if (static_cast<char>('0' + digit) != sum_.digits()[typed_.size()]) return answerWrong();
    typed_ += static_cast<char>('0' + digit);
    showEntry();
    if (typed_.size() < sum_.digits().size()) return;
    lock_.passed();
    // Taken out before finish(), which clears passed_. It runs last, with the gate already closed,
    // so the action may open the gate again without having its new callback wiped.
    std::function<void()> passed = std::move(passed_);
    finish("gate_passed");
    if (passed) passed();
}

void ParentGate::answerWrong()
{
    lark::Engine::current().audio().playEffect("ef_wrong.mp3");
    const double locked = lock_.wrongAnswer(now());
    // No lock yet, so a new sum follows at once. Otherwise the old sum stays hidden behind the
    // lock face until tick() asks the next one.
    if (locked <= 0) return askSum();
    lark::Engine::current().log().write("gate_locked", {{"seconds", std::to_string(std::lround(locked))}});
    showLock();
}

void ParentGate::close()
{
    // Closing a hidden gate does nothing, so no second event is logged.
    if (isOpen()) finish("gate_closed");
}

void ParentGate::finish(const char* event)
{
    setVisible(false);
    passed_ = nullptr;
    lark::Engine::current().log().write(event, {{"action", action_}});
}
