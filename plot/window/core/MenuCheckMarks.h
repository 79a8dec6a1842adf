// Which menu items carry a check mark: in each group of options, the item in force. The marks are
// worked out from the plot state alone, so they follow it whatever changed it (a command, the
// option code, the Modify Plot Values dialog, a new file or a reload).
#pragma once

#include <vector>

struct PlotState;

// True for the items of the option groups and for "Reload on Change"; the window makes these
// checkable and no others.
bool isCheckableMenuItem(int id);

// The checked items, one per group: grid labels, interpolation (or "None- Markers Only" while the
// lines are hidden), markers on or off, line type, colour, width, X kind, Y kind (the polar forms
// included), and "Reload on Change" while it is on.
std::vector<int> checkedMenuItems(const PlotState& state);
