// The named command line's options at the start of a plot: after the option code's digits and
// before the scaling, each sets its option codes as the menu command of the same id does, so that
// an axis kind the data do not allow is refused by `autoscale` as from the menu.
#pragma once

class MessageSink;
struct PlotState;

// Applies state.start_options: the Y kind before the X kind (a polar form puts X back to linear,
// so both given kinds hold), then interpolation or markers only, markers, line type, colour, width
// and label format, and the legend. Options not given (0, or the legend by the style) leave their
// option codes alone. The style is the one asked for, else the data's (chosenStyle).
void applyStartOptions(PlotState& state);

// After the scaling: the limits given with --x-range, --y-range and --y2-range, shown as zooming to
// them in the window would show them; an end not given keeps the automatic limit. A vertical range
// given alone moves the other vertical axis by the same part of the frame, as a zoom moves both;
// given both, each axis takes its own. Limits an axis cannot show (crossed once an automatic end is
// in, not positive on a logarithmic axis) and any range on a polar plot leave the axis automatic
// and are said to `messages`; false then.
bool applyStartRanges(PlotState& state, MessageSink& messages);
