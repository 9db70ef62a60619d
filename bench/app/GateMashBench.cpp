// A child mashing the parent gate's keypad: random keys at 10 taps a
// second, the monkey's kind of input, until the gate opens. The gate's own
// sums (GateSum) and lock (GateLock) are driven as the gate drives them: a
// wrong digit is a wrong answer, taps during a lock do nothing. Reports the
// mean taps and hours of steady tapping to pass, and the share of runs that
// passed within the first hour.
#include "app/GateLock.h"
#include "app/GateSum.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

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

}  // namespace
