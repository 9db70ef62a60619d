// The dialogs of the service screens: a hidden container over the whole
// window at the design scale (800 × 480 at that size), with "resultbg.png"
// covering the window, a picture (which carries the message, the dialog's
// panel) and its buttons standing inside the panel's lower part. The result dialog has the back
// button (tag 3); the failure dialog has retry (tag 4) and a way back to
// the form (tag 5).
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
    static constexpr int kRetryTag = 4;
    static constexpr int kEditTag = 5;
    static constexpr int kZOrder = 5;
    static constexpr const char* kFailurePicture = "form_fail_dialog_bg.png";
    static constexpr const char* kPanelName = "result.panel";
    // The containers' names, and the dimmer's.
    static constexpr const char* kResultName = "result.dialog";
    static constexpr const char* kFailureName = "result.failure";
    static constexpr const char* kDimName = "result.dim";

    // Builds the result dialog, hidden, and adds it to `screen` above the form.
    static lark::Node* create(SenceBase& screen, const std::string& picture,
                              lark::ui::Widget::TouchEventCallback onButton);
    // The failure dialog, built the same way.
    static lark::Node* createFailure(SenceBase& screen, lark::ui::Widget::TouchEventCallback onButton);

private:
    static lark::Node* container(SenceBase& screen, const std::string& picture, const char* name);
    // A button on the panel's lower part, `offset` parts of the panel's width
    // right of its centre.
    static void addButton(lark::Node* dialog, const std::string& image, const char* name, float offset, int tag,
                          lark::ui::Widget::TouchEventCallback onButton);
};
