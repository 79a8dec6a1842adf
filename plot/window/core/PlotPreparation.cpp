/*
 * Layers settings into the plot state, a later layer overwriting an earlier one: fixed defaults,
 * option code, caller's choices, start options. Autoscale runs once these are settled, and the
 * start ranges come after it so that they act on the autoscaled limits.
 */
#include "plot/window/core/PlotPreparation.h"

#include "plot/PlotState.h"
#include "plot/render/autoscale.h"
#include "plot/table/TablePlot.h"
#include "plot/window/core/ApplyStartOptions.h"
#include "plot/window/core/OptionCode.h"

bool preparePlot(PlotState& state, int nsets, const PlotChoices& choices, MessageSink& messages) {
    state.xlog = IDM_X_LINEAR;
    state.ylog = IDM_Y_LINEAR;
    state.nsets = nsets;
    state.return_value = 0;
    state.markers_on = IDM_MARKERS_OFF;
    state.line_vis = IDM_LINE_RESTORE;
    applyOptionCode(state);

    state.xlog = choices.xlog.value_or(state.xlog);
    state.ylog = choices.ylog.value_or(state.ylog);
    state.interpolation = choices.interpolation.value_or(state.interpolation);
    state.markers_on = choices.markers_on.value_or(state.markers_on);
    state.line_vis = choices.line_vis.value_or(state.line_vis);
    state.line_width = choices.line_width.value_or(state.line_width);

    state.labl_cnvt = IDM_LABEL_AUTO;
    state.time_axis = state.table && state.table->table.xIsTime;
    // A new plot shows its legend by its style, and every set.
    state.legend = LegendChoice::ByStyle;
    state.hiddenSets.clear();
    applyStartOptions(state);
    autoscale(state, messages);
    // return_value was zeroed at the top, so a 1 was set during this call. On this exit
    // startRangeRefused keeps its previous value.
    if (state.return_value == 1) return false;
    state.startRangeRefused = !applyStartRanges(state, messages);
    return true;
}
