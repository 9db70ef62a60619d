/*
 * Counts tokens by their hash in small counters that stop at a limit. add() turns a poem into
 * distinct token hashes and raises one counter a row for each, and rare() reads the same slots
 * through slot(). Adding threads share the counters without a lock, so an answer of rare() holds
 * for the whole collection once all of them have finished.
 */
#include "tools/content/PairCounter.h"

#include <algorithm>
#include <vector>

#include "data/ContentSearchIndex.h"

namespace versolark::content {

PairCounter::PairCounter(int bound) : bound_(std::clamp(bound, 0, 254))
{
    if (bound_ > 0) counts_ = std::make_unique<std::atomic<std::uint8_t>[]>(std::size_t{kRows} << kRowBits);
}

// Row 1's slots begin at 4194304, right after row 0's. The row also enters the mix, so two tokens
// that share a counter in one row seldom share one in the other.
std::uint64_t PairCounter::slot(std::uint64_t hash, unsigned row) const
{
    // Splitmix64's finaliser spreads the token hash over the rows' slots.
    std::uint64_t mixed = hash + 0x9e3779b97f4a7c15ull * (row + 1);
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
    mixed ^= mixed >> 31;
    return (std::uint64_t{row} << kRowBits) | (mixed & ((std::uint64_t{1} << kRowBits) - 1));
}

void PairCounter::add(std::string_view title, std::string_view content)
{
    if (!counts_) return;
    std::vector<std::uint64_t> hashes;
    for (const auto& [text, column] : {std::pair{title, "d_title"}, std::pair{content, "d_content"}})
        content_search_index::eachPairToken(
            text, content_search_index::tokenPrefix(column),
            [&](const std::string& token) { hashes.push_back(content_search_index::tokenHash(token)); });
    // A token met twice in one poem would otherwise raise its counters twice.
    std::sort(hashes.begin(), hashes.end());
    hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
    const auto limit = static_cast<std::uint8_t>(bound_ + 1);
    for (const std::uint64_t hash : hashes)
        for (unsigned row = 0; row < kRows; ++row) {
            std::atomic<std::uint8_t>& count = counts_[slot(hash, row)];
            std::uint8_t seen = count.load(std::memory_order_relaxed);
            // A plain increment could pass the limit, and with bound 254 wrap 255 to 0. A failed
            // exchange puts the newer count into `seen` and the test runs again.
            while (seen < limit &&
                   !count.compare_exchange_weak(seen, static_cast<std::uint8_t>(seen + 1), std::memory_order_relaxed)) {
            }
        }
}

bool PairCounter::rare(std::string_view pairToken) const
{
    if (!counts_) return false;
    const std::uint64_t hash = content_search_index::tokenHash(pairToken);
    // The least of its counters is the nearest to its own count.
    for (unsigned row = 0; row < kRows; ++row)
        if (counts_[slot(hash, row)].load(std::memory_order_relaxed) <= bound_) return true;
    return false;
}

}  // namespace versolark::content
