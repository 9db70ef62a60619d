/*
 * Counts wrong answers and locks, and writes them out at each change. A lock has two ends, one in
 * app time and one on the wall clock, and the earlier one opens the gate. Call restore first, or
 * stored locks are not seen.
 */
#include "app/GateLock.h"

#include "app/SettingsKeys.h"
#include "engine/core/SettingsStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Beyond this many locks every lock has the longest length anyway.
constexpr int kMostLocksCounted = 64;

double storedSeconds(const std::string& text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: empty, "12x" or an overflowing value gives 0, which means
    // no lock.
    return error == std::errc() && end == text.data() + text.size() ? static_cast<double>(value) : 0;
}

}  // namespace

GateLock::GateLock(lark::SettingsStore* settings, WallClock wallClock) : settings_(settings), wallClock_(wallClock) {}

double GateLock::lengthOf(int lock)
{
    if (lock < 1) return 0;
    // Lock 1 gives 30, lock 2 gives 60, lock 5 gives 480; lock 6 would give 960 and is cut to 600.
    return std::min(kLongestLockSeconds, kFirstLockSeconds * std::ldexp(1.0, std::min(lock, kMostLocksCounted) - 1));
}

void GateLock::restore(double now)
{
    if (!settings_) return;
    using namespace settings_keys;
    // A stored 7 becomes 2, so the next wrong answer locks.
    wrongInRow_ = std::clamp(settings_->getIntegerForKey(parentGateWrong, 0), 0, kAnswersBeforeLock - 1);
    locks_ = std::clamp(settings_->getIntegerForKey(parentGateLocks, 0), 0, kMostLocksCounted);
    wallEnd_ = storedSeconds(settings_->getStringForKey(parentGateLockedUntil, ""));
    const double left = wallEnd_ - wallClock_();
    locked_ = locks_ > 0 && left > 0;
    // With one lock counted and a stored end 5000 s ahead, only 30 s remain.
    endsAt_ = now + std::min(left, lengthOf(locks_));
}

double GateLock::wrongAnswer(double now)
{
    // Answers during a lock are not counted; the call also clears a lock that has run out.
    if (secondsLeft(now) > 0) return 0;
    if (++wrongInRow_ < kAnswersBeforeLock) {
        store(0);
        return 0;
    }
    wrongInRow_ = 0;
    locks_ = std::min(locks_ + 1, kMostLocksCounted);
    const double length = lengthOf(locks_);
    locked_ = true;
    endsAt_ = now + length;
    wallEnd_ = wallClock_() + length;
    store(wallEnd_);
    return length;
}

void GateLock::passed()
{
    wrongInRow_ = 0;
    locks_ = 0;
    locked_ = false;
    store(0);
}

double GateLock::secondsLeft(double now)
{
    if (!locked_) return 0;
    const double left = std::min(endsAt_ - now, wallEnd_ - wallClock_());
    if (left > 0) return left;
    locked_ = false;
    // locks_ is kept, so the next lock is still longer; only passed resets it.
    store(0);
    return 0;
}

void GateLock::store(double wallEnd)
{
    if (!settings_) return;
    using namespace settings_keys;
    settings_->setIntegerForKey(parentGateWrong, wrongInRow_);
    settings_->setIntegerForKey(parentGateLocks, locks_);
    settings_->setStringForKey(parentGateLockedUntil, wallEnd > 0 ? std::to_string(std::llround(wallEnd)) : "");
}
