/*
 * Reads the system clock in whole seconds and turns such a value into local date text.
 */
#include "app/DateUtils.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

double DateUtils::getMillSecond()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

std::string DateUtils::getTimeStringByMills(double seconds)
{
    // Floor rounds down before 1970 too: -0.5 becomes -1, not 0.
    const std::time_t when = static_cast<std::time_t>(std::floor(seconds));
    std::tm local{};
    localtime_r(&when, &local);
    char buffer[100];
    // tm_year counts from 1900 and tm_mon from 0.
    std::snprintf(buffer, sizeof buffer, "%d-%d-%d %d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return buffer;
}
