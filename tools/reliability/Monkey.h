// The monkey's hand: picks the next random input for the screen being
// shown and writes it as one line of the scripted-run language (taps,
// drags, two-finger moves, back, typing, background and foreground, waits
// of random length). Most touches land inside a visible node (where the
// buttons, cards and text boxes are), the rest anywhere. Numbers are
// written at the precision the line gives, so running the line is exactly
// what the monkey did and the lines of a run are a script that replays it.
//
// The drawing screens, where files and a database are written, lie deep in
// the app, and so do the poem players. A share of the events are guided
// steps toward a goal screen that changes every 150 events (a tap on the
// button or card that leads there, back from a screen off the way), and
// lures draw touches to the writing area, save button and tiles once
// there. The children's chooser and the parent's page lie behind the
// parent gate: on the way to them the gate's answer is typed (tap keys, from
// the sum the gate announced). So a run of a few thousand events reaches
// them whatever its seed,
// and spends a good part of its events on the drawing screens.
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

    // The screen's name, or "ProfileChooser" while the chooser is open over it.
    static std::string place(lark::HeadlessHost& host);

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
    // Whether the gate shown stands before `goal` and its keys take a tap now.
    bool typesGateAnswer(lark::HeadlessHost& host, const std::string& goal) const;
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
};

}  // namespace reliability
