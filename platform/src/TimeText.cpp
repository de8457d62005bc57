/*
 * Converts times to and from ISO 8601 text: UTC with a chosen number of fraction digits and a Z,
 * or local time with neither fraction nor zone. The local parser reads back what the local
 * formatter writes for years 0 to 9999.
 */
#include "platform/TimeText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <ctime>

namespace platform {

std::string FormatUtcIso8601(std::chrono::system_clock::time_point time, int fractionalDigits) {
    using namespace std::chrono;
    fractionalDigits = std::clamp(fractionalDigits, 0, 9);
    auto ns = duration_cast<nanoseconds>(time.time_since_epoch()).count();
    int64_t seconds = ns / 1000000000;
    int64_t fraction = ns % 1000000000;
    // Division rounds toward zero, so times before 1970 need a borrow: -0.25 s gives 0 and
    // -250000000, which become -1 and 750000000.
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
    // Cuts digits off without rounding: with 3 digits, 5999999 ns becomes 5, which the padding
    // below prints as .005.
    for (int i = fractionalDigits; i < 9; ++i) fraction /= 10;
    return fmt::format("{}.{:0{}}Z", text, fraction, fractionalDigits);
}

std::string FormatLocalIso8601(std::chrono::local_seconds time) {
    using namespace std::chrono;
    const local_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

std::optional<std::chrono::local_seconds> ParseLocalIso8601(std::string_view text) {
    using namespace std::chrono;
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    // A field must use its full width: "1x" stops after one character and fails.
    auto field = [&](size_t at, size_t length, int& out) {
        const char* begin = text.data() + at;
        auto [end, ec] = std::from_chars(begin, begin + length, out);
        return ec == std::errc() && end == begin + length && out >= 0;  // no signs inside a date
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!field(0, 4, y) || !field(5, 2, mo) || !field(8, 2, d) || !field(11, 2, h) || !field(14, 2, mi) ||
        !field(17, 2, s))
        return std::nullopt;
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // ok() rejects days such as 30 February. A seconds value of 60 is refused, so leap seconds do
    // not parse.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return local_days(date) + hours(h) + minutes(mi) + seconds(s);
}

}  // namespace platform
