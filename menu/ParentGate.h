// The parent gate: a panel over the current screen that stands before the
// grown-up actions (the web forms, web pages, ending the app). It asks for
// three digits, written as Chinese numerals ("请依次点击：七 三 五"), to be
// tapped in that order on a keypad of 1 to 9: a 3 × 3 grid centred at
// (50 %, 40 %) of the window, cells 10 % of the width and 15 % of the
// height apart, 1 at the top left. Right digits are silent; a wrong one
// plays "ef_wrong.mp3" and draws new numerals; the close button and the back key (which the screen
// forwards) close it with nothing done. Events: `gate` (`action`, `answer`)
// whenever numerals are drawn, `gate_passed` and `gate_closed` (`action`).
//
// The numerals come from the gate's own generator, seeded by the screen
// when it opens the gate, so a headless run with a virtual clock meets the
// same numerals every time.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

class SenceBase;

namespace lark {
class Label;
class Sprite;
}  // namespace lark

class ParentGate : public lark::Node {
public:
    static constexpr int kDigits = 3;
    static constexpr int kZOrder = 20;
    static constexpr const char* kNodeName = "ParentGate";

    // A hidden gate over `screen`, added to it.
    static ParentGate* create(SenceBase& screen);

    // Shows the gate for `action`; `passed` runs once, after the last right digit.
    void open(const std::string& action, std::uint32_t seed, std::function<void()> passed);
    bool isOpen() const { return isVisible(); }
    // A touch that began at the window point while the gate is open.
    void touchBegan(lark::Vec2 point);
    // Closes with nothing done.
    void close();

    const std::array<int, kDigits>& answer() const { return answer_; }
    // The centre of digit d's key in percent of the window (origin bottom left).
    static lark::Vec2 keyPercent(int digit);

private:
    explicit ParentGate(SenceBase& screen);
    void build();
    void addKey(int digit);
    void drawNumerals();
    void pressKey(int digit);
    void finish(const char* event);

    SenceBase& screen_;
    lark::Label* prompt_ = nullptr;
    lark::Sprite* closeButton_ = nullptr;
    std::array<lark::Sprite*, 9> keys_{};
    std::mt19937 random_;
    std::array<int, kDigits> answer_{};
    int entered_ = 0;
    std::string action_;
    std::function<void()> passed_;
};
