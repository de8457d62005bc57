#pragma once
// Dates kept as text in the save record ("MM/dd/yyyy HH:mm:ss", e.g. "03/07/2026 18:04:05"):
// one format for writing and reading them back, in UTC (the free-coins cooldown, so a change of
// the device's time zone moves nothing).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class DateTimeText {
public:
    using Clock = std::chrono::system_clock;

    static std::string FormatUtc(Clock::time_point when);
    static std::string NowUtc() { return FormatUtc(Clock::now()); }
    /// Reads a text written by FormatUtc; none when it does not match.
    static std::optional<Clock::time_point> ParseUtc(std::string_view text);
};

}  // namespace game
