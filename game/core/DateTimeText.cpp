/*
 * Turns UTC time points into the save record's date text and back. Both directions pass through a
 * std::tm, using gmtime_r one way and timegm the other, so the device's time zone plays no part.
 * The text holds whole seconds, so a fraction of a second does not survive the round trip.
 */
#include "game/core/DateTimeText.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

namespace game {

namespace {

std::string Format(const std::tm& t) {
    // std::tm counts months from 0 and years from 1900: March 2026 is held as tm_mon 2 and tm_year
    // 126.
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900, t.tm_hour,
                       t.tm_min, t.tm_sec);
}

/// Fills the calendar fields from "MM/dd/yyyy HH:mm:ss"; false when the text does not match.
bool Parse(std::string_view text, std::tm& t) {
    // Checked first, because the fixed positions read below need all 19 characters.
    if (text.size() != 19) return false;
    auto field = [&](size_t at, size_t length, int& out) {
        const char* begin = text.data() + at;
        auto [end, ec] = std::from_chars(begin, begin + length, out);
        // from_chars stops without an error at the first non-digit, so "7/" would pass as 7 if the
        // end were not compared too.
        return ec == std::errc() && end == begin + length;
    };
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':') return false;
    if (!field(0, 2, month) || !field(3, 2, day) || !field(6, 4, year) || !field(11, 2, hour) ||
        !field(14, 2, minute) || !field(17, 2, second))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return false;
    t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return true;
}

}  // namespace

std::string DateTimeText::FormatUtc(Clock::time_point when) {
    std::time_t seconds = Clock::to_time_t(when);
    std::tm t{};
    gmtime_r(&seconds, &t);
    return Format(t);
}

std::optional<DateTimeText::Clock::time_point> DateTimeText::ParseUtc(std::string_view text) {
    std::tm t{};
    if (!Parse(text, t)) return std::nullopt;
    return Clock::from_time_t(timegm(&t));
}

}  // namespace game
