/*
 * Greedy shrinking loop: each pass leaves out one chunk at a time, and the first shorter script
 * that stillFails_ accepts replaces the current one. The input itself isn't tested, so an
 * uncuttable script comes back unchanged.
 */
#include "tools/reliability/ScriptMinimizer.h"

#include <algorithm>

namespace reliability {

bool ScriptMinimizer::tryLines(const std::vector<std::string>& lines)
{
    if (triesLeft_ <= 0) return false;
    --triesLeft_;
    return stillFails_(lines);
}

std::vector<std::string> ScriptMinimizer::minimize(std::vector<std::string> lines)
{
    std::size_t chunks = 2;
    while (lines.size() >= 2 && triesLeft_ > 0) {
        // Rounded up, so 5 lines in 2 chunks give 3 and 2.
        const std::size_t size = (lines.size() + chunks - 1) / chunks;
        bool cut = false;
        for (std::size_t start = 0; start < lines.size() && triesLeft_ > 0; start += size) {
            std::vector<std::string> rest(lines.begin(), lines.begin() + static_cast<long>(start));
            rest.insert(rest.end(), lines.begin() + static_cast<long>(std::min(start + size, lines.size())),
                        lines.end());
            if (tryLines(rest)) {
                lines = std::move(rest);
                chunks = std::max<std::size_t>(chunks - 1, 2);
                cut = true;
                break;
            }
        }
        if (cut) continue;
        // Single lines were the finest cut, so another pass would repeat the same tries.
        if (size == 1) break;
        chunks = std::min(chunks * 2, lines.size());
    }
    return lines;
}

}  // namespace reliability
