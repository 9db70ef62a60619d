// How many poems hold each pair token of the character tables, counted in
// a fixed memory whatever the collection's size: a count-min sketch of
// counters that stop one past the bound. A pair's count is never below the
// number of poems holding it, so a pair found rare is held by at most the
// bound; a few rarer ones count above it (their counters shared with other
// pairs) and keep their own tokens. Poems may be added from several threads
// at once, and the counts do not depend on the order they come in.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

namespace versolark::content {

class PairCounter {
public:
    // Bound 0 counts nothing and finds no pair rare; at most 254.
    explicit PairCounter(int bound);

    // Counts each pair token of the poem's title and text once.
    void add(std::string_view title, std::string_view content);

    // Whether at most the bound of the poems added hold the pair token.
    bool rare(std::string_view pairToken) const;

private:
    static constexpr unsigned kRows = 2;
    static constexpr unsigned kRowBits = 22;  // 4 MiB of counters a row

    std::uint64_t slot(std::uint64_t hash, unsigned row) const;

    int bound_;
    std::unique_ptr<std::atomic<std::uint8_t>[]> counts_;
};

}  // namespace versolark::content
