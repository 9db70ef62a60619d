// The parent gate: a panel over the current screen that stands before the
// grown-up actions (the web forms, web pages, ending the app). It asks the
// sum of two two-digit numbers written in Chinese ("三十六 加 二十七 等于多少？",
// GateSum), whose two digits are typed on a keypad of 1 to 9: a 3 × 3 grid
// centred at (50 %, 40 %) of the window, cells 10 % of the width and 15 %
// of the height apart, 1 at the top left. The right digits typed so far
// show under the question (node "gate.entry"); a wrong digit is a wrong answer, which plays
// "ef_wrong.mp3" and asks a new sum, and the third in a row locks the gate
// (GateLock): a calm face and "请家长来操作" with a countdown, where taps do
// nothing and make no sound. Opening the gate
// says "请爸爸妈妈来帮忙" in the built-in voice for a child who cannot read.
// While it shows it takes every touch, so nothing under it acts (screen or
// widget). The close button and the back key (which the screen forwards)
// close it with nothing done. Events: `gate` (`action`, `answer`) whenever a sum is
// asked, `gate_locked` (`seconds`), `gate_passed` and `gate_closed` (`action`).
//
// The sums come from the gate's own generator, seeded by the screen when
// it opens the gate, so a headless run with a virtual clock meets the same
// sums every time.
#pragma once

#include "app/GateLock.h"
#include "app/GateSum.h"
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
    static constexpr int kZOrder = 20;
    static constexpr const char* kNodeName = "ParentGate";
    static constexpr const char* kLockedName = "gate.locked";
    static constexpr const char* kEntryName = "gate.entry";
    static constexpr const char* kVoice = "parent_gate_voice.mp3";

    // A hidden gate over `screen`, added to it.
    static ParentGate* create(SenceBase& screen);

    // Shows the gate for `action`; `passed` runs once, after the right answer.
    void open(const std::string& action, std::uint32_t seed, std::function<void()> passed);
    bool isOpen() const { return isVisible(); }
    // Closes with nothing done.
    void close();

    // The centre of digit d's key in percent of the window (origin bottom left).
    static lark::Vec2 keyPercent(int digit);

private:
    explicit ParentGate(SenceBase& screen);
    void build();
    // A touch that began at the window point while the gate is open.
    void touchBegan(lark::Vec2 point);
    void buildLockFace();
    void addKey(int digit);
    void askSum();
    void showEntry();
    void pressKey(int digit);
    void answerWrong();
    // Shows the lock's face while it lasts, else the sum; true while locked.
    bool showLock();
    void tick();
    void finish(const char* event);
    double now() const;

    SenceBase& screen_;
    lark::Node* task_ = nullptr;  // the question, the typed digits and the keypad
    lark::Node* lockFace_ = nullptr;
    lark::Label* question_ = nullptr;
    lark::Label* entry_ = nullptr;
    lark::Label* countdown_ = nullptr;
    lark::Sprite* closeButton_ = nullptr;
    std::array<lark::Sprite*, 9> keys_{};
    GateLock lock_;
    std::mt19937 random_;
    GateSum sum_;
    std::string typed_;
    std::string action_;
    std::function<void()> passed_;
};
