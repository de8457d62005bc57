#pragma once
// Times as text for logs, files and requests.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// UTC ISO 8601 with the given number of fractional digits (0..9) and the zone letter Z:
/// FormatUtcIso8601(t, 3) == "2025-03-01T10:00:00.000Z".
std::string FormatUtcIso8601(std::chrono::system_clock::time_point time, int fractionalDigits);

/// A local date and time in ISO 8601 without a zone, to the second: "2026-03-07T18:04:05". It
/// keeps the wall time the player saw, so it reads back the same in any zone and across summer time.
std::string FormatLocalIso8601(std::chrono::local_seconds time);
/// Reads exactly that form back; none for any other text or a date that does not exist.
std::optional<std::chrono::local_seconds> ParseLocalIso8601(std::string_view text);

}  // namespace platform
