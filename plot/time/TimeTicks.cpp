/*
 * Turns a range of seconds since 1970 into labelled ticks on a zone's clock, and single times into
 * text. timeTicks picks a step, rounds the limits inwards to whole milliseconds and hands them to
 * subDayTicks for steps below a day or to calendarTicks for longer ones; each instant found then
 * goes through label and stepsBefore. In between, times are int64_t milliseconds, either UTC or
 * local, where local is UTC plus the zone's offset at that instant, and the two must not be mixed.
 * Days and steps are split with floorDiv, so that times before 1970 also round towards the past.
 */
#include "plot/time/TimeTicks.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string>

namespace {

using std::int64_t;

constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kMsPerDay = 86400 * kMsPerSecond;
constexpr double kSecondsPerMonth = 2629746.0; // a twelfth of the mean calendar year
constexpr double kSecondsPerYear = 12 * kSecondsPerMonth;
// More ticks than any chosen step gives; a bound on the loops whatever the zone does.
constexpr int kMostTicks = 1000;

// The length serves only to compare steps in timeStepFor; ticks are placed by the step itself, so
// the mean month and year lengths never move one.
struct Candidate {
    TimeStep step;
    double seconds; // its nominal length
};

// An entry below a day must divide 24 hours whole, because subDayTicks counts multiples from 1970:
// a 5 h step would drift off midnight from one day to the next.
constexpr Candidate kFixedSteps[] = {
    {{TimeUnit::Millisecond, 1}, 0.001},
    {{TimeUnit::Millisecond, 2}, 0.002},
    {{TimeUnit::Millisecond, 5}, 0.005},
    {{TimeUnit::Millisecond, 10}, 0.01},
    {{TimeUnit::Millisecond, 20}, 0.02},
    {{TimeUnit::Millisecond, 50}, 0.05},
    {{TimeUnit::Millisecond, 100}, 0.1},
    {{TimeUnit::Millisecond, 200}, 0.2},
    {{TimeUnit::Millisecond, 500}, 0.5},
    {{TimeUnit::Second, 1}, 1},
    {{TimeUnit::Second, 2}, 2},
    {{TimeUnit::Second, 5}, 5},
    {{TimeUnit::Second, 10}, 10},
    {{TimeUnit::Second, 15}, 15},
    {{TimeUnit::Second, 30}, 30},
    {{TimeUnit::Minute, 1}, 60},
    {{TimeUnit::Minute, 2}, 120},
    {{TimeUnit::Minute, 5}, 300},
    {{TimeUnit::Minute, 10}, 600},
    {{TimeUnit::Minute, 15}, 900},
    {{TimeUnit::Minute, 30}, 1800},
    {{TimeUnit::Hour, 1}, 3600},
    {{TimeUnit::Hour, 2}, 7200},
    {{TimeUnit::Hour, 3}, 10800},
    {{TimeUnit::Hour, 6}, 21600},
    {{TimeUnit::Hour, 12}, 43200},
    {{TimeUnit::Day, 1}, 86400},
    {{TimeUnit::Day, 2}, 172800},
    {{TimeUnit::Day, 7}, 604800},
    {{TimeUnit::Month, 1}, kSecondsPerMonth},
    {{TimeUnit::Month, 3}, 3 * kSecondsPerMonth},
    {{TimeUnit::Month, 6}, 6 * kSecondsPerMonth},
};

// A tenth of the 1-2-5 value nearest `range` on the logarithm: the numeric grid's step for it.
double numericStep(double range) {
    // The negated comparison also catches NaN; the logarithm below needs a positive, finite range.
    if (!(range > 0) || !std::isfinite(range)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(range)));
    const double mantissa = range / power;
    double nearest = 1;
    // Distance is measured as a ratio: for a range of 30 the mantissa 3 is nearer 2 (factor 1.5)
    // than 5 (factor 1.67), so the step is 2. The 10 is the 1 of the next decade: 80 has mantissa
    // 8, takes 10, and gives a step of 10.
    for (const double candidate : {2.0, 5.0, 10.0})
        if (std::fabs(std::log(mantissa / candidate)) < std::fabs(std::log(mantissa / nearest)))
            nearest = candidate;
    return nearest * power / 10;
}

// Years step by the numeric grid's 1-2-5 rule on the range in years, never below one year.
Candidate yearStep(double rangeSeconds) {
    const double years = std::max(1.0, numericStep(rangeSeconds / kSecondsPerYear));
    // The cap keeps the conversion to int within range for huge inputs.
    const int count = static_cast<int>(std::min(years, 1.0e6));
    return {{TimeUnit::Year, count}, count * kSecondsPerYear};
}

// C++ division rounds towards zero; this rounds down, for either sign of a or b. One millisecond
// before 1970 divided by a day gives 0 with a remainder, and the differing signs turn that into
// day -1.
int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
int64_t floorTo(int64_t value, int64_t step) {
    return floorDiv(value, step) * step;
}

// The zone is asked in whole seconds, so milliseconds are floored: -1 ms asks at second -1, not at
// second 0, which would be after the instant.
int64_t offsetMsAt(const TimeZone& zone, int64_t utcMs) {
    return zone.offsetAt(floorDiv(utcMs, kMsPerSecond)) * kMsPerSecond;
}

// The instant a wall time of the zone stands for: the earlier of two when the clock shows it twice,
// and when the clock skips it, the instant the clock jumps (which it shows as the first time after).
int64_t utcOfLocal(const TimeZone& zone, int64_t localMs) {
    // A day to either side is more than a zone's offset, so the two probes see the offsets before
    // and after a nearby clock change even though localMs is not a UTC time. Each offset gives a
    // candidate instant, which holds if the zone's clock really shows localMs then.
    const int64_t before = localMs - offsetMsAt(zone, localMs - kMsPerDay);
    const int64_t after = localMs - offsetMsAt(zone, localMs + kMsPerDay);
    const bool beforeHolds = before + offsetMsAt(zone, before) == localMs;
    const bool afterHolds = after + offsetMsAt(zone, after) == localMs;
    // Away from a change both candidates are the same instant. When clocks go back from +2 h to +1
    // h, 02:30 gives 00:30 and 01:30 UTC, both hold, and the earlier is taken.
    if (beforeHolds && afterHolds) return std::min(before, after);
    if (beforeHolds) return before;
    if (afterHolds) return after;
    // Neither holds inside a skipped hour. With +1 h changing to +2 h at 01:00 UTC, 02:30 gives
    // 01:30 and 00:30 UTC; the later one, 01:30, shows as 03:30. A time at the very start of the
    // gap lands on the jump itself.
    return std::max(before, after);
}

// Both callers pass only units up to hours, whose length in milliseconds is fixed.
int64_t stepMs(TimeStep step) {
    switch (step.unit) {
    case TimeUnit::Millisecond:
        return step.count;
    case TimeUnit::Second:
        return step.count * kMsPerSecond;
    case TimeUnit::Minute:
        return step.count * 60 * kMsPerSecond;
    case TimeUnit::Hour:
        return step.count * 3600 * kMsPerSecond;
    default:
        return step.count * kMsPerDay;
    }
}

// Steps shorter than a day divide it, so whole multiples since 1970 on the zone's clock fall on
// whole units. Every offset the zone has within the limits gives its own ticks: after a clock goes
// back, the same wall times come round again.
std::vector<int64_t> subDayTicks(int64_t lo, int64_t hi, int64_t step, const TimeZone& zone) {
    std::vector<int64_t> offsets{offsetMsAt(zone, lo), offsetMsAt(zone, lo + (hi - lo) / 2),
                                 offsetMsAt(zone, hi)};
    std::sort(offsets.begin(), offsets.end());
    // Without a clock change the three probes agree and a single pass remains; a repeated offset
    // would only find the same ticks again.
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    std::vector<int64_t> ticks;
    for (const int64_t offset : offsets) {
        // Adding step - 1 before flooring rounds up to the first multiple not before lo: 1200 ms
        // with a 500 ms step gives floorTo(1699, 500) = 1500.
        const int64_t first = floorTo(lo + offset + step - 1, step);
        for (int64_t local = first; local <= hi + offset && ticks.size() < kMostTicks; local += step) {
            const int64_t utc = local - offset;
            // Each pass covers the whole range with one offset, so an instant counts only where
            // the zone really has that offset. This leaves out wall times the clock skips and lets
            // repeated ones through once per offset.
            if (offsetMsAt(zone, utc) == offset) ticks.push_back(utc);
        }
    }
    // The passes run by offset, not by time: when clocks go back, the smaller offset comes first
    // but its ticks are the later ones. timeTicks relies on the earliest being at the front.
    std::sort(ticks.begin(), ticks.end());
    ticks.erase(std::unique(ticks.begin(), ticks.end()), ticks.end());
    return ticks;
}

using Days = std::chrono::sys_days;
using std::chrono::days;

// The first whole step of days, months or years at or before a local day.
Days alignedDay(Days day, TimeStep step) {
    const std::chrono::year_month_day date{day};
    const int year = static_cast<int>(date.year());
    // Months count from 0 here, so that year * 12 + month is a continuous count in which January
    // is a multiple of 12.
    const int month = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    const int64_t count = day.time_since_epoch().count();
    switch (step.unit) {
    // Day 0 was a Thursday, so weeks are floored from day 4: day 0 gives floorTo(-4, 7) + 4 = -3,
    // Monday 1969-12-29.
    case TimeUnit::Day:
        // Weeks start on Monday: 1970-01-05 was one.
        return Days{days{step.count == 7 ? floorTo(count - 4, 7) + 4 : floorTo(count, step.count)}};
    case TimeUnit::Month: {
        // For May 2026 and a step of 3, 2026 * 12 + 4 = 24316 floors to 24315, which is month 3 of
        // 2026 counted from 0: April. floorDiv keeps the month between 1 and 12 for years below 0
        // too.
        const int64_t months = floorTo(int64_t{year} * 12 + month, step.count);
        return Days{std::chrono::year{static_cast<int>(floorDiv(months, 12))} /
                    std::chrono::month{static_cast<unsigned>(months - floorDiv(months, 12) * 12 + 1)} / 1};
    }
    default:
        return Days{std::chrono::year{static_cast<int>(floorTo(year, step.count))} / std::chrono::January /
                    1};
    }
}

// Needs a day from alignedDay: month and year steps then start on the first of a month, so adding
// to the date cannot give one that does not exist, such as 31 February.
Days nextDay(Days day, TimeStep step) {
    if (step.unit == TimeUnit::Day) return day + days{step.count};
    const std::chrono::year_month_day date{day};
    if (step.unit == TimeUnit::Month) return Days{date + std::chrono::months{step.count}};
    return Days{date + std::chrono::years{step.count}};
}

// Walks over local midnights and converts each on its own rather than adding 24 hours, so that
// days of 23 or 25 hours still tick at their start.
std::vector<int64_t> calendarTicks(int64_t lo, int64_t hi, TimeStep step, const TimeZone& zone) {
    // The smaller offset gives the earlier local day, so the walk does not start past the first
    // tick; starts before lo are dropped in the loop.
    const int64_t localLo = lo + std::min(offsetMsAt(zone, lo), offsetMsAt(zone, hi));
    std::vector<int64_t> ticks;
    Days day = alignedDay(Days{days{floorDiv(localLo, kMsPerDay)}}, step);
    for (int guard = 0; guard < kMostTicks; ++guard, day = nextDay(day, step)) {
        const int64_t utc = utcOfLocal(zone, day.time_since_epoch().count() * kMsPerDay);
        if (utc > hi) break;
        if (utc >= lo) ticks.push_back(utc);
    }
    return ticks;
}

struct WallClock {
    std::chrono::year_month_day date;
    int64_t msOfDay;
};

// The milliseconds of the day are not negative even before 1970: -1 ms in UTC is day -1 with
// 86399999 ms, the end of 1969-12-31.
WallClock wallClock(int64_t utc, const TimeZone& zone) {
    const int64_t local = utc + offsetMsAt(zone, utc);
    const int64_t day = floorDiv(local, kMsPerDay);
    return {std::chrono::year_month_day{Days{days{day}}}, local - day * kMsPerDay};
}

std::string dateText(const std::chrono::year_month_day& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// Decimals of a second that a step of milliseconds needs: 500 ms one, 50 ms two, 5 ms three.
int decimalsFor(int ms) {
    if (ms % 100 == 0) return 1;
    if (ms % 10 == 0) return 2;
    return 3;
}

std::string label(int64_t utc, TimeStep step, const TimeZone& zone) {
    const auto [date, ms] = wallClock(utc, zone);
    const int year = static_cast<int>(date.year());
    const unsigned month = static_cast<unsigned>(date.month());
    const unsigned dayOfMonth = static_cast<unsigned>(date.day());
    const int64_t seconds = ms / kMsPerSecond;
    const int hour = static_cast<int>(seconds / 3600);
    const int minute = static_cast<int>(seconds / 60 % 60);
    const int second = static_cast<int>(seconds % 60);
    char text[48];
    switch (step.unit) {
    case TimeUnit::Millisecond: {
        // The decimals come from the step, not from the tick, so all labels of one axis have the
        // same width.
        const int decimals = decimalsFor(step.count);
        int fraction = static_cast<int>(ms % kMsPerSecond);
        // Drops the digits the step does not need: with a 50 ms step, 250 becomes 25 and prints
        // ".25", while 50 becomes 5 and is padded to ".05".
        for (int i = decimals; i < 3; ++i)
            fraction /= 10;
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%0*d", hour, minute, second, decimals, fraction);
        break;
    }
    case TimeUnit::Second:
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
        break;
    case TimeUnit::Minute:
    case TimeUnit::Hour:
        std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
        break;
    case TimeUnit::Day:
        std::snprintf(text, sizeof text, "%02u-%02u", month, dayOfMonth);
        break;
    case TimeUnit::Month:
        std::snprintf(text, sizeof text, "%04d-%02u", year, month);
        break;
    case TimeUnit::Year:
        std::snprintf(text, sizeof text, "%04d", year);
        break;
    }
    return text;
}

// Whole steps before a tick that falls on one, counted as TimeTick::steps says.
int64_t stepsBefore(int64_t utc, TimeStep step, const TimeZone& zone) {
    const auto [date, ms] = wallClock(utc, zone);
    const int64_t day = Days{date}.time_since_epoch().count();
    switch (step.unit) {
    case TimeUnit::Day:
        // The origin must match alignedDay's, or week ticks would not sit on whole counts: Monday
        // 1970-01-05 is week 0.
        return floorDiv(step.count == 7 ? day - 4 : day, step.count);
    case TimeUnit::Month:
        return floorDiv(int64_t{static_cast<int>(date.year())} * 12 + static_cast<unsigned>(date.month()) - 1,
                        step.count);
    case TimeUnit::Year:
        return floorDiv(static_cast<int>(date.year()), step.count);
    default:
        // Counted on the local clock, so the count follows the wall time across a clock change:
        // hourly ticks at 01:00 and 03:00 either side of a skipped hour are two steps apart.
        return floorDiv(day * kMsPerDay + ms, stepMs(step));
    }
}

// Also decides in timeTicks whether subDayTicks or calendarTicks places the ticks.
bool showsOnlyTimes(TimeStep step) {
    return step.unit == TimeUnit::Millisecond || step.unit == TimeUnit::Second ||
           step.unit == TimeUnit::Minute || step.unit == TimeUnit::Hour;
}

std::string yearText(const std::chrono::year_month_day& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", static_cast<int>(date.year()));
    return text;
}

// This overload takes milliseconds as int64_t, the public one seconds as double, so the argument's
// type picks both the function and the unit.
std::string rowText(int64_t utc, TimeStep step, const TimeZone& zone) {
    if (showsOnlyTimes(step)) return dateText(wallClock(utc, zone).date);
    if (step.unit == TimeUnit::Day) return yearText(wallClock(utc, zone).date);
    return {};
}

int64_t toMs(double seconds) {
    // Rounds to nearest, because decimal fractions are seldom exact in binary: 1.005 * 1000 comes
    // out just below 1005 and would be cut to 1004.
    return static_cast<int64_t>(std::llround(seconds * kMsPerSecond));
}

// Whether a time is one the calendar writes: finite and within the years it reaches.
bool writable(double seconds) {
    // The limit keeps years between about -23400 and 27400, inside the 32767 either way that
    // std::chrono::year can hold, and milliseconds well inside int64_t.
    return std::isfinite(seconds) && std::fabs(seconds) <= kLargestTimeSeconds;
}

} // namespace

// The nearest step is the one with the smallest ratio to a tenth of the range: for an hour the
// target is 360 s, and 5 min (factor 1.2) beats 10 min (factor 1.67). The year step is the
// starting choice, so it stays when no fixed step is nearer.
TimeStep timeStepFor(double rangeSeconds) {
    const double target = rangeSeconds / 10.0;
    Candidate best = yearStep(rangeSeconds);
    double bestDistance = std::fabs(std::log(best.seconds / target));
    for (const Candidate& candidate : kFixedSteps) {
        const double distance = std::fabs(std::log(candidate.seconds / target));
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best.step;
}

TimeTicks timeTicks(double lo, double hi, const TimeZone& zone) {
    TimeTicks result;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) return result;
    // Must come before the conversions to int64_t below, which are undefined for values that do
    // not fit.
    if (std::max(std::fabs(lo), std::fabs(hi)) > kLargestTimeSeconds) return result;
    result.step = timeStepFor(hi - lo);
    // Rounding inwards keeps every tick inside the limits. A range that holds no whole
    // millisecond, such as 0.0002 to 0.0008 s, gives 1 and 0 and so no ticks.
    const auto loMs = static_cast<int64_t>(std::ceil(lo * kMsPerSecond));
    const auto hiMs = static_cast<int64_t>(std::floor(hi * kMsPerSecond));
    const std::vector<int64_t> ticks = showsOnlyTimes(result.step)
                                           ? subDayTicks(loMs, hiMs, stepMs(result.step), zone)
                                           : calendarTicks(loMs, hiMs, result.step, zone);
    for (const int64_t tick : ticks)
        result.ticks.push_back({static_cast<double>(tick) / kMsPerSecond, label(tick, result.step, zone),
                                stepsBefore(tick, result.step, zone)});
    if (!ticks.empty()) result.date = rowText(ticks.front(), result.step, zone);
    return result;
}

TimeStep numberedStep(TimeStep step, const std::vector<int64_t>& numberedSteps) {
    // Zero means no spacing yet: gcd(0, d) is d, so the first difference seeds it, and fewer than
    // two entries leave it at zero.
    int64_t spacing = 0;
    for (std::size_t k = 1; k < numberedSteps.size(); ++k) {
        const int64_t difference = numberedSteps[k] - numberedSteps[k - 1];
        spacing = std::gcd(spacing, difference < 0 ? -difference : difference);
    }
    // The upper bound keeps the product small enough for int with the fixed steps: 500 ms times
    // 1000000 is 5e8.
    if (spacing == 0 || spacing > 1000000) return step;
    TimeStep numbered{step.unit, static_cast<int>(step.count * spacing)};
    // The order lets one result feed the next: 60000 ms becomes 60 s and then 1 min. Minutes need
    // not become hours, since label writes both the same way, and days stay days because months
    // differ in length.
    if (numbered.unit == TimeUnit::Millisecond && numbered.count % 1000 == 0)
        numbered = {TimeUnit::Second, numbered.count / 1000};
    if (numbered.unit == TimeUnit::Second && numbered.count % 60 == 0)
        numbered = {TimeUnit::Minute, numbered.count / 60};
    if (numbered.unit == TimeUnit::Month && numbered.count % 12 == 0)
        numbered = {TimeUnit::Year, numbered.count / 12};
    return numbered;
}

std::string timeLabel(double seconds, TimeStep step, const TimeZone& zone) {
    return label(toMs(seconds), step, zone);
}

std::string rowText(double seconds, TimeStep step, const TimeZone& zone) {
    if (!writable(seconds)) return {};
    return rowText(toMs(seconds), step, zone);
}

std::string durationText(TimeStep step) {
    // In the order of TimeUnit, whose value is the index; a new unit needs its entry at the same
    // place.
    static constexpr const char* kUnits[] = {"ms", "s", "min", "h", "d", "mo", "y"};
    return std::to_string(step.count) + " " + kUnits[static_cast<int>(step.unit)];
}

std::string dateText(double seconds, const TimeZone& zone) {
    if (!writable(seconds)) return {};
    // Floors where toMs rounds, so that a time less than half a millisecond before midnight keeps
    // its own date.
    return dateText(wallClock(static_cast<int64_t>(std::floor(seconds * kMsPerSecond)), zone).date);
}

namespace {

// "2026-12-16 20:41:05.25": the wall clock of `utc` to the millisecond, decimals only where they
// are not zero.
std::string wallClockText(int64_t utc, const TimeZone& zone) {
    const auto [date, ms] = wallClock(utc, zone);
    const int64_t whole = ms / kMsPerSecond;
    char text[32];
    std::string result = dateText(date);
    std::snprintf(text, sizeof text, " %02d:%02d:%02d", static_cast<int>(whole / 3600),
                  static_cast<int>(whole / 60 % 60), static_cast<int>(whole % 60));
    result += text;
    if (const int fraction = static_cast<int>(ms % kMsPerSecond); fraction != 0) {
        std::snprintf(text, sizeof text, ".%03d", fraction);
        std::string decimals = text;
        // Ends before the point, since a fraction that is not zero has a digit that is not: ".050"
        // becomes ".05".
        while (decimals.back() == '0')
            decimals.pop_back();
        result += decimals;
    }
    return result;
}

// "+01:00" for a zone an hour ahead at `utc`, empty for none.
std::string offsetText(int64_t utc, const TimeZone& zone) {
    const int64_t offset = offsetMsAt(zone, utc) / kMsPerSecond / 60;
    if (offset == 0) return {};
    // The sign is written apart, because dividing -90 minutes directly would give a minus on both
    // parts.
    const int64_t magnitude = offset < 0 ? -offset : offset;
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d:%02d", offset < 0 ? '-' : '+', static_cast<int>(magnitude / 60),
                  static_cast<int>(magnitude % 60));
    return text;
}

std::string numberText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// A time written whole: its wall clock, then `beforeOffset` and the zone's offset, or `noOffset`
// where the zone has none; a time the calendar does not reach as its number.
std::string wholeTimeText(double seconds, const TimeZone& zone, const char* beforeOffset,
                          const char* noOffset) {
    // Checked first, since toMs has no valid result for infinite, NaN or huge values.
    if (!writable(seconds)) return numberText(seconds);
    const int64_t utc = toMs(seconds);
    const std::string offset = offsetText(utc, zone);
    return wallClockText(utc, zone) + beforeOffset + (offset.empty() ? noOffset : offset);
}

} // namespace

std::string dateTimeText(double seconds, const TimeZone& zone) {
    return wholeTimeText(seconds, zone, " ", "UTC");
}

std::string isoDateTimeText(double seconds, const TimeZone& zone) {
    return wholeTimeText(seconds, zone, "", "Z");
}

double instantOfWallClock(double wallSeconds, const TimeZone& zone) {
    if (!writable(wallSeconds)) return wallSeconds;
    // Only whole seconds go through the zone and the fraction is added back, so digits below a
    // millisecond survive. Flooring keeps the fraction positive: -0.25 is -1 and 0.75.
    const double whole = std::floor(wallSeconds);
    const int64_t utc = utcOfLocal(zone, static_cast<int64_t>(whole) * kMsPerSecond);
    return static_cast<double>(utc) / kMsPerSecond + (wallSeconds - whole);
}
