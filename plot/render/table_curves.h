// The curve pass of a table: each set one curve drawn from its summary at the target's resolution
// (see platform/gpi/Series.h), with the colour, line type, width and marker the set's place gives
// it in the option codes' sequences, as a classic file's set of the same place gets. On a polar
// plot the left-axis sets go through the classic sets' polar placement (see polar.h), in double
// precision, and are drawn over the whole page as a classic set is.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"
#include "plot/render/mapping.h"
#include "plot/render/polar.h"
#include "plot/table/TableSeries.h"

#include <cstddef>
#include <vector>

// Where a table's values land on the page with the scale factors `factors`, and which of its sets
// are drawn: sets of an axis that cannot place values are left out, and so are the right-axis sets
// that the right axis's kind leaves out (see right_axis_sets.h). The curve pass and the data cursor
// place points alike through this.
struct TableAxes {
    AxisMapping x;
    AxisMapping y1;
    AxisMapping y2;
    bool y1Placeable = false;
    bool y2Placeable = false;
    std::vector<bool> leftOut; // by set: a right-axis set its axis's kind cannot show

    const AxisMapping& y(int axis) const { return axis == 1 ? y2 : y1; }
    bool placeable(int axis) const { return axis == 1 ? y2Placeable : y1Placeable; }
    // Whether set `index`, on `axis`, is drawn.
    bool drawn(std::size_t index, int axis) const {
        return placeable(axis) && !(index < leftOut.size() && leftOut[index]);
    }
};

TableAxes tableAxes(const PlotState& state, const RendererStatics& statics, const ScaleFactors& factors);

// Calls visit(index, axis) for each table set the Cartesian curve pass draws, in set order.
template <typename Visit>
void forEachDrawnTableSet(const PlotState& state, const TableAxes& axes, Visit visit) {
    const auto& sets = state.table->sets;
    for (std::size_t j = 0; j < sets.size(); ++j)
        if (axes.drawn(j, sets[j].axis)) visit(j, sets[j].axis);
}

// The same on a polar plot, where the left-axis sets alone are drawn, and only with a placement
// that can map them.
template <typename Visit>
void forEachDrawnPolarTableSet(const PlotState& state, const PolarPlacement& placement, Visit visit) {
    if (!placement.mappable()) return;
    const auto& sets = state.table->sets;
    for (std::size_t j = 0; j < sets.size(); ++j)
        if (sets[j].axis == 0) visit(j, 0);
}

// Reads state.table, the option codes and the scale values set on entry.
void drawTableCurves(const PlotState& state, const RendererStatics& statics, HPS hps);

// The same on a polar plot. As in the classic pass, yscale becomes the polar scale when a
// left-axis point is drawn, and keeps the Cartesian one for the grid otherwise; right-axis sets
// draw nothing but keep their places in the sequences.
void drawTablePolarCurves(PlotState& state, const RendererStatics& statics, HPS hps);
