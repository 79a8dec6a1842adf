// Which menu items carry a check mark: in each option group of the menu table, the item in force.
// The marks are worked out from the plot state alone, so they follow it whatever changed it (a
// command, the option code, the Modify Plot Values dialog, a new file or a reload).
#pragma once

#include "plot/window/core/MenuTable.h"

#include <array>

struct PlotState;

// True for the items of the option groups; the window makes these checkable and no others.
bool isCheckableMenuItem(int id);

// The item in force in each group, indexed by the group: grid labels, interpolation (or "None-
// Markers Only" while the lines are hidden), markers on or off, line type, colour, width, X kind,
// Y kind (the polar forms included), Time Axis while X is shown as date-times, "Reload on Change"
// while `reloadOnChange` is on, a choice of the window rather than of the plot, "Legend" while
// the legend is shown and "Clear Style" while the plot is drawn in it. 0 where no item is in force:
// for MenuGroup::None, and for Reload on Change, Legend and Clear Style while they are off.
using MenuItemsInForce = std::array<int, kMenuGroupCount>;
MenuItemsInForce checkedMenuItems(const PlotState& state, bool reloadOnChange);
