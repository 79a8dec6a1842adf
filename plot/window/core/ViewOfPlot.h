// A view and the plot state: the limits a picture shows, read as a view, and a view written into
// the state as limits and zoomed grid steps for the renderer. Beside a linear left axis the right
// axis has no limits of its own in the state: its numbers stand at the left axis's grid lines, one
// Y2 step per Y1 step, so its view is the range those steps span over the frame. A right axis of
// its own (see plot/render/right_axis_sets.h) has its limits ymin1..ymax1 and the left axis's kind.
#pragma once

#include "plot/view/View.h"
#include "plot/view/ZoomedGrid.h"

struct PlotState;

View viewOfPlot(const PlotState& state);
void showView(PlotState& state, const View& view);

// The precision the plot keeps its scale in, which a zoomed grid's step is found in: single for a
// classic file, double for a table.
SeriesPrecision scalePrecision(const PlotState& state);
