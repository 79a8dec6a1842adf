// The ticks of a time axis, whose values are seconds since 1970-01-01 00:00 UTC: a calendar step
// chosen for the visible range (1, 2, 5 ... 500 ms; 1, 2, 5, 10, 15, 30 s; the same in minutes;
// 1, 2, 3, 6, 12 h; 1, 2, 7 days; 1, 3, 6 months; 1, 2, 5, 10 ... years), the one whose length is
// nearest a tenth of the range as for a numeric grid, and ticks on whole units of the zone's clock:
// seconds within the minute, hours within the day, days counted from 1970, weeks from Monday,
// months and years by the calendar.
//
// Labels are as short as the step allows: "20:41:05.25" below a second (as many decimals as the
// step needs), "20:41:05", "20:41", "12-16" (month and day), "2026-12", "2026". Where only some
// ticks are numbered, the step between those decides (numberedStep): 500 ms ticks numbered every
// other one read "20:41:05". When the labels show only times, `date` holds the first tick's date
// ("2026-12-16"), and when they show month and day its year ("2026"), for the line under them.
//
// Daylight saving: every tick is labelled with its zone's clock at that instant. A wall time the
// clock skips has no tick (a day whose midnight is skipped ticks at the first time it has); a wall
// time the clock shows twice ticks twice.
//
// Edges: limits that are crossed, equal, not finite or further than kLargestTimeSeconds from 1970
// give no ticks.
//
// A single time is written whole by dateTimeText: "2026-12-16 20:41:05.25 +01:00", and its date
// alone by dateText; isoDateTimeText writes it so that the table reader reads it back.
#pragma once

#include "plot/time/TimeZone.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr double kLargestTimeSeconds = 8.0e11; // about 25000 years either side of 1970

enum class TimeUnit { Millisecond, Second, Minute, Hour, Day, Month, Year };

struct TimeStep {
    TimeUnit unit = TimeUnit::Second; // the calendar unit
    int count = 1;                    // units per step

    bool operator==(const TimeStep&) const = default;
};

struct TimeTick {
    double seconds = 0;     // the tick's time, seconds since 1970 UTC
    std::string label;      // its text on the zone's clock
    std::int64_t steps = 0; // whole steps of the zone's clock before it: since 1970 below a month
                            // (weeks since Monday 1970-01-05), months and years since year 0
};

struct TimeTicks {
    TimeStep step;               // the step chosen
    std::vector<TimeTick> ticks; // earliest first, within the limits
    std::string date;            // the first tick's rowText, empty when labels show the year
};

// The calendar step for a visible range of `rangeSeconds`.
TimeStep timeStepFor(double rangeSeconds);

TimeTicks timeTicks(double lo, double hi, const TimeZone& zone);

// The step between numbered ticks of `step` whose TimeTick::steps are `numberedSteps` (thinned
// labels): their greatest common spacing, written in the largest unit it fills whole (1000 ms is
// 1 s, 60 s is 1 min, 12 months are 1 year). Fewer than two numbered ticks keep `step`.
TimeStep numberedStep(TimeStep step, const std::vector<std::int64_t>& numberedSteps);

// The label of a tick at `seconds` among labels numbered every `step`, as timeTicks writes them.
std::string timeLabel(double seconds, TimeStep step, const TimeZone& zone);

// The line under labels of `step` at `seconds`: the date on the zone's clock when they show only
// times, the year when they show month and day; empty when they show the year themselves.
std::string rowText(double seconds, TimeStep step, const TimeZone& zone);

// A step as a short duration: "500 ms", "30 s", "30 min", "6 h", "1 d", "7 d", "3 mo", "10 y".
std::string durationText(TimeStep step);

// The date on the zone's clock: "2026-12-16". A time that is not finite or beyond
// kLargestTimeSeconds has none (empty).
std::string dateText(double seconds, const TimeZone& zone);

// The date and time on the zone's clock, to the millisecond (decimals only where they are not
// zero), then the zone's offset at that time, or "UTC": "2026-12-16 20:41:05.25 UTC". A time that
// is not finite or beyond kLargestTimeSeconds is written as the number it is.
std::string dateTimeText(double seconds, const TimeZone& zone);

// The date and time on the zone's clock as ISO 8601 with the offset, to the millisecond (decimals
// only where they are not zero): "2026-12-16 20:41:05.25+01:00", "Z" for none. A time that is not
// finite or beyond kLargestTimeSeconds is written as the number it is.
std::string isoDateTimeText(double seconds, const TimeZone& zone);

// The instant the zone's clock shows as `wallSeconds` (a count of seconds read on that clock as if
// it were UTC): the earlier of two when the clock shows it twice; when the clock skips it, the time
// on the clock before the change (02:30 on a night that jumps from 02:00 to 03:00 is 03:30).
double instantOfWallClock(double wallSeconds, const TimeZone& zone);
