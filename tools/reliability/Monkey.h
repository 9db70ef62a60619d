// The monkey's hand: picks the next random input for the screen being
// shown and writes it as one line of the scripted-run language (taps,
// drags, two-finger moves, back, typing, background and foreground, waits
// of random length). Most touches land inside a visible node (where the
// buttons, cards and text boxes are), the rest anywhere. Numbers are
// written at the precision the line gives, so running the line is exactly
// what the monkey did and the lines of a run are a script that replays it.
//
// The drawing screens, where files and a database are written, lie deep in
// the app; lures (the buttons and cards on the way there, and the writing
// area, save button and tiles once there) draw a share of the touches to
// them, so that a run spends a good part of its events on them.
#pragma once

#include "tools/reliability/SeededRandom.h"

#include <string>
#include <vector>

namespace lark {
class HeadlessHost;
}

namespace reliability {

class Monkey {
public:
    explicit Monkey(std::uint64_t seed) : random_(seed) {}

    // The next command for what `host` shows now.
    std::string next(lark::HeadlessHost& host);
    // A new launch starts in the foreground.
    void relaunched() { inBackground_ = false; }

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
    // Boxes of the shown nodes whose image is a lure; `writing` the writing areas.
    std::vector<Box> lureBoxes(lark::HeadlessHost& host, bool writing) const;
    std::string lure(lark::HeadlessHost& host);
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
};

}  // namespace reliability
