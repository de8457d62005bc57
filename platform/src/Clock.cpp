/*
 * Converts a moment to the device's local wall time, dropping fractions of a second.
 */
#include "platform/Clock.h"

#include <ctime>

namespace platform {

WallClock::LocalTime SystemWallClock::ToLocal(TimePoint moment) const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm t{};
    localtime_r(&seconds, &t);
    using namespace std::chrono;
    // tm counts years from 1900 and months from 0, so 126 and 2 mean March 2026.
    const local_days day = local_days(year(t.tm_year + 1900) / (t.tm_mon + 1) / t.tm_mday);
    return day + hours(t.tm_hour) + minutes(t.tm_min) + std::chrono::seconds(t.tm_sec);
}

}  // namespace platform
