// A window-sized widget that takes every touch beginning on it while it is
// shown, so that nothing under it (screen or widget) sees the touch, and
// hands the touch's window point on. A modal panel (the parent gate, a
// question) puts one under its own buttons.
#pragma once

#include "engine/ui/Layout.h"

#include <functional>

class TouchCatcher : public lark::ui::Layout {
public:
    using Began = std::function<void(lark::Vec2 windowPoint)>;

    // Covers the running window; `began` may be empty.
    static TouchCatcher* create(Began began = {});

protected:
    bool onTouchBegan(lark::Touch* touch) override;

private:
    explicit TouchCatcher(Began began) : began_(std::move(began)) {}
    Began began_;
};
