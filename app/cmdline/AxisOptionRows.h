// The options of the axis kinds, the same rows in the program and in its checker: --x-axis linear,
// log, db or time (a linear X numbered as date-times, seconds since 1970), and --y-axis linear,
// log, db or one of the polar plots. Each program keeps the menu command ids of the kinds, and
// whether X is a time axis, where the Fields given find them; the last option given wins.
#pragma once

#include "app/cmdline/OptionTable.h"
#include "app/cmdline/OptionValues.h"
#include "resources/ResourceIds.h"

#include <string_view>

template <typename XKind, typename TimeAxis>
inline constexpr OptionRow<typename XKind::Target> kXAxisRow = {
    {"--x-axis", "", "linear|log|db|time", "kind of the X axis; time: X as date-times, seconds since 1970"},
    [](std::string_view value, typename XKind::Target& target) {
        int code = 0;
        if (!parseChoice(value, kXAxisKinds, code)) return false;
        const bool time = code == IDM_TIME_AXIS;
        XKind::of(target) = time ? IDM_X_LINEAR : code;
        TimeAxis::of(target) = time;
        return true;
    }};

template <typename YKind>
inline constexpr OptionRow<typename YKind::Target> kYAxisRow = {
    {"--y-axis", "", "linear|log|db|polar-ccw|polar-cw", "kind of the Y axis, or a polar plot"},
    [](std::string_view value, typename YKind::Target& target) {
        return parseChoice(value, kYAxisKinds, YKind::of(target));
    }};
