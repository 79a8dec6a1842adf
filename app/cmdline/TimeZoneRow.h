// The option of the clock a time axis is labelled in, the same row in the program and its
// checker: "--time-zone utc", "local" (the machine's zone, daylight saving included, as TZ sets
// it) or a fixed offset "+HH:MM" / "-HH:MM". Each program keeps the zone where `Zone` (a Field)
// finds it.
#pragma once

#include "app/cmdline/OptionTable.h"
#include "app/cmdline/OptionValues.h"

template <typename Zone>
inline constexpr OptionRow<typename Zone::Target> kTimeZoneRow = {
    {"--time-zone", "", "utc|local|+HH:MM",
     "the clock of a time axis (default utc); -HH:MM for a zone behind"},
    [](std::string_view value, typename Zone::Target& target) {
        return parseTimeZone(value, Zone::of(target));
    },
    "utc, local, or an offset from +14:00 to -14:00 written +HH:MM or -HH:MM"};
