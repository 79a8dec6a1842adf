// Preparing a plot from a table that has been read: the start's option values, the option code,
// the choices of the caller, then the scale. The plot start, the checker, the picture tests and the
// benchmarks all prepare their plots here, so the scale they report is the one the program draws.
#pragma once

#include <optional>

class MessageSink;
struct PlotState;

// Choices that replace what the option code selects, as the menu commands would make them; an
// unset one leaves the option code's value.
struct PlotChoices {
    std::optional<int> xlog;
    std::optional<int> ylog;
    std::optional<int> interpolation;
    std::optional<int> markers_on;
    std::optional<int> line_vis;
    std::optional<int> line_width;
};

// For the `nsets` sets read into the table: linear axes, markers off and lines on, the option code
// state.op_code, the `choices`, automatic grid labels, a time axis when a table's X column held
// date-times, the named command line's start options
// (state.start_options), then autoscale and the start's ranges with their messages to `messages`
// (state.startRangeRefused when a range could not be shown). Offsets and moduli are the state's. False, with
// return_value 1, when the data cannot be scaled.
bool preparePlot(PlotState& state, int nsets, const PlotChoices& choices, MessageSink& messages);
