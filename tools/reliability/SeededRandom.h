// A small seeded random source (splitmix64) whose sequence is the same on
// every machine and standard library, so a seed printed by a reliability
// tool replays the same run anywhere. Depends on the standard library only.
#pragma once

#include <cstdint>

namespace reliability {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // A whole number in [0, count); 0 when count is 0.
    std::uint64_t below(std::uint64_t count);
    // A whole number in [low, high].
    long long between(long long low, long long high);
    // A real number in [0, 1).
    double unit();
    bool chance(double probability) { return unit() < probability; }

    // The seed of the index-th sub-run of a run seeded with `seed`.
    static std::uint64_t derive(std::uint64_t seed, std::uint64_t index);

private:
    std::uint64_t state_;
};

}  // namespace reliability
