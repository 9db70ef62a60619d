// The global sound flag: while true the main menu and the module selection
// play their own music and the gated button sounds play. No screen changes
// it during a run and it is not stored.
#pragma once

class GameUtil {
public:
    static bool isSoundOpen;
};
