/*
 * Reads a zone from its written form and tells how far its clock is ahead of UTC: a stored
 * constant for UTC and fixed offsets, or the C library's answer for each instant in the machine's
 * zone, so that daylight saving follows the date.
 */
#include "plot/time/TimeZone.h"

#include <charconv>
#include <ctime>

namespace {

bool twoDigits(std::string_view text, int& value) {
    if (text.size() != 2) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + 2, value);
    return error == std::errc() && end == text.data() + 2;
}

} // namespace

std::optional<TimeZone> TimeZone::parse(std::string_view text) {
    if (text == "utc" || text == "UTC") return utc();
    if (text == "local") return local();
    // "+HH:MM"
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
    int hours = 0;
    int minutes = 0;
    if (!twoDigits(text.substr(1, 2), hours) || !twoDigits(text.substr(4, 2), minutes)) return std::nullopt;
    if (hours > 14 || minutes > 59) return std::nullopt;
    const int offset = hours * 60 + minutes;
    return fixed(text[0] == '-' ? -offset : offset);
}

std::int64_t TimeZone::offsetAt(std::int64_t utcSeconds) const {
    if (m_kind == Kind::Fixed) return m_offsetSeconds;
    const auto time = static_cast<std::time_t>(utcSeconds);
    std::tm fields{};
    // Fails when the year does not fit tm_year; the time is then read as UTC.
    if (localtime_r(&time, &fields) == nullptr) return 0;
    return fields.tm_gmtoff;
}
