// The application object the host calls at its four moments: launch loads
// the text resources, makes the current child's folder and settings the ones
// in use, sets the frame interval and runs the loading screen;
// background writes the day's use and stops the frame loop, foreground
// restarts it (music is left as it is).
#pragma once

#include "engine/core/Application.h"

class AppDelegate : public lark::Application {
public:
    std::array<int, 7> glContextAttrs() const override { return {8, 8, 8, 8, 24, 8, 0}; }
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
