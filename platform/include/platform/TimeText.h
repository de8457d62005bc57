#pragma once
// Times as text for logs, files and requests.
#include <chrono>
#include <string>

namespace platform {

/// UTC ISO 8601 with the given number of fractional digits (0..9) and the zone letter Z:
/// FormatUtcIso8601(t, 3) == "2025-03-01T10:00:00.000Z".
std::string FormatUtcIso8601(std::chrono::system_clock::time_point time, int fractionalDigits);

}  // namespace platform
