/*
 * A 64-bit counter steps by a fixed odd constant and each value is scrambled on output; the other
 * draws all derive from next(), so the order of calls decides the results.
 */
#include "tools/reliability/SeededRandom.h"

namespace reliability {

std::uint64_t SeededRandom::next()
{
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t SeededRandom::below(std::uint64_t count)
{
    // The modulo bias is far below anything a random walk could notice.
    return count == 0 ? 0 : next() % count;
}

long long SeededRandom::between(long long low, long long high)
{
    if (high <= low) return low;
    // between(3, 7) draws below(5), 0 to 4, and shifts it up by 3.
    return low + static_cast<long long>(below(static_cast<std::uint64_t>(high - low) + 1));
}

double SeededRandom::unit()
{
    // The top 53 bits fit a double exactly, so the result stays below 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

std::uint64_t SeededRandom::derive(std::uint64_t seed, std::uint64_t index)
{
    SeededRandom mixer(seed ^ (index * 0xd1b54a32d192ed03ULL));
    return mixer.next();
}

}  // namespace reliability
