// The recitation practice's controls on the poem player: the 背诵 button
// over the play controls ("player.recite") opens a row of the four steps
// ("recite.step.1" ... "recite.step.4") and, at the last step, "会背了"
// ("recite.done"), with 跟读 ("recite.follow", reading line by line) and how
// many times each line is read ("recite.repeat": 1, 2, 3 遍); tapping 背诵
// again closes the row. The controls only say
// what the child chose; the player hides the text and keeps the records.
#pragma once

#include "engine/core/Node.h"

#include <array>
#include <functional>
#include <string>

class SenceBase;

namespace lark {
class Label;
namespace ui {
class Button;
}
}  // namespace lark

class RecitationControls : public lark::Node {
public:
    struct Actions {
        std::function<void(int step)> step;  // a step chosen; 0 when the row closes
        std::function<void()> recited;       // 会背了
        std::function<void()> follow;        // 跟读 tapped
    };

    // Added to `screen`; the row starts closed and opens at `firstStep`.
    static RecitationControls* create(SenceBase& screen, Actions actions, int firstStep);

    bool isOpen() const { return open_; }
    int step() const { return step_; }
    int repeats() const { return repeats_; }
    // Opens the row at `step` (1..4) and says so.
    void open(int step);
    void close();

private:
    RecitationControls(SenceBase& screen, Actions actions);
    void build();
    lark::ui::Button* addButton(const char* node, const std::string& words, const char* image, float x, float y,
                                float scale, std::function<void()> act);
    void choose(int step);
    void paintSteps();

    SenceBase& screen_;
    Actions actions_;
    lark::ui::Button* toggle_ = nullptr;
    std::array<lark::ui::Button*, 4> steps_{};
    lark::ui::Button* done_ = nullptr;
    lark::ui::Button* follow_ = nullptr;
    lark::ui::Button* repeat_ = nullptr;
    lark::Label* repeatWords_ = nullptr;
    int repeats_ = 1;
    bool open_ = false;
    int step_ = 0;
};
