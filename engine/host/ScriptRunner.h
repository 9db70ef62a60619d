// Scripted runs on the headless host. One command a line, `#` starts a
// comment: wait S, tap X Y, drag X1 Y1 X2 Y2 S, pinch A1 B1 A2 B2 C1 D1 C2 D2 S
// (two fingers), back, type TEXT, shot NAME, background, foreground, expect
// screen CLASS, tap node NAME (the centre of the shown node of that name,
// ui::findShown), expect node NAME and tap keys EVENT FIELD PREFIX (a tap
// node PREFIX<c> for each character c of FIELD in the latest EVENT the app
// logged: a keypad's answer the app announced). Positions are percentages of the
// window, origin bottom left. A node that is not shown stops the run.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lark {

class HeadlessHost;
class Node;

struct ScriptCommand {
    enum class Kind {
        Date,
        Wait,
        Tap,
        Drag,
        Pinch,
        Back,
        Type,
        Erase,
        Shot,
        Background,
        Foreground,
        ExpectScreen,
        TapNode,
        ExpectNode,
        TapKeys
    };
    Kind kind;
    int line = 0;
    std::vector<double> numbers;
    std::string text;
};

class ScriptRunner {
public:
    static constexpr int kOk = 0, kExpectFailed = 1, kBadScript = 2;

    // The commands, or nothing with `error` ("line N: ...") set.
    static std::optional<std::vector<ScriptCommand>> parse(const std::string& script, std::string& error);

    ScriptRunner(HeadlessHost& host, std::string shotsDir) : host_(host), shotsDir_(std::move(shotsDir)) {}
    // Runs `script`; the exit code, with `message` set when it is not kOk.
    int run(const std::string& script, std::string& message);
    // Runs one parsed command: kOk, or the exit code that stops the run.
    int execute(const ScriptCommand& command, std::string& message);

private:
    Node* shownNode(const std::string& name) const;
    int tapKeys(const ScriptCommand& command, std::string& message);

    HeadlessHost& host_;
    std::string shotsDir_;
};

}  // namespace lark
