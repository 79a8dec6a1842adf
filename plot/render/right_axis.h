// The right axis of its own beside a logarithmic or decibel left axis (see right_axis_sets.h): the
// values the clear grid (clear_grid.h) puts a short tick and a number at. A logarithmic axis is numbered at
// its decades (1-2-5 steps over less than a decade) with shorter ticks at the minor lines between, a decibel
// axis at the whole multiples of ygrid1 between its limits, without the "dB" suffix of every number.
#pragma once

#include "plot/PlotState.h"

#include <string>
#include <vector>

// One tick of the right axis.
struct RightAxisTick {
    double value = 0;  // axis units: data units on a logarithmic axis, decibels on a decibel one
    std::string label; // UTF-8; empty for a minor tick, and when the labels are off
    bool major = true; // numbered; false for a shorter minor tick of a logarithmic axis
    long steps = 0;    // a numbered tick's place on the axis whatever the limits: whole steps from zero, or
                       // labelled lines from 1 on a logarithmic axis (see log_ticks.h); 0 for a minor tick
    friend bool operator==(const RightAxisTick&, const RightAxisTick&) = default;
};

// The ticks of the right axis from ymin1 to ymax1, in increasing value: the lines a logarithmic
// axis of the clear style has (see log_ticks.h), or a decibel axis's whole steps; none when the
// right axis has no scale of its own.
std::vector<RightAxisTick> rightAxisTicks(const PlotState& state);
