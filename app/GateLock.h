// How the parent gate holds against mashing: three wrong answers in a row
// lock it, 30 s the first time and twice as long at each further lock, up
// to 10 min, until the gate is passed. The counts and the lock's end on the
// wall clock are kept in the settings store, so neither closing the gate
// nor a relaunch undoes a lock; a stored end is never taken as further
// ahead than the lock's length, so a clock set back (or a damaged store)
// cannot lengthen it. While the app runs, a lock counts down in app time
// (and ends no later than on the wall clock, should the app have slept),
// and a lock that has run out is cleared from the store.
#pragma once

namespace lark {
class SettingsStore;
}

class GateLock {
public:
    static constexpr int kAnswersBeforeLock = 3;
    static constexpr double kFirstLockSeconds = 30;
    static constexpr double kLongestLockSeconds = 600;
    using WallClock = double (*)();

    // Nothing is stored without settings (a tool's run). `wallClock` gives
    // whole seconds since 1970.
    GateLock(lark::SettingsStore* settings, WallClock wallClock);

    // Takes up what is stored; a lock still running goes on from app time `now`.
    void restore(double now);
    // A wrong answer at app time `now`: the length of the lock it starts, else 0.
    double wrongAnswer(double now);
    // No lock, no wrong answers.
    void passed();
    // Seconds of the lock left at app time `now`; 0 when the gate is open.
    double secondsLeft(double now);
    // The length of the n-th lock since the last pass (from 1).
    static double lengthOf(int lock);

private:
    void store(double wallEnd);

    lark::SettingsStore* settings_;
    WallClock wallClock_;
    int wrongInRow_ = 0;
    int locks_ = 0;
    double endsAt_ = 0;  // app time
    double wallEnd_ = 0;
    bool locked_ = false;
};
