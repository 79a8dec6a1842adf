// The curve pass: every data set in index order with its colour, line width, marker and line type,
// its points mapped to the page (Cartesian or polar), markers first, then the joining line in the
// chosen interpolation. Sets that draw nothing, or are hidden, still take their place in the colour,
// line type and marker sequences.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"

// Attributes of set j by the option codes.
std::int32_t curveColor(int line_color, int j);
FIXED curveLineWidth(int line_width);
std::int32_t curveLineType(int line_type, int j);
std::int32_t curveMarker(int j);
// The same in the style the plot is drawn in: the classic ones above, or the clear style's palette
// colour, 1.5-pixel width (1 pixel when thin) and a solid line for each of the first eight sets,
// dashes for later rounds of the colours. Whatever draws a sample of set j (a legend) takes these.
std::int32_t styledCurveColor(const PlotState& state, int j);
FIXED styledCurveLineWidth(const PlotState& state);
std::int32_t styledCurveLineType(const PlotState& state, int j);
constexpr std::int32_t kRightAxisMarker = 15; // every point on the Y2 axis

// Sets what set j is drawn in: its styled colour and line width, its marker (the right axis's for a
// right-axis set) and, after them, its line type. `lineType` false leaves the line type to the
// classic pass, which sets it once the set's markers are drawn: they are recorded with the one before.
void setCurveAttributes(const PlotState& state, HPS hps, int j, bool right, bool lineType = true);

// Reads dat, nsets, the option codes and the scale values set on entry; writes ptarray, n_pts,
// r_axis, and in polar mode yscale. Points of an axis whose scale cannot place
// them (see mapping.h) are left out like filtered points.
void drawCurves(PlotState& state, RendererStatics& statics, HPS hps);
