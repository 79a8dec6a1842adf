// The --style option, the same row in the program and in its checker: "clear" or "classic", and
// without it the data's style (classic for a classic data file, clear for a table). Each program
// keeps its StyleChoice where `Choice` (a Field) finds it.
#pragma once

#include "app/cmdline/OptionTable.h"
#include "plot/StartOptions.h"

#include <string_view>

enum class PlotStyle;

// "clear" or "classic".
bool parseStyle(std::string_view text, StyleChoice& style);

// The name of a style as the option and the checker's report write it.
const char* styleName(PlotStyle style);

template <typename Choice>
inline constexpr OptionRow<typename Choice::Target> kStyleOptionRow = {
    {"--style", "", "clear|classic", "the look of the picture (default: classic, clear for a table)"},
    [](std::string_view value, typename Choice::Target& target) {
        return parseStyle(value, Choice::of(target));
    },
};
