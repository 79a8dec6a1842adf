// The options of the legend, the same rows in the program and in its checker: --legend draws it,
// --no-legend leaves it out; without either the style decides (see plot/render/legend.h). Each
// program keeps a LegendChoice that `legend` finds in its own options; the last option given wins.
#pragma once

#include "app/cmdline/OptionTable.h"
#include "plot/StartOptions.h"

#include <span>
#include <string_view>
#include <vector>

template <typename Target, LegendChoice& (*legend)(Target&)>
inline constexpr OptionRow<Target> kLegendOptionRows[] = {
    {{"--legend", "", "", "draw the legend: a sample and the name of every set"},
     [](std::string_view, Target& target) {
         legend(target) = LegendChoice::Shown;
         return true;
     }},
    {{"--no-legend", "", "", "draw no legend (default: one in the clear style for two sets or more)"},
     [](std::string_view, Target& target) {
         legend(target) = LegendChoice::Hidden;
         return true;
     }},
};

// A program's own rows followed by the legend rows.
template <typename Target, LegendChoice& (*legend)(Target&)>
std::vector<OptionRow<Target>> withLegendRows(std::span<const OptionRow<Target>> rows) {
    std::vector<OptionRow<Target>> table(rows.begin(), rows.end());
    const auto& legendRows = kLegendOptionRows<Target, legend>;
    table.insert(table.end(), std::begin(legendRows), std::end(legendRows));
    return table;
}
