// The result dialog of the service screens: a hidden container over the
// whole window at the design scale (800 × 480 at that size), with
// "resultbg.png" covering the window, the screen's dialog picture (which
// carries the message) and the back button (tag 3) at fractions of it.
#pragma once

#include "engine/ui/Widget.h"

#include <string>

class SenceBase;

namespace lark {
class Node;
}

class ResultDialog {
public:
    static constexpr int kBackTag = 3;
    static constexpr int kZOrder = 5;

    // Builds the dialog, hidden, and adds it to `screen` above the form.
    static lark::Node* create(SenceBase& screen, const std::string& picture,
                              lark::ui::Widget::TouchEventCallback onButton);
};
