// App time for audio tests: whole frames of 0.025 s, the event log reading
// the same clock, services updated once per frame after the clock moves.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/EventLog.h"
#include "engine/core/Files.h"

class VirtualClock {
public:
    static constexpr double kFrame = 0.025;

    explicit VirtualClock(std::function<void(float)> update) : update_(std::move(update)) {}

    double now() const { return now_; }
    lark::EventLog& log() { return log_; }
    const lark::Files& files() const { return files_; }

    void frame()
    {
        now_ += kFrame;
        update_(static_cast<float>(kFrame));
    }
    // Whole frames until `seconds` of app time have passed.
    void advance(double seconds)
    {
        const double until = now_ + seconds - 1e-9;
        while (now_ < until) frame();
    }
    // Frames until `done` holds, at most `limit` seconds; false on time-out.
    bool runUntil(const std::function<bool()>& done, double limit)
    {
        const double until = now_ + limit;
        while (!done()) {
            if (now_ >= until) return false;
            frame();
        }
        return true;
    }

private:
    std::function<void(float)> update_;
    double now_ = 10.0;
    lark::EventLog log_{[this] { return now_; }};
    lark::Files files_{AUDIO_FIXTURES, (std::filesystem::path(::testing::TempDir()) / "audio-test-data").string()};
};
