#pragma once

#include <cstddef>
#include <cstdint>

namespace versolark::content {

// A fixed linear congruential sequence, so that every run of a generator makes
// the same poems.
class SyntheticSequence {
public:
    explicit SyntheticSequence(std::uint64_t seed) : state_(seed) {}

    // A number in [0, bound).
    std::size_t next(std::size_t bound)
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::size_t>((state_ >> 33) % bound);
    }

private:
    std::uint64_t state_;
};

}  // namespace versolark::content
