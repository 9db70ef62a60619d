// Local dates as "YYYY-MM-DD" and as day numbers (days since 1970-01-01),
// so that a date can be moved on by whole days.
#pragma once

#include <optional>
#include <string>

namespace lark::local_date {

inline constexpr double kSecondsPerDay = 86400;

// The day number of a well-formed date of the years 1970 to 9999; none otherwise.
std::optional<long long> dayNumber(const std::string& date);
std::string dateOfDay(long long day);
// The wall clock's date in the local time zone.
std::string wallClockDate();

}  // namespace lark::local_date
