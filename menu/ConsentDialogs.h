// The two consent dialogs of the main menu (privacy policy, user agreement,
// children's privacy policy): built hidden at z 5 on the menu, shown and
// hidden as a whole, and hit-tested in the order their controls are handled.
#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace lark {
class Node;
}
class SenceBase;

class ConsentDialogs {
public:
    enum class Control {
        None,
        FirstAgree,
        FirstDecline,
        PrivacyLink,
        AgreementLink,
        ChildrenLink,
        SecondAgree,
        SecondExit,
    };

    // Adds the 12 nodes of the first dialog, then the 6 of the second.
    void build(SenceBase& menu);
    void setFirstVisible(bool visible) { setVisible(first_, visible); }
    void setSecondVisible(bool visible) { setVisible(second_, visible); }
    // The first visible control of that dialog under the window point.
    Control hitFirst(lark::Vec2 point) const;
    Control hitSecond(lark::Vec2 point) const;
    lark::Node* secondExitButton() const { return secondExit_; }

private:
    struct Target {
        lark::Node* node;
        Control control;
    };
    static void setVisible(const std::vector<lark::Node*>& nodes, bool visible);
    static Control hit(const std::vector<Target>& targets, lark::Vec2 point);
    void buildFirst(SenceBase& menu);
    void buildSecond(SenceBase& menu);

    std::vector<lark::Node*> first_, second_;
    std::vector<Target> firstTargets_, secondTargets_;
    lark::Node* secondExit_ = nullptr;
};
