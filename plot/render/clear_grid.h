// The Cartesian grid of the clear style: solid fine lines in light grey under the curves, fainter minor lines
// on a logarithmic axis, and tick numbers of 9 pt that keep their shape on the target (see
// target_geometry.h). Linear and decibel axes keep the nice-number grid of the classic style,
// without a "dB" after every number; logarithmic axes get the decade lines of log_ticks.h.
//
// No number touches another or the frame: Y numbers end a gap left of the frame, right-axis
// numbers start a gap right of it, X numbers hang a gap below it; numbers that would touch their
// neighbours are thinned to every second, fifth, tenth (twentieth, ...) line, and the lines stay.
// A column of Y numbers wider than the page leaves beside the frame is drawn smaller, in one size,
// so that it stays on the page.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"
#include "plot/render/target_geometry.h"
#include "plot/time/TimeTicks.h"

#include <cstdint>
#include <string>
#include <vector>

// One grid line of an axis.
struct AxisLine {
    double value = 0;      // axis units
    std::int32_t page = 0; // page coordinate across the axis
    bool major = true;     // drawn in the grid's colour and numbered; false: a fainter minor line
    std::string label;     // the number, UTF-8; empty when the line is not numbered
    long anchor = 0;       // thinning keeps the numbers whose anchor is a multiple of the stride
};

// Space from the frame that the numbers take, page units, for the captions to stand beyond.
struct GridMargins {
    double left = 0;   // Y1 numbers and their gap
    double right = 0;  // right-axis numbers and their gap
    double bottom = 0; // X numbers and their gap
};

// The smallest stride among 1, 2, 5, 10, 20, 50, ... whose kept numbers leave at least `gap`
// between neighbours, each number taking `extent[i]` page units centred on `centre[i]`.
int thinningStride(const std::vector<double>& centre, const std::vector<double>& extent,
                   const std::vector<long>& anchor, double gap);

// The lines of a Cartesian picture's axes, built once for its grid and its numbers: the X and the
// Y1 lines in increasing value, none for an axis that cannot be gridded. A time axis has a line at
// every calendar tick (plot/time/TimeTicks.h), numbered with its label, and the date it writes
// under numbers that show only times, or the year under month and day (empty otherwise). Reads the limits,
// steps, axis kinds, label options and the scale values set on entry.
struct ClearAxes {
    std::vector<AxisLine> x;
    std::vector<AxisLine> y1;
    std::string date;
    TimeStep timeStep; // the calendar step of a time axis's lines
};
ClearAxes clearAxes(const PlotState& state, const RendererStatics& statics);

// The lines, under the curves: a solid fine grid.
void drawClearGridLines(const ClearAxes& axes, HPS hps);

// The numbers in black, over the curves. Beside a linear left axis the right-axis numbers stand at
// the Y1 lines, as the classic style numbers them; beside a logarithmic or decibel one the right
// axis has a scale of its own (right_axis_sets.h): short ticks inside the frame's right edge
// (shorter at a logarithmic axis's minor lines) and its numbers beside them, made and thinned as
// the Y1 numbers are.
GridMargins drawClearNumbers(const PlotState& state, const RendererStatics& statics, const ClearAxes& axes,
                             HPS hps, const TargetGeometry& target);

// Colours of the clear style's grid.
inline constexpr std::int32_t kClearGridColor = rgbColor(204, 204, 204);
inline constexpr std::int32_t kClearMinorGridColor = rgbColor(235, 235, 235);
