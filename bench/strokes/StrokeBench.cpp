// Stroke checking on the character practice screen. Judging one stroke: a
// finger's stroke of 240 points (two seconds of a 120 Hz touch screen) of
// any of the 98 characters, mapped from a 1920 x 1080 window into the
// character's box and judged against its centre line, in the box or where
// the child writes. And frames of the
// practice screen at 1920 x 1080 on the headless host: a brush move (a
// fast finger, about a hundred dots) with the strokes checked and without
// (free drawing), and the frame in which the finger lifts, when the stroke
// is judged and a match is drawn into the drawing or a miss starts to fade.
#include "characters/GameSence301Write.h"
#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/testing/AppHarness.h"
#include "engine/testing/TempDir.h"
#include "handwriting/CharacterStrokes.h"
#include "handwriting/ChildsPlacement.h"
#include "handwriting/StrokeMatcher.h"
#include "tests/handwriting/SyntheticStrokes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr lark::Size kWindow{1920, 1080};
constexpr int kShi = 10;  // 十: across, then down

std::vector<CharacterStrokes> allCharacters()
{
    std::vector<CharacterStrokes> all;
    for (int n = 1; n <= 98; ++n)
        if (auto strokes = CharacterStrokes::load(std::string(VERSOLARK_ASSETS_DIR) + "/game301_" + std::to_string(n) +
                                                  "_strokes.txt"))
            all.push_back(std::move(*strokes));
    return all;
}

// The character's box of the practice screen at 1920 x 1080 (the writing
// area at 75 %, 40 %, scale factor 0.8 of the one design scale; its grid's
// box 6.5 % in from each side).
lark::Rect boxInWindow()
{
    const float scale = std::min(kWindow.width / 800, kWindow.height / 480);
    const float side = 420 * 0.8f * scale, inset = (10 + 400 * 0.04f / 0.92f) / 420;
    const float left = kWindow.width * 0.75f - side / 2, bottom = kWindow.height * 0.4f - side / 2;
    return {left + side * inset, bottom + side * inset, side * (1 - 2 * inset), side * (1 - 2 * inset)};
}

// Argument 1: judged where the child writes (no outline), after fitting all
// the character's earlier strokes, as for its last stroke.
void BM_JudgeStroke(benchmark::State& state)
{
    const bool whereTheChildWrites = state.range(0) == 1;
    const std::vector<CharacterStrokes> characters = allCharacters();
    const lark::Rect box = boxInWindow();
    // Each stroke of every character as a finger draws it, in window coordinates.
    struct Case {
        std::vector<lark::Vec2> window;
        const StrokeMatcher::Line* expected;
        ChildsPlacement earlier;
    };
    std::vector<Case> cases;
    synthetic::Random random(5);
    const synthetic::Hand hand{.samples = 240};
    for (const CharacterStrokes& ch : characters) {
        ChildsPlacement earlier;
        for (const StrokeMatcher::Line& line : ch.lines()) {
            Case c{{}, &line, earlier};
            const StrokeMatcher::Line drawn = synthetic::draw(line, hand, random);
            for (lark::Vec2 p : drawn)
                c.window.push_back({box.minX() + p.x * box.size.width, box.minY() + p.y * box.size.height});
            cases.push_back(std::move(c));
            earlier.add(drawn, line);
        }
    }
    const StrokeMatcher matcher;
    std::size_t next = 0, matched = 0;
    StrokeMatcher::Line drawn;
    for (auto _ : state) {
        const Case& c = cases[next];
        next = (next + 1) % cases.size();
        drawn.clear();
        for (lark::Vec2 p : c.window)
            drawn.push_back({(p.x - box.minX()) / box.size.width, (p.y - box.minY()) / box.size.height});
        matched +=
            whereTheChildWrites ? c.earlier.judge(matcher, drawn, *c.expected).ok : matcher.matches(drawn, *c.expected);
        benchmark::DoNotOptimize(matched);
    }
    state.SetLabel(whereTheChildWrites ? "where the child writes" : "in the box");
    state.counters["points"] = 240;
    state.counters["strokes"] = static_cast<double>(cases.size());
    state.counters["matched_share"] = static_cast<double>(matched) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_JudgeStroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The practice screen of 十 at 1920 x 1080; `checked` false takes its stroke data away.
class PracticeScreen {
public:
    explicit PracticeScreen(bool checked)
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(VERSOLARK_ASSETS_DIR))
            if (checked || entry.path().filename() != "game301_10_strokes.txt")
                fs::create_symlink(entry.path(), fs::path(assets.path()) / entry.path().filename());
        harness = std::make_unique<lark::testing::AppHarness>(assets.path(), kWindow);
        harness->start([] {
            for (const char* effect : {"ef_btn.mp3", "ef_right.mp3", "ef_wrong.mp3"})
                lark::Engine::current().audio().preloadEffect(effect);
            return GameSence301Write::createScene(kShi);
        });
        harness->frames(2);
    }
    lark::EventDispatcher& events() { return harness->engine().events(); }
    lark::Vec2 at(float x, float y) { return harness->host().percentPoint(x, y); }

    lark::testing::TempDir assets;
    std::unique_ptr<lark::testing::AppHarness> harness;
};

// One move of a fast finger across the middle of the area and its frame.
void BM_BrushMoveFrame(benchmark::State& state)
{
    PracticeScreen screen(state.range(0) == 1);
    lark::EventDispatcher& events = screen.events();
    bool forwards = true;
    events.touchBegan(0, screen.at(60, 40));
    for (auto _ : state) {
        events.touchMoved(0, screen.at(forwards ? 67 : 60, 40));
        screen.harness->frames(1);
        forwards = !forwards;
    }
    events.touchEnded(0, screen.at(60, 40));
    state.SetLabel(state.range(0) == 1 ? "strokes checked" : "free drawing");
}
BENCHMARK(BM_BrushMoveFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The frame in which the finger lifts after the across stroke of 十: drawn
// left to right it matches and goes into the drawing; right to left it
// misses and starts to fade. Clear (untimed) starts the character again.
void BM_StrokeEndFrame(benchmark::State& state)
{
    const bool match = state.range(0) == 1;
    PracticeScreen screen(true);
    lark::EventDispatcher& events = screen.events();
    const lark::Vec2 left = screen.at(58, 43), right = screen.at(92, 45);
    const lark::Vec2 from = match ? left : right, to = match ? right : left;
    for (auto _ : state) {
        state.PauseTiming();
        events.touchBegan(0, from);
        for (int move = 1; move <= 8; ++move) {
            events.touchMoved(0, from + (to - from) * (static_cast<float>(move) / 8));
            screen.harness->frames(1);
        }
        state.ResumeTiming();
        events.touchEnded(0, to);
        screen.harness->frames(1);
        state.PauseTiming();
        screen.harness->tap(48.5f, 55);  // clear
        screen.harness->frames(1);
        state.ResumeTiming();
    }
    const auto ok = screen.harness->eventValues("stroke", "ok");
    if (ok.empty() || ok.front() != (match ? "true" : "false")) state.SkipWithError("the stroke was not judged so");
    state.SetLabel(match ? "a match drawn into the drawing" : "a miss fading");
}
BENCHMARK(BM_StrokeEndFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
