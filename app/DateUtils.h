// Time helpers of the screens and the drawing records.
#pragma once

#include <string>

class DateUtils {
public:
    // Whole seconds since 1970-01-01 00:00 UTC (seconds, despite the name).
    static double getMillSecond();
    // The local time of that second as "%d-%d-%d %d:%02d" (2024-3-5 9:05):
    // a clock's minutes, so that 10:05 never reads as 10:5 (ten to or past).
    static std::string getTimeStringByMills(double seconds);
};
