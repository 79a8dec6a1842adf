// The options of the axis limits, the same rows in the program and in its checker: --x-range,
// --y-range and --y2-range A:B, each end a number or a date-time (as a table's X column holds
// them) and either one empty to keep the automatic limit. Each program keeps the limits in the
// AxisRange its Field finds; the last option given wins. Whether an axis can show them is decided
// once the plot is scaled, not here.
#pragma once

#include "app/cmdline/OptionTable.h"
#include "app/cmdline/OptionValues.h"
#include "plot/StartOptions.h"

#include <string_view>

// A row's value handler: the limits A:B into the AxisRange `Range` finds.
template <typename Range> bool parseRangeOf(std::string_view value, typename Range::Target& target) {
    AxisRange& limits = Range::of(target);
    return parseRange(value, limits.lo, limits.hi);
}

inline constexpr const char* kRangeRule =
    "two numbers or date-times around a colon, the first below the second; either may be empty";

template <typename Range>
inline constexpr OptionRow<typename Range::Target> kXRangeRow = {
    {"--x-range", "", "A:B",
     "X limits (numbers or date-times), as zooming to them; an empty end stays automatic"},
    parseRangeOf<Range>,
    kRangeRule};

template <typename Range>
inline constexpr OptionRow<typename Range::Target> kYRangeRow = {
    {"--y-range", "", "A:B", "left-axis limits, as zooming to them"}, parseRangeOf<Range>, kRangeRule};

template <typename Range>
inline constexpr OptionRow<typename Range::Target> kY2RangeRow = {
    {"--y2-range", "", "A:B", "right-axis limits, as zooming to them"}, parseRangeOf<Range>, kRangeRule};
