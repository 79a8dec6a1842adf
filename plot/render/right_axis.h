// The right axis of its own beside a logarithmic or decibel left axis (see right_axis_sets.h): a
// short tick inside the frame's right edge at each of its numbered values, and the number standing
// clear of the frame to the right of it. A logarithmic axis is numbered at its decades (1-2-5 steps
// over less than a decade) with shorter ticks at the minor lines between, a decibel axis at the
// whole multiples of ygrid1 between its limits, without the "dB" suffix of every number.
//
// Draws nothing when the right axis follows the left axis's grid or is not in use, or when its
// limits give no scale (hand-set values: not finite, equal, not positive on a logarithmic axis).
// Colour is the caller's: the grid's, as the left axis's numbers are drawn.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"

#include <string>
#include <vector>

// One tick of the right axis.
struct RightAxisTick {
    double value = 0;  // axis units: data units on a logarithmic axis, decibels on a decibel one
    std::string label; // UTF-8; empty for a minor tick, and when the labels are off
    bool major = true; // numbered; false for a shorter minor tick of a logarithmic axis
    friend bool operator==(const RightAxisTick&, const RightAxisTick&) = default;
};

// The ticks of the right axis from ymin1 to ymax1, in increasing value: the lines a logarithmic
// axis of the clear style has (see log_ticks.h), or a decibel axis's whole steps; none when the
// right axis has no scale of its own.
std::vector<RightAxisTick> rightAxisTicks(const PlotState& state);

// Reads the right axis's limits and step, the label option and the scale values set on entry
// (yscale1, rightLogScale); draws with the label box the grid left in sizebox. Writes ptarray,
// n_lines, labstr and ptltxt.
void drawOwnRightAxis(const PlotState& state, RendererStatics& statics, HPS hps);
