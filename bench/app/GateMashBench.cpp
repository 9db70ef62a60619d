// A child mashing the parent gate's keypad: random keys at 10 taps a
// second, the monkey's kind of input, until the gate opens. The model run
// drives the gate's own sums (GateSum) and lock (GateLock) as the gate does
// (a wrong digit is a wrong answer, taps during a lock do nothing) over many
// runs; the app run taps the real gate of the menu's exit button on the
// headless app, with its real settings store, a few times. Both report the
// mean taps and hours of steady tapping to pass; the model also the share of
// runs that passed within the first hour.
#include "app/AppDelegate.h"
#include "app/GateLock.h"
#include "app/GateSum.h"
#include "engine/core/ScreenInfo.h"
#include "engine/services/SqliteSettingsStore.h"
#include "engine/testing/AppHarness.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>

namespace {

constexpr double kTapSeconds = 0.1;
constexpr int kRuns = 20000;

double noWallClock()
{
    return 0;
}

struct Mashing {
    long long taps = 0;
    double seconds = 0;
};

Mashing mashUntilOpen(std::uint32_t seed)
{
    std::mt19937 gateRandom(seed), child(seed ^ 0x5eedu);
    std::uniform_int_distribution<int> key(1, 9);
    GateLock lock(nullptr, &noWallClock);
    GateSum sum = drawGateSum(gateRandom);
    std::size_t typed = 0;
    Mashing run;
    for (;;) {
        ++run.taps;
        run.seconds += kTapSeconds;
        // Taps on the locked gate do nothing: count them in one go.
        if (const double left = lock.secondsLeft(run.seconds); left > 0) {
            const auto ignored = static_cast<long long>(std::ceil(left / kTapSeconds));
            run.taps += ignored;
            run.seconds += ignored * kTapSeconds;
            continue;
        }
        if (key(child) != sum.digits()[typed] - '0') {
            lock.wrongAnswer(run.seconds);
            sum = drawGateSum(gateRandom);
            typed = 0;
        } else if (++typed == sum.digits().size()) {
            return run;
        }
    }
}

void BM_MashTheGateOpen(benchmark::State& state)
{
    double taps = 0, hours = 0, withinAnHour = 0;
    for (auto _ : state) {
        taps = hours = withinAnHour = 0;
        for (std::uint32_t seed = 0; seed < kRuns; ++seed) {
            const Mashing run = mashUntilOpen(seed);
            taps += static_cast<double>(run.taps);
            hours += run.seconds / 3600;
            withinAnHour += run.seconds <= 3600;
        }
    }
    state.counters["mean_taps"] = taps / kRuns;
    state.counters["mean_hours"] = hours / kRuns;
    state.counters["share_within_1h"] = withinAnHour / kRuns;
}
BENCHMARK(BM_MashTheGateOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr double kAppRunCapHours = 24;

// Taps on the menu's gate for the exit button until the app ends; none when
// the cap is reached first.
std::optional<Mashing> mashTheAppsGate(std::uint32_t seed)
{
    lark::testing::AppHarness harness(VERSOLARK_ASSETS_DIR);
    lark::SqliteSettingsStore(harness.dataDir()).setIntegerForKey("appUseTime_new", 1);
    AppDelegate app;
    if (!harness.launch(app)) return std::nullopt;
    for (int frame = 0; frame < 80 && lark::screenClassOf(harness.scene()) != "MenuSence"; ++frame) harness.frames(1);
    harness.tap(94, 90);
    std::mt19937 child(seed);
    std::uniform_int_distribution<int> key(1, 9);
    Mashing run;
    while (!harness.host().ended()) {
        if (run.seconds > kAppRunCapHours * 3600) return std::nullopt;
        harness.tapNode(harness.findByName("gate.key." + std::to_string(key(child))));
        harness.advance(kTapSeconds / 2);  // the tap itself holds the other half
        ++run.taps;
        run.seconds += kTapSeconds;
    }
    return run;
}

void BM_MashTheAppsGateOpen(benchmark::State& state)
{
    const auto runs = static_cast<std::uint32_t>(state.range(0));
    double taps = 0, hours = 0, passed = 0;
    for (auto _ : state) {
        taps = hours = passed = 0;
        for (std::uint32_t seed = 0; seed < runs; ++seed) {
            const std::optional<Mashing> run = mashTheAppsGate(seed);
            if (!run) continue;
            taps += static_cast<double>(run->taps);
            hours += run->seconds / 3600;
            ++passed;
        }
    }
    state.counters["mean_taps"] = passed ? taps / passed : 0;
    state.counters["mean_hours"] = passed ? hours / passed : 0;
    state.counters["runs_passed"] = passed;
}
BENCHMARK(BM_MashTheAppsGateOpen)->Arg(40)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
