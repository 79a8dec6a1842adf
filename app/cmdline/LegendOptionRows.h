// The options of the legend, the same rows in the program and in its checker: --legend draws it,
// --no-legend leaves it out; without either the style decides (see plot/render/legend.h). Each
// program keeps a LegendChoice where `Choice` (a Field) finds it; the last option given wins.
#pragma once

#include "app/cmdline/OptionTable.h"
#include "plot/StartOptions.h"

#include <string_view>

template <typename Choice>
inline constexpr OptionRow<typename Choice::Target> kLegendRow = {
    {"--legend", "", "", "draw the legend: a sample and the name of every set"},
    [](std::string_view, typename Choice::Target& target) {
        Choice::of(target) = LegendChoice::Shown;
        return true;
    }};

template <typename Choice>
inline constexpr OptionRow<typename Choice::Target> kNoLegendRow = {
    {"--no-legend", "", "", "draw no legend (default: one in the clear style for two sets or more)"},
    [](std::string_view, typename Choice::Target& target) {
        Choice::of(target) = LegendChoice::Hidden;
        return true;
    }};
