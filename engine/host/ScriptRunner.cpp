/*
 * Reads a script into a list of checked commands, then plays them in order on a headless host.
 * Parsing covers the whole text before the first command runs, so a mistake in the last line stops
 * the run before anything is tapped. Word and number checks happen while parsing, and execution
 * relies on them when it indexes the numbers. Nodes and screens can be judged only while the app
 * runs, so those failures come from execution and have their own exit code.
 */
#include "engine/host/ScriptRunner.h"

#include "engine/core/LocalDate.h"

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Scene.h"
#include "engine/ui/ShownNodes.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace lark {
namespace {

using Kind = ScriptCommand::Kind;

// `numbers` is the exact count of numeric words that must follow the command's name.
struct Syntax {
    Kind kind;
    int numbers;
};

// Holds the commands whose arguments are plain numbers. Those that take names, dates or free text
// are recognised in `parseLine` before this table is asked.
const std::map<std::string, Syntax>& syntaxes()
{
    static const std::map<std::string, Syntax> table = {
        {"wait", {Kind::Wait, 1}},
        {"tap", {Kind::Tap, 2}},
        {"drag", {Kind::Drag, 5}},
        {"pinch", {Kind::Pinch, 9}},
        {"back", {Kind::Back, 0}},
        {"erase", {Kind::Erase, 1}},
        {"background", {Kind::Background, 0}},
        {"foreground", {Kind::Foreground, 0}},
    };
    return table;
}

// The carriage return is in the set so that a script with CRLF line ends reads the same as one
// with LF.
std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

std::optional<double> number(const std::string& word)
{
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // The whole word must be used up, so "12s" is refused. strtod also reads "inf" and "nan",
    // which the finite check turns away.
    if (word.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool isPercent(double value)
{
    return value >= 0 && value <= 100;
}

// Shot names become file names in the shots folder: no paths, no hidden files.
bool isShotName(const std::string& name)
{
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

// Checks the numbers of a command: percentages for positions, sane durations.
std::string checkNumbers(Kind kind, const std::vector<double>& n)
{
    // One day in seconds, the upper bound for waits and gestures alike.
    constexpr double kLongest = 86400;
    // Indexing `n` is within bounds because the caller has already matched the count to the
    // command's syntax.
    if (kind == Kind::Wait && !(n[0] >= 0 && n[0] <= kLongest)) return "wait wants seconds from 0 to 86400";
    if (kind == Kind::Tap && !(isPercent(n[0]) && isPercent(n[1]))) return "tap wants percentages from 0 to 100";
    if (kind == Kind::Drag) {
        for (int i = 0; i < 4; ++i)
            if (!isPercent(n[i])) return "drag wants percentages from 0 to 100";
        // Zero is refused for a gesture, though `wait 0` is allowed.
        if (!(n[4] > 0 && n[4] <= kLongest)) return "drag wants a duration above 0 seconds";
    }
    if (kind == Kind::Pinch) {
        for (int i = 0; i < 8; ++i)
            if (!isPercent(n[i])) return "pinch wants percentages from 0 to 100";
        if (!(n[8] > 0 && n[8] <= kLongest)) return "pinch wants a duration above 0 seconds";
    }
    return {};
}

// Expects `error` to be empty on entry, since two of its returns decide success by whether it
// still is. The special forms are tried first and the table of numeric commands last.
std::optional<ScriptCommand> parseLine(const std::string& raw, int lineNo, std::string& error)
{
    ScriptCommand command{Kind::Wait, lineNo, {}, {}};
    const std::string line = trim(raw);
    // The character after the word is checked so that "typed" is not taken for "type"; it ends up
    // as an unknown command.
    if (line.rfind("type", 0) == 0 && (line.size() == 4 || line[4] == ' ' || line[4] == '\t')) {
        // The rest of the line is the text, '#' included.
        command.kind = Kind::Type;
        // One separator is dropped and further ones are kept: "type  hi", with two spaces, types "
        // hi". Spaces at the end of the line are already trimmed away.
        command.text = line.size() > 5 ? line.substr(5) : std::string();
        if (command.text.empty()) error = "type wants a text";
        return error.empty() ? std::optional(command) : std::nullopt;
    }
    // A '#' cuts the line even inside a word, so "tap 50 50#middle" reads as "tap 50 50". Without
    // one, find gives npos and substr keeps the whole line.
    const auto w = words(line.substr(0, line.find('#')));
    // Blank lines hold only spaces and tabs; a vertical tab or form feed
    // leaves a line that looks empty to the reader but is not.
    if (w.empty()) {
        error = "no command, only white space";
        return std::nullopt;
    }
    // Must come before the table lookup, where "tap node" would be read as a tap with wrong
    // numbers.
    if ((w[0] == "tap" || w[0] == "expect") && w.size() >= 2 && w[1] == "node") {
        command.kind = w[0] == "tap" ? Kind::TapNode : Kind::ExpectNode;
        // Node names follow the rule for shot names, so one that starts with a dot is refused.
        if (w.size() != 3 || !isShotName(w[2])) {
            error = w[0] + " node wants one name of letters, digits, '_', '-' or '.'";
            return std::nullopt;
        }
        command.text = w[2];
        return command;
    }
    if (w[0] == "tap" && w.size() >= 2 && w[1] == "keys") {
        command.kind = Kind::TapKeys;
        if (w.size() != 5 || !isShotName(w[2]) || !isShotName(w[3]) || !isShotName(w[4])) {
            error = "tap keys wants an event, a field and a node name prefix";
            return std::nullopt;
        }
        // The three names hold no white space, so joining them with spaces loses nothing;
        // `tapKeys` splits them again.
        command.text = w[2] + " " + w[3] + " " + w[4];
        return command;
    }
    if (w[0] == "date") {
        command.kind = Kind::Date;
        // The day is checked here, so a malformed date stops the script before the app sees it.
        if (w.size() != 2 || !local_date::dayNumber(w[1])) {
            error = "date wants one day as YYYY-MM-DD";
            return std::nullopt;
        }
        command.text = w[1];
        return command;
    }
    if (w[0] == "shot" || (w[0] == "expect" && w.size() >= 2 && w[1] == "screen")) {
        const bool shot = w[0] == "shot";
        // The word count includes the command itself: "shot title" has 2 words, "expect screen
        // TitleScene" has 3. A wrong count is caught before `w[1]` is read, so a bare "shot" is
        // refused without reading past the end.
        const std::size_t want = shot ? 2 : 3;
        command.kind = shot ? Kind::Shot : Kind::ExpectScreen;
        if (w.size() != want || (shot && !isShotName(w[1]))) {
            error =
                shot ? "shot wants one name of letters, digits, '_', '-' or '.'" : "expect screen wants a class name";
            return std::nullopt;
        }
        command.text = w.back();
        return command;
    }
    const auto found = syntaxes().find(w[0]);
    if (found == syntaxes().end()) {
        error = "unknown command '" + w[0] + "'";
        return std::nullopt;
    }
    command.kind = found->second.kind;
    // For "drag 10 20 30 40 0.5" there are six words, and six less one matches the table's 5. The
    // range checks below depend on this match.
    if (static_cast<int>(w.size()) - 1 != found->second.numbers) {
        error = w[0] + " wants " + std::to_string(found->second.numbers) + " number(s)";
        return std::nullopt;
    }
    for (std::size_t i = 1; i < w.size(); ++i) {
        auto value = number(w[i]);
        if (!value) {
            error = "'" + w[i] + "' is not a number";
            return std::nullopt;
        }
        command.numbers.push_back(*value);
    }
    error = checkNumbers(command.kind, command.numbers);
    return error.empty() ? std::optional(command) : std::nullopt;
}

// Such lines are skipped but still counted, which keeps the line numbers in messages equal to
// those in the file.
bool isBlank(const std::string& line)
{
    const std::string t = trim(line);
    return t.empty() || t[0] == '#';
}

}  // namespace

std::optional<std::vector<ScriptCommand>> ScriptRunner::parse(const std::string& script, std::string& error)
{
    std::vector<ScriptCommand> commands;
    std::istringstream in(script);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (isBlank(line)) continue;
        // A fresh text for each line, as `parseLine` needs it to start empty.
        std::string problem;
        auto command = parseLine(line, lineNo, problem);
        if (!command) {
            error = "line " + std::to_string(lineNo) + ": " + problem;
            return std::nullopt;
        }
        commands.push_back(std::move(*command));
    }
    return commands;
}

int ScriptRunner::run(const std::string& script, std::string& message)
{
    auto commands = parse(script, message);
    if (!commands) return kBadScript;
    for (const ScriptCommand& command : *commands) {
        // The app may end by itself, for instance after a `back`. The commands left over,
        // expectations included, are then skipped and the run still counts as a success.
        if (host_.ended()) break;
        if (int code = execute(command, message); code != kOk) return code;
    }
    // Reached when the script runs out or the app has ended; a failing command returns above
    // without it.
    host_.endApp();
    return kOk;
}

// Null means either that no scene is running or that the running one shows no such node; callers
// report both the same way.
Node* ScriptRunner::shownNode(const std::string& name) const
{
    Director& director = host_.engine().director();
    Scene* scene = director.getRunningScene();
    return scene ? ui::findShown(*scene, name, director.getWinSize()) : nullptr;
}

// Taps one node for each character of a logged field: with the prefix "key_" and the value "42" it
// taps "key_4", then "key_2". A missing event and an empty field fail with the same message.
int ScriptRunner::tapKeys(const ScriptCommand& c, std::string& message)
{
    std::istringstream words(c.text);
    std::string event, field, prefix;
    words >> event >> field >> prefix;
    const EventLog::Entry* entry = host_.engine().log().last(event);
    // Taken as a separate string before the first tap, because the app may log more events while
    // the keys are being tapped.
    const std::string keys = entry ? entry->get(field) : std::string();
    if (keys.empty()) {
        message = "line " + std::to_string(c.line) + ": no " + event + " event with a field " + field + " was logged";
        return kExpectFailed;
    }
    for (char key : keys) {
        // Looked up anew for each character, since the tap before may have changed what is shown.
        // Taps already made are not undone when a later key is missing.
        Node* node = shownNode(prefix + key);
        if (!node) {
            message = "line " + std::to_string(c.line) + ": no node " + prefix + key + " is shown";
            return kExpectFailed;
        }
        host_.tap(ui::windowCentre(*node));
    }
    return kOk;
}

// A command built by hand skips the parser's checks, so it must bring as many numbers as its kind
// reads here.
int ScriptRunner::execute(const ScriptCommand& c, std::string& message)
{
    const auto& n = c.numbers;
    auto at = [this](double x, double y) { return host_.percentPoint(static_cast<float>(x), static_cast<float>(y)); };
    switch (c.kind) {
        case Kind::Date:
            host_.engine().setLocalDate(c.text);
            break;
        case Kind::Wait:
            host_.advance(n[0]);
            break;
        case Kind::Tap:
            host_.tap(at(n[0], n[1]));
            break;
        case Kind::Drag:
            host_.drag(at(n[0], n[1]), at(n[2], n[3]), n[4]);
            break;
        case Kind::Pinch:
            // Eight percentages make four points in two pairs; the ninth number is the duration.
            host_.pinch({at(n[0], n[1]), at(n[2], n[3])}, {at(n[4], n[5]), at(n[6], n[7])}, n[8]);
            break;
        case Kind::Back:
            host_.back();
            break;
        case Kind::Type:
            host_.type(c.text);
            break;
        case Kind::Erase:
            // The count is cut to a whole number: 2.7 erases as 2.
            host_.erase(static_cast<int>(n[0]));
            break;
        case Kind::Background:
            host_.background();
            break;
        case Kind::Foreground:
            host_.foreground();
            break;
        case Kind::Shot:
            // A picture that cannot be written ends the run with kExpectFailed, not kBadScript:
            // the script itself was well formed.
            if (!host_.shot(shotsDir_ + "/" + c.text + ".png")) {
                message = "line " + std::to_string(c.line) + ": cannot write " + shotsDir_ + "/" + c.text + ".png";
                return kExpectFailed;
            }
            break;
        case Kind::TapNode:
        // Both kinds need the node to be shown and share the lookup and its message; the
        // expectation ends there, without touching the app.
        case Kind::ExpectNode: {
            Node* node = shownNode(c.text);
            if (!node) {
                message = "line " + std::to_string(c.line) + ": no node " + c.text + " is shown";
                return kExpectFailed;
            }
            if (c.kind == Kind::TapNode) host_.tap(ui::windowCentre(*node));
            break;
        }
        case Kind::TapKeys:
            return tapKeys(c, message);
        case Kind::ExpectScreen:
            if (!host_.holdsScreen(c.text)) {
                message = "line " + std::to_string(c.line) + ": expected screen " + c.text + ", but the screen is '" +
                          host_.currentScreenName() + "'";
                return kExpectFailed;
            }
            break;
    }
    return kOk;
}

}  // namespace lark
