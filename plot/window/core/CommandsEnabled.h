// Which menu commands can be given now; the window greys the others. Worked out from the plot
// state and its views alone, so the greying follows them whatever changed them (a command, a
// gesture, a click on the legend, a new file or a reload).
//
// The zoom, pan and view commands and Time Axis are greyed on a polar plot, which does not zoom and
// has no X axis; Back and Forward also while the history has no step that way; Show All Sets while
// no set is hidden. Every other command can always be given.
#pragma once

struct PlotState;
class ViewNavigator;

// True for the commands whose greying can change; the window follows only these.
bool canBeGreyed(int id);

bool isCommandEnabled(int id, const PlotState& state, const ViewNavigator& view);
