// The recitation practice's controls on the poem player: the 背诵 button
// over the play controls ("player.recite") opens a row of the four steps
// ("recite.step.1" ... "recite.step.4") and, at the last step, "会背了"
// ("recite.done"); tapping 背诵 again closes the row. The controls only say
// what the child chose; the player hides the text and keeps the records.
#pragma once

#include "engine/core/Node.h"

#include <array>
#include <functional>

class SenceBase;

namespace lark::ui {
class Button;
}

class RecitationControls : public lark::Node {
public:
    struct Actions {
        std::function<void(int step)> step;  // a step chosen; 0 when the row closes
        std::function<void()> recited;       // 会背了
    };

    // Added to `screen`; the row starts closed and opens at `firstStep`.
    static RecitationControls* create(SenceBase& screen, Actions actions, int firstStep);

    bool isOpen() const { return open_; }
    int step() const { return step_; }
    // Opens the row at `step` (1..4) and says so.
    void open(int step);
    void close();

private:
    RecitationControls(SenceBase& screen, Actions actions);
    void build();
    lark::ui::Button* addButton(const char* node, const char* words, const char* image, float x, float y, float scale,
                                std::function<void()> act);
    void choose(int step);
    void paintSteps();

    SenceBase& screen_;
    Actions actions_;
    lark::ui::Button* toggle_ = nullptr;
    std::array<lark::ui::Button*, 4> steps_{};
    lark::ui::Button* done_ = nullptr;
    bool open_ = false;
    int step_ = 0;
};
