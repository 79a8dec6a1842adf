// Where a data value lands on the page in a Cartesian plot: the scale factors the renderer sets on
// entry, and the mapping of each axis kind (linear, logarithmic, decibel X and Y1; the always
// linear Y2). Offsets are added to the data value before any conversion; every coordinate is
// truncated toward zero, and a value the axis cannot place (a non-positive value on a logarithmic
// axis, a scale left infinite by equal limits) is pinned rather than converted undefined.
#pragma once

#include "plot/PlotState.h"

#include <cstdint>

// Page height of the plot frame; the frame's width is PlotState::xwidth.
constexpr int kFrameHeight = 300;

// Sets xscale, yscale, yscale1 (with a Y2 axis), centre and, for a logarithmic axis, the decades
// it spans (render.log_xscale, render.log_yscale), each stored in single precision.
void set_scale_factors(PlotState& ps);

// Whether the scale of an axis can place data at all. Hand-set values can leave it without one:
// equal limits, a logarithmic axis whose limits are not positive, values that are not finite.
bool x_axis_mappable(const PlotState& ps);
bool y1_axis_mappable(const PlotState& ps);
bool y2_axis_mappable(const PlotState& ps);

// Page coordinates of a data value (x_offset, y_offset or y_offset1 added) on the X, Y1 and Y2 axes.
std::int32_t map_x(const PlotState& ps, float x);
std::int32_t map_y1(const PlotState& ps, float y);
std::int32_t map_y2(const PlotState& ps, float y);
