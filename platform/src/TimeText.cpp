#include "platform/TimeText.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace platform {

std::string FormatUtcIso8601(std::chrono::system_clock::time_point time, int fractionalDigits) {
    using namespace std::chrono;
    fractionalDigits = std::clamp(fractionalDigits, 0, 9);
    auto ns = duration_cast<nanoseconds>(time.time_since_epoch()).count();
    int64_t seconds = ns / 1000000000;
    int64_t fraction = ns % 1000000000;
    if (fraction < 0) {
        fraction += 1000000000;
        --seconds;
    }
    std::time_t t = seconds;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    if (fractionalDigits == 0) return fmt::format("{}Z", text);
    for (int i = fractionalDigits; i < 9; ++i) fraction /= 10;
    return fmt::format("{}.{:0{}}Z", text, fraction, fractionalDigits);
}

}  // namespace platform
