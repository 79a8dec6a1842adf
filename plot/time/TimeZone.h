// The zone a time axis is labelled in: UTC, the zone of the machine (the TZ variable or the
// system's setting, daylight saving included), or a fixed offset written "+HH:MM" or "-HH:MM".
// Times are seconds since 1970-01-01 00:00 UTC; a local time is the same count read on the zone's
// clock, as if that clock were UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class TimeZone {
  public:
    static TimeZone utc() { return TimeZone(Kind::Fixed, 0); }
    static TimeZone local() { return TimeZone(Kind::Local, 0); }
    static TimeZone fixed(int offsetMinutes) { return TimeZone(Kind::Fixed, offsetMinutes * 60); }

    // "utc", "local", "+HH:MM" or "-HH:MM" (hours 0 to 14, minutes 0 to 59); none for anything else.
    static std::optional<TimeZone> parse(std::string_view text);

    // Seconds the zone's clock is ahead of UTC at a time.
    std::int64_t offsetAt(std::int64_t utcSeconds) const;

    bool operator==(const TimeZone&) const = default;

  private:
    enum class Kind { Fixed, Local };
    TimeZone(Kind kind, std::int64_t offsetSeconds) : m_kind(kind), m_offsetSeconds(offsetSeconds) {}

    Kind m_kind;                  // a constant offset, or the machine's zone
    std::int64_t m_offsetSeconds; // the constant offset, seconds ahead of UTC
};
