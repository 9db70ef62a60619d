/*
 * Asks for a row of digits written as Chinese numerals and runs a stored function once they are
 * entered in order. open() stores the action and the function, seeds the generator and draws the
 * first row; touchBegan() turns touches into pressKey() calls. Passing and closing both end in
 * finish(), which hides the gate and drops the function, so one open() runs it at most once. Being
 * visible is what counts as open.
 */
#include "menu/ParentGate.h"

#include "app/SenceBase.h"
#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"

namespace {

constexpr const char* kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr float kCentreX = 50, kCentreY = 40, kCellX = 10, kCellY = 15;
constexpr float kKeyScale = 0.55f;
constexpr lark::Color3B kInk{60, 50, 90};

lark::Label* label(const std::string& text, float fontSize, lark::Color3B colour)
{
    lark::Label* label = lark::Label::createWithSystemFont(text, "Arial", fontSize);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setTextColor({colour.r, colour.g, colour.b, 255});
    return label;
}

}  // namespace

// The new gate is autoreleased, and adding it to the screen is what keeps it alive. It holds a
// reference to that screen and must not outlive it.
ParentGate* ParentGate::create(SenceBase& screen)
{
    auto* gate = lark::autoreleased(new ParentGate(screen));
    gate->setName(kNodeName);
    gate->build();
    screen.addChild(gate, kZOrder);
    return gate;
}

ParentGate::ParentGate(SenceBase& screen) : screen_(screen) {}

// Lays the digits out in three rows with 1 at the top left: 1 is at (40, 55), 5 at the centre (50,
// 40) and 9 at (60, 25).
lark::Vec2 ParentGate::keyPercent(int digit)
{
    const int row = (digit - 1) / 3, column = (digit - 1) % 3;
    return {kCentreX + (column - 1) * kCellX, kCentreY + (1 - row) * kCellY};
}

void ParentGate::build()
{
    setVisible(false);
    auto place = [this](lark::Node* node, float x, float y, float fx, float fy) {
        node->setPosition(screen_.percent(x, y));
        screen_.setScaleFactors(node, fx, fy);
        addChild(node);
    };
    lark::Sprite* dim = lark::Sprite::create("yszc_blackbg.png");
    dim->setPosition(screen_.percent(50, 50));
    screen_.coverWindow(dim);
    addChild(dim);
    // The panel keeps its part of the window, as the keys placed on it do.
    lark::Sprite* panel = lark::Sprite::create("yszc_bg.png");
    place(panel, 50, 48, 1, 1);
    screen_.stretchToWindow(panel, 0.42f, 0.78f);
    prompt_ = label("", 44, kInk);
    place(prompt_, 50, 76, 0.5f, 0.5f);
    closeButton_ = lark::Sprite::create("parent_gate_close.png");
    place(closeButton_, 68, 80, 0.7f, 0.7f);
    for (int digit = 1; digit <= 9; ++digit) addKey(digit);
}

void ParentGate::addKey(int digit)
{
    const lark::Vec2 at = keyPercent(digit);
    lark::Sprite* key = lark::Sprite::create("parent_gate_key.png");
    key->setPosition(screen_.percent(at.x, at.y));
    screen_.setScaleFactor(key, kKeyScale);
    addChild(key);
    lark::Label* number = label(std::to_string(digit), 48, lark::Color3B::white());
    number->setPosition(screen_.percent(at.x, at.y));
    screen_.setScaleFactor(number, 0.5f);
    addChild(number);
    keys_[digit - 1] = key;
}

void ParentGate::open(const std::string& action, std::uint32_t seed, std::function<void()> passed)
{
    action_ = action;
    passed_ = std::move(passed);
    // Must come before drawNumerals(), which draws from this generator; the same seed gives the
    // same row again.
    random_.seed(seed);
    setVisible(true);
    drawNumerals();
}

void ParentGate::drawNumerals()
{
    std::uniform_int_distribution<int> digit(1, 9);
    std::string shown = screen_.text("parent_gate_prompt"), logged;
    for (int i = 0; i < kDigits; ++i) {
        // answer_ holds the digits 1 to 9, so the numeral's index is one less: 3 shows "三".
        answer_[i] = digit(random_);
        shown += (i ? " " : "") + std::string(kNumerals[answer_[i] - 1]);
        logged += std::to_string(answer_[i]);
    }
    entered_ = 0;
    prompt_->setString(shown);
    lark::Engine::current().log().write("gate", {{"action", action_}, {"answer", logged}});
}

void ParentGate::touchBegan(lark::Vec2 point)
{
    if (!isOpen()) return;
    if (lark::hitTest(closeButton_, point)) return close();
    for (int digit = 1; digit <= 9; ++digit)
        if (lark::hitTest(keys_[digit - 1], point)) return pressKey(digit);
}

// A wrong digit draws a new row and starts from its first digit, but the gate stays open and keeps
// its function. The generator is not seeded again, so the new row continues the same sequence.
void ParentGate::pressKey(int digit)
{
    if (digit != answer_[entered_]) {
        lark::Engine::current().audio().playEffect("ef_wrong.mp3");
        drawNumerals();
        return;
    }
    if (++entered_ < kDigits) return;
    // Moved out first because finish() clears passed_. It runs last, with the gate already hidden,
    // because it may replace the scene or open another dialog.
    std::function<void()> passed = std::move(passed_);
    finish("gate_passed");
    if (passed) passed();
}

void ParentGate::close()
{
    // Closing a gate that is not open does nothing, so no second event is logged.
    if (isOpen()) finish("gate_closed");
}

void ParentGate::finish(const char* event)
{
    setVisible(false);
    passed_ = nullptr;
    lark::Engine::current().log().write(event, {{"action", action_}});
}
