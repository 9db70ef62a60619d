// The result dialog of the service screens: a hidden 800 × 480 container
// stretched over the window, with "resultbg.png", the screen's dialog
// picture (which carries the message) and the back button (tag 3).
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
