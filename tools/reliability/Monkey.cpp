#include "tools/reliability/Monkey.h"

#include "app/ModuleTable.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenInfo.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace reliability {
namespace {

// Two decimals of a percentage: finer than a pixel on any window we run.
std::string percent(double value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", std::clamp(value, 0.0, 100.0));
    return text;
}

// Whole frames of 0.025 s, so a wait never falls between frames.
std::string frames(long long count)
{
    char text[24];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(count) * 0.025);
    return text;
}

bool shownChain(const lark::Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

void collectNodes(const lark::Node* node, std::vector<const lark::Node*>& out)
{
    if (!node || !node->isVisible()) return;
    out.push_back(node);
    for (const lark::Node* child : node->getChildren()) collectNodes(child, out);
}

// The shown nodes that take input: those of a screen shown over the rest
// (the rest and good-night screens), else the whole scene's.
std::vector<const lark::Node*> inputNodes(lark::HeadlessHost& host)
{
    const lark::Node* modal = host.engine().events().modalNode();
    std::vector<const lark::Node*> nodes;
    collectNodes(modal ? modal : host.engine().director().getCurrentScene(), nodes);
    return nodes;
}

// What a child types: words of the content, digits, marks, stray bytes,
// emoji and long runs that no box expects.
const std::array<const char*, 16> kTexts = {
    "李白",  "静夜思", "床前明月光", "杜甫",     "春",           "a",     "libai",
    "12345", "!?#%&",  "😀🐼",         "\xe6\x9c", "\x80\x80\x80", "é ü ß", "'; DROP TABLE t_shici; --",
    "%s%n",  "      x"};

// On the way to the practice and records screens of both modules, and on
// them: node names on a screen ("" any), a name ending in '.' standing for
// all that begin so.
const std::vector<Monkey::Target> kLures = {
    {"GateSence", "selection.card.pinyin"},
    {"GateSence", "selection.card.characters"},
    {"Game301GateSence", "list.item."},
    {"Game404GateSence", "list.item."},
    {"GameSence404Table", "list.item."},
    {"", "card.write"},
    {"", "card.records"},
    {"", "practice.save"},
    {"", "practice.clear"},
    {"GameSence404Record", "records.tile."},
    {"", "records.delete."},
};
const std::vector<Monkey::Target> kWritingAreas = {{"", "practice.area"}};
const std::set<std::string> kDrawingScreens = {"GameSence301Write", "GameSence404Write", "GameSence301Record",
                                               "GameSence404Record"};

// The screens deep in the app that the guided steps head for, one after
// the other, each for a span of events; the drawing screens twice as often.
const std::array<const char*, 8> kGoals = {"GameSence301Write", "GameSence404Record", "Game637GameSence",
                                           "ProfileChooser",    "GameSence301Record", "GameSence404Write",
                                           "Game638GameSence",  "ParentSence"};
// The gate's action for each goal behind it, as its `gate` event names it.
// The good-night screen's gate is passed whatever the goal: it stands before all.
const std::map<std::string, std::string> kGatedGoals = {
    {"ProfileChooser", "child"}, {"ParentSence", "parents"}, {"GoodNightSence", "limit"}};
// What answers the question asked on leaving a drawing with unsaved ink.
const std::vector<std::string> kLeaveAnswers = {"dialog.discard"};
constexpr const char* kTypeGateAnswer = "tap keys gate answer gate.key.";
constexpr long long kGoalSpan = 150;
// A span begins with a walk of guided steps alone, for this many events at most.
constexpr long long kWalkEvents = 100;
// Half a minute: a gate's lock or the rest screen is waited out in a few steps.
constexpr long long kLockWaitFrames = 1200;

// What to tap on `screen` on the way to `goal`, first shown first (the
// consent dialogs stand before the menu's start button); none: go back.
std::vector<std::string> stepsToward(const std::string& goal, const std::string& screen)
{
    const bool characters = goal.starts_with("GameSence301"), pinyin = goal.starts_with("GameSence404");
    const bool written = goal.ends_with("Write");
    if (screen == "MenuSence")
        return {"consent.agree", goal == "ProfileChooser" ? "menu.child"
                                 : goal == "ParentSence"  ? "menu.parents"
                                                          : "menu.start"};
    // The chooser and the parent's page are opened from the menu alone.
    if (kGatedGoals.contains(goal)) return {};
    if (screen == "GateSence") {
        const char* module = characters                   ? "characters"
                             : pinyin                     ? "pinyin"
                             : goal == "Game637GameSence" ? "songs"
                                                          : "recite";
        return {"selection.card." + std::string(module_table::entry(module).id)};
    }
    if ((characters && screen == "GameSence301") || (pinyin && screen == "GameSence404"))
        return {written ? "card.write" : "card.records"};
    if (characters && screen == "Game301GateSence") return {"list.item."};
    if (pinyin && screen == "Game404GateSence") return {"list.item.1"};
    if (pinyin && screen == "GameSence404Table") return {"list.item."};
    if ((goal == "Game637GameSence" && screen == "Game637GateSence") ||
        (goal == "Game638GameSence" && screen == "Game638GateSence"))
        return {"list.item."};
    return {};
}

bool nameMatches(const std::string& name, const std::string& pattern)
{
    return pattern.ends_with('.') ? name.starts_with(pattern) && name.size() > pattern.size() : name == pattern;
}

}  // namespace

Monkey::Monkey(std::uint64_t seed) : random_(seed), goalOffset_(static_cast<long long>(seed % kGoals.size())) {}

std::vector<Monkey::Box> Monkey::lureBoxes(lark::HeadlessHost& host, bool writing) const
{
    std::vector<Box> boxes;
    const std::string screen = host.currentScreenName();
    std::vector<std::string> names;
    for (const Target& target : writing ? kWritingAreas : kLures)
        if (target.screen.empty() || target.screen == screen) names.push_back(target.name);
    for (const Box& box : boxesOf(host, names)) {
        const Box shown{std::max(0.0, box.left), std::max(0.0, box.bottom), std::min(100.0, box.right),
                        std::min(100.0, box.top)};
        if (shown.right - shown.left > 0.1 && shown.top - shown.bottom > 0.1) boxes.push_back(shown);
    }
    return boxes;
}

std::vector<Monkey::Box> Monkey::boxesOf(lark::HeadlessHost& host, const std::vector<std::string>& names) const
{
    std::vector<Box> boxes;
    const lark::Size win = host.options().size;
    for (const lark::Node* node : inputNodes(host)) {
        const bool named = std::any_of(names.begin(), names.end(), [&](const std::string& pattern) {
            return nameMatches(node->getName(), pattern);
        });
        if (!shownChain(node) || !node->getParent() || !named) continue;
        const lark::Rect box = node->getBoundingBox();
        const lark::Vec2 a = node->getParent()->convertToWorldSpace({box.minX(), box.minY()});
        const lark::Vec2 b = node->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
        boxes.push_back({std::min(a.x, b.x) / win.width * 100, std::min(a.y, b.y) / win.height * 100,
                         std::max(a.x, b.x) / win.width * 100, std::max(a.y, b.y) / win.height * 100});
    }
    return boxes;
}

// A step toward the goal of the moment: a tap on what leads there (a list
// dragged first to bring it whole into view), or back from a screen off
// the way (back only closes the parent gate; a question on leaving is
// answered, or back would only ask it again). A wait while the screen
// cannot take the step yet; nothing once there.
std::optional<std::string> Monkey::guided(lark::HeadlessHost& host)
{
    const std::string goal = currentGoal();
    const std::string screen = place(host);
    if (screen == goal) return std::nullopt;
    const bool gate = gateShown(host);
    // The good-night screen ends only through its gate; the rest screen by itself.
    const auto gated = kGatedGoals.find(screen == "GoodNightSence" ? screen : goal);
    if (gate && gated != kGatedGoals.end()) {
        // One lock holds the gate for every action; it lasts up to ten minutes.
        if (gateLocked(host)) return "wait " + frames(kLockWaitFrames);
        if (gateAskedFor(host, gated->second) && gateKeysTakeATap(host)) return kTypeGateAnswer;
        // Shut (and opened again with a new sum) when a digit was typed.
        if (gateAskedFor(host, gated->second) && !host.engine().events().isInputEnabled()) return "wait " + frames(10);
    }
    if (screen == "RestSence") return "wait " + frames(kLockWaitFrames);
    const std::vector<std::string> steps = gate ? std::vector<std::string>{} : stepsToward(goal, screen);
    if (steps.empty() && screen == "MenuSence" && !gate) return std::nullopt;
    // The loading screen leads on by itself. Input waits for a change of
    // screen to end (a back key takes no time: it would only be lost), and a
    // tap on a list still moving would only stop it.
    if (screen == "LoadingSence" || !host.engine().events().isInputEnabled()) return "wait " + frames(10);
    for (const lark::Node* node : inputNodes(host))
        if (const auto* list = dynamic_cast<const lark::ui::ScrollView*>(node);
            list && (list->isAnimating() || list->isFlinging()))
            return "wait " + frames(10);
    if (!steps.empty()) return stepOnto(host, steps);
    if (!gate)
        if (std::optional<std::string> answer = stepOnto(host, kLeaveAnswers)) return answer;
    return "back";
}

std::optional<std::string> Monkey::stepOnto(lark::HeadlessHost& host, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        const std::vector<Box> boxes = boxesOf(host, {name});
        // Mostly in the window (a list's first card may start at its edge).
        std::vector<Box> whole;
        for (const Box& box : boxes) {
            const Box shown{std::max(box.left, 0.0), std::max(box.bottom, 0.0), std::min(box.right, 100.0),
                            std::min(box.top, 100.0)};
            if (shown.right - shown.left >= 0.8 * (box.right - box.left) &&
                shown.top - shown.bottom >= 0.8 * (box.top - box.bottom))
                whole.push_back(shown);
        }
        if (!whole.empty()) {
            const Box& box = whole[random_.below(whole.size())];
            return "tap " + percent(box.left + (box.right - box.left) * (0.3 + 0.4 * random_.unit())) + " " +
                   percent(box.bottom + (box.top - box.bottom) * (0.3 + 0.4 * random_.unit()));
        }
        if (boxes.empty()) continue;
        const Box& box = boxes.front();
        const double middle = (box.left + box.right) / 2, y = std::clamp((box.bottom + box.top) / 2, 5.0, 95.0);
        const double shift = std::clamp(50 - middle, -40.0, 40.0);
        return "drag " + percent(50 - shift / 2) + " " + percent(y) + " " + percent(50 + shift / 2) + " " + percent(y) +
               " " + frames(20);
    }
    return std::nullopt;
}

// A stroke across a writing area, or a tap on a lure.
std::string Monkey::lure(lark::HeadlessHost& host)
{
    const std::vector<Box> areas = lureBoxes(host, true);
    if (!areas.empty() && random_.chance(0.5)) {
        const Box& area = areas[random_.below(areas.size())];
        const auto inside = [&] {
            return Point{area.left + (area.right - area.left) * random_.unit(),
                         area.bottom + (area.top - area.bottom) * random_.unit()};
        };
        const Point from = inside(), to = inside();
        return "drag " + percent(from.x) + " " + percent(from.y) + " " + percent(to.x) + " " + percent(to.y) + " " +
               frames(random_.between(1, 40));
    }
    const std::vector<Box> lures = lureBoxes(host, false);
    if (lures.empty()) return wait();
    const Box& box = lures[random_.below(lures.size())];
    return "tap " + percent(box.left + (box.right - box.left) * (0.3 + 0.4 * random_.unit())) + " " +
           percent(box.bottom + (box.top - box.bottom) * (0.3 + 0.4 * random_.unit()));
}

std::vector<Monkey::Box> Monkey::touchableBoxes(lark::HeadlessHost& host) const
{
    std::vector<Box> boxes;
    const lark::Size win = host.options().size;
    for (const lark::Node* node : inputNodes(host)) {
        // Animated nodes (stars at random places, a title that pulses) would
        // make the monkey's picks depend on more than its seed.
        if (!shownChain(node) || !node->getParent() || node->getNumberOfRunningActions() > 0) continue;
        const lark::Rect box = node->getBoundingBox();
        const lark::Vec2 a = node->getParent()->convertToWorldSpace({box.minX(), box.minY()});
        const lark::Vec2 b = node->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
        Box shown{std::min(a.x, b.x) / win.width * 100, std::min(a.y, b.y) / win.height * 100,
                  std::max(a.x, b.x) / win.width * 100, std::max(a.y, b.y) / win.height * 100};
        const double width = std::min(shown.right, 100.0) - std::max(shown.left, 0.0);
        const double height = std::min(shown.top, 100.0) - std::max(shown.bottom, 0.0);
        // Backgrounds and empty nodes say nothing about where the buttons are.
        if (width <= 0.1 || height <= 0.1 || width * height > 5000) continue;
        boxes.push_back(shown);
    }
    return boxes;
}

std::string Monkey::currentGoal() const
{
    return kGoals[static_cast<std::size_t>((picks_ / kGoalSpan + goalOffset_) % kGoals.size())];
}

bool Monkey::gateAskedFor(lark::HeadlessHost& host, const std::string& action)
{
    const lark::EventLog::Entry* asked = host.engine().log().last("gate");
    return asked && asked->get("action") == action;
}

// Typing the whole answer after a right digit typed at random would be a
// wrong answer: only a sum with nothing typed yet is answered.
bool Monkey::gateKeysTakeATap(lark::HeadlessHost& host) const
{
    if (!host.engine().events().isInputEnabled() || boxesOf(host, {"gate.key."}).empty()) return false;
    for (const lark::Node* node : inputNodes(host))
        if (const auto* entry = dynamic_cast<const lark::Label*>(node); entry && entry->getName() == "gate.entry")
            return entry->getString().find_first_of("123456789") == std::string::npos;
    return false;
}

bool Monkey::gateLocked(lark::HeadlessHost& host) const
{
    return !boxesOf(host, {"gate.locked"}).empty();
}

std::string Monkey::place(lark::HeadlessHost& host)
{
    for (const lark::Node* node : inputNodes(host))
        if (node->getName() == "profile.panel" && shownChain(node)) return "ProfileChooser";
    const lark::Scene* scene = host.engine().director().getCurrentScene();
    for (const char* overlay : {"GoodNightSence", "RestSence"})
        if (lark::holdsScreen(scene, overlay)) return overlay;
    return host.currentScreenName();
}

// The app's parent gate names its node so.
bool Monkey::gateShown(lark::HeadlessHost& host)
{
    for (const lark::Node* node : inputNodes(host))
        if (node->getName() == "ParentGate") return true;
    return false;
}

Monkey::Point Monkey::anywhere()
{
    return {static_cast<double>(random_.below(10001)) / 100, static_cast<double>(random_.below(10001)) / 100};
}

Monkey::Point Monkey::somewhere(const std::vector<Box>& boxes)
{
    if (boxes.empty() || random_.chance(0.25)) return anywhere();
    const Box& box = boxes[random_.below(boxes.size())];
    return {box.left + (box.right - box.left) * random_.unit(), box.bottom + (box.top - box.bottom) * random_.unit()};
}

std::string Monkey::tap(const std::vector<Box>& boxes)
{
    const Point p = somewhere(boxes);
    return "tap " + percent(p.x) + " " + percent(p.y);
}

std::string Monkey::drag(const std::vector<Box>& boxes)
{
    const Point from = somewhere(boxes);
    const Point to = random_.chance(0.5) ? anywhere() : Point{from.x + random_.between(-30, 30), from.y};
    return "drag " + percent(from.x) + " " + percent(from.y) + " " + percent(to.x) + " " + percent(to.y) + " " +
           frames(random_.between(1, 60));
}

std::string Monkey::pinch(const std::vector<Box>& boxes)
{
    std::string line = "pinch";
    for (int i = 0; i < 2; ++i) {
        const Point p = somewhere(boxes);
        line += " " + percent(p.x) + " " + percent(p.y);
    }
    for (int i = 0; i < 2; ++i) {
        const Point p = anywhere();
        line += " " + percent(p.x) + " " + percent(p.y);
    }
    return line + " " + frames(random_.between(1, 40));
}

std::string Monkey::type()
{
    std::string text;
    const long long pieces = random_.chance(0.1) ? random_.between(20, 400) : random_.between(1, 3);
    for (long long i = 0; i < pieces; ++i) text += kTexts[random_.below(kTexts.size())];
    // The line keeps its text as typed only without outer blanks.
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return "type " + (first == std::string::npos ? std::string("x") : text.substr(first, last - first + 1));
}

std::string Monkey::wait()
{
    const double roll = random_.unit();
    if (roll < 0.7) return "wait " + frames(random_.between(0, 8));
    if (roll < 0.95) return "wait " + frames(random_.between(8, 80));
    // Long enough for a recording to end and a list to move on.
    return "wait " + frames(random_.between(80, 1600));
}

std::string Monkey::toggleBackground()
{
    inBackground_ = !inBackground_;
    return inBackground_ ? "background" : "foreground";
}

std::optional<std::string> Monkey::walk(lark::HeadlessHost& host)
{
    const long long span = picks_ / kGoalSpan;
    if (span != walkSpan_) {
        walkSpan_ = span;
        walkStart_ = picks_;
        walking_ = true;
    }
    if (!walking_) return std::nullopt;
    const bool reached = place(host) == currentGoal();
    if (reached || picks_ - walkStart_ >= kWalkEvents) {
        walking_ = false;
        walks_.push_back({currentGoal(), picks_ - walkStart_, reached});
        return std::nullopt;
    }
    if (inBackground_) return toggleBackground();
    // A back key the screen did not take (it takes no time) is not pressed
    // again before time has passed.
    std::optional<std::string> step = guided(host);
    if (step == "back" && lastWalkStep_ == "back") step.reset();
    lastWalkStep_ = step.value_or("wait");
    return step ? *step : "wait " + frames(20);
}

std::vector<Monkey::Walk> Monkey::takeWalks()
{
    std::vector<Walk> walks;
    walks.swap(walks_);
    return walks;
}

std::string Monkey::next(lark::HeadlessHost& host)
{
    ++picks_;
    if (std::optional<std::string> step = walk(host)) return *step;
    if (inBackground_ && random_.chance(0.3)) return toggleBackground();
    const std::string screen = host.currentScreenName();
    if (random_.chance(screen == "MenuSence" ? 0.10 : 0.25))
        if (const std::optional<std::string> step = guided(host)) return *step;
    const std::vector<Box> boxes = touchableBoxes(host);
    // Back on the menu ends the app, which ends the session: rarer there,
    // unless the parent gate is shown, which back only closes; rarer on the
    // drawing screens too, where the monkey is meant to stay a while.
    const double backWeight = screen == "MenuSence" && !gateShown(host) ? 0.01
                              : kDrawingScreens.count(screen)           ? 0.03
                                                                        : 0.06;
    const double roll = random_.unit();
    double edge = 0;
    // The menu keeps its own odds: its forms are reached from there alone.
    if (screen != "MenuSence" && roll < (edge += 0.12)) return lure(host);
    if (roll < (edge += 0.30)) return tap(boxes);
    if (roll < (edge += 0.25)) return wait();
    if (roll < (edge += 0.15)) return drag(boxes);
    if (roll < (edge += 0.05)) return pinch(boxes);
    if (roll < (edge += 0.08)) return type();
    if (roll < (edge += backWeight)) return "back";
    if (!inBackground_ && roll < (edge += 0.02)) return toggleBackground();
    return tap(boxes);
}

}  // namespace reliability
