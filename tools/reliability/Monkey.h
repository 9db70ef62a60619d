// The monkey's hand: picks the next random input for the screen being
// shown and writes it as one line of the scripted-run language (taps,
// drags, two-finger moves, back, typing, background and foreground, waits
// of random length). Most touches land inside a visible node (where the
// buttons, cards and text boxes are), the rest anywhere. Numbers are
// written at the precision the line gives, so running the line is exactly
// what the monkey did and the lines of a run are a script that replays it.
//
// The drawing screens, where files and a database are written, lie deep in
// the app, and so do the poem players, the children's chooser and the
// parent's page. The run heads for one goal screen after the other, each
// for a span of 150 events, the drawing screens twice as often. A span
// begins with a walk: guided steps alone (back from a screen off the way,
// a tap on the button or card that leads on, a list dragged into view, a
// wait while a screen changes), and on the way to the chooser or the
// parent's page the gate's answer typed (tap keys, from the sum the gate
// announced), a lock of the gate or the rest screen waited out and the
// good-night screen's gate passed. No random input comes between, so
// what the walk meets follows from where the span began, not from luck,
// and from any screen it reaches its goal within a few dozen events (the
// walk gives up after 100). So every session of at least eight spans (the
// default of 2000 events is 13) reaches every goal, whatever its seed.
// After the walk, random input takes over, with a share of guided steps
// back to the goal and lures that draw touches to the writing area, save
// button and tiles there, so a good part of the events are spent on the
// drawing screens.
#pragma once

#include "tools/reliability/SeededRandom.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lark {
class HeadlessHost;
}

namespace reliability {

class Monkey {
public:
    explicit Monkey(std::uint64_t seed);

    // The next command for what `host` shows now.
    std::string next(lark::HeadlessHost& host);
    // A new launch starts in the foreground.
    void relaunched() { inBackground_ = false; }

    // Node names to head for on a screen ("" for any); a name ending in '.'
    // stands for every name that begins so ("list.item.").
    struct Target {
        std::string screen, name;
    };

    // The screen's name, "ProfileChooser" while the chooser is open over
    // it, "RestSence" or "GoodNightSence" while one of those shows over it.
    static std::string place(lark::HeadlessHost& host);

    // A walk to a span's goal: its length in events and whether it got there.
    struct Walk {
        std::string goal;
        long long events = 0;
        bool reached = false;
    };
    // The walks that ended since the last call.
    std::vector<Walk> takeWalks();

private:
    struct Box {
        double left, bottom, right, top;  // window percentages
    };
    struct Point {
        double x, y;
    };

    std::vector<Box> touchableBoxes(lark::HeadlessHost& host) const;
    // Whether the parent gate is shown over the screen.
    static bool gateShown(lark::HeadlessHost& host);
    // Boxes of the shown nodes named as a lure of the screen; `writing` the writing areas.
    std::vector<Box> lureBoxes(lark::HeadlessHost& host, bool writing) const;
    std::string lure(lark::HeadlessHost& host);
    // Boxes of the shown nodes with one of `names`, unclipped by the window.
    std::vector<Box> boxesOf(lark::HeadlessHost& host, const std::vector<std::string>& names) const;
    std::optional<std::string> guided(lark::HeadlessHost& host);
    // A tap on the first of `names` shown whole, else a drag bringing one into view.
    std::optional<std::string> stepOnto(lark::HeadlessHost& host, const std::vector<std::string>& names);
    // The next step of the span's walk; nothing once it ended.
    std::optional<std::string> walk(lark::HeadlessHost& host);
    std::string currentGoal() const;
    // Whether the latest sum the gate asked was for `action`.
    static bool gateAskedFor(lark::HeadlessHost& host, const std::string& action);
    bool gateKeysTakeATap(lark::HeadlessHost& host) const;
    bool gateLocked(lark::HeadlessHost& host) const;
    Point anywhere();
    Point somewhere(const std::vector<Box>& boxes);
    std::string tap(const std::vector<Box>& boxes);
    std::string drag(const std::vector<Box>& boxes);
    std::string pinch(const std::vector<Box>& boxes);
    std::string type();
    std::string wait();
    std::string toggleBackground();

    SeededRandom random_;
    bool inBackground_ = false;
    long long picks_ = 0;
    long long goalOffset_;
    long long walkSpan_ = -1, walkStart_ = 0;
    bool walking_ = false;
    std::string lastWalkStep_;
    std::vector<Walk> walks_;
};

}  // namespace reliability
