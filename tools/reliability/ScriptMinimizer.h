// Cuts a failing script down to a few lines that still fail the same way
// (delta debugging over its command lines: drop a chunk, keep the cut when
// the failure stays, try smaller chunks when none can go).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace reliability {

class ScriptMinimizer {
public:
    using StillFails = std::function<bool(const std::vector<std::string>& lines)>;

    // At most `maxTries` calls of `stillFails`.
    ScriptMinimizer(StillFails stillFails, int maxTries) : stillFails_(std::move(stillFails)), triesLeft_(maxTries) {}

    std::vector<std::string> minimize(std::vector<std::string> lines);
    int triesLeft() const { return triesLeft_; }

private:
    bool tryLines(const std::vector<std::string>& lines);

    StillFails stillFails_;
    int triesLeft_;
};

}  // namespace reliability
