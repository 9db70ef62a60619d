// A plain question over a screen: the window dimmed, a panel with a line of
// words and one or two worded buttons ("确定注销" / "再想想", "保存" / "不保存",
// "确定"). While it shows, it takes every touch, so nothing under it acts; a
// button hides the dialog, then runs its choice. The back key (which the
// screen forwards) only hides it: the screen stays as it was. Nodes: the panel "dialog.panel", the buttons by
// the names their choices give ("dialog.confirm", "dialog.cancel", ...).
#pragma once

#include "engine/core/Node.h"

#include <functional>
#include <string>
#include <vector>

class SenceBase;

namespace lark {
class Label;
namespace ui {
class Button;
}
}  // namespace lark

class ChoiceDialog : public lark::Node {
public:
    static constexpr int kZOrder = 30;
    static constexpr const char* kPanelName = "dialog.panel";

    struct Choice {
        std::string node;  // the button's node name
        std::string text;  // its words
        std::function<void()> act;
    };

    // A hidden dialog over `screen`, added to it; its buttons' sound plays
    // only while GameUtil::isSoundOpen when `gatedSound`, as the screen's own.
    static ChoiceDialog* create(SenceBase& screen, bool gatedSound = false);

    // Shows `message` with one or two choices, the first on the left; the
    // second, the one that keeps things, looks calmer.
    void ask(const std::string& message, std::vector<Choice> choices);
    bool isOpen() const { return isVisible(); }
    // The back key: hides the dialog with nothing chosen.
    void back();

private:
    ChoiceDialog(SenceBase& screen, bool gatedSound);
    void build();
    void choose(std::size_t index);

    SenceBase& screen_;
    bool gatedSound_;
    lark::Label* message_ = nullptr;
    std::vector<lark::ui::Button*> buttons_;
    std::vector<Choice> choices_;
};
