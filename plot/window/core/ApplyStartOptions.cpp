#include "plot/window/core/ApplyStartOptions.h"

#include "plot/PlotState.h"
#include "plot/window/core/ViewOfPlot.h"

#include <cmath>

void applyStartOptions(PlotState& state) {
    const StartOptions& options = state.start_options;
    if (isPolar(options.ylog)) state.xlog = IDM_X_LINEAR;
    if (options.ylog) state.ylog = options.ylog;
    if (options.xlog) state.xlog = options.xlog;
    if (options.timeAxis) state.time_axis = true;
    if (options.timeZone) state.time_zone = *options.timeZone;
    if (options.interpolation == IDM_LINE_NONE) {
        state.line_vis = IDM_LINE_NONE;
        state.markers_on = IDM_MARKERS_ON;
    } else if (options.interpolation) {
        state.interpolation = options.interpolation;
    }
    if (options.markers) state.markers_on = IDM_MARKERS_ON;
    if (options.line_type) state.line_type = options.line_type;
    if (options.line_color) state.line_color = options.line_color;
    if (options.line_width) state.line_width = options.line_width;
    if (options.labl_cnvt) state.labl_cnvt = options.labl_cnvt;
    if (options.legend != LegendChoice::ByStyle) state.legend = options.legend;
    state.style = chosenStyle(options.style, state.table != nullptr);
}

namespace {

// Whether the range changed the axis.
bool narrow(ViewAxis& axis, const AxisRange& range) {
    const double lo = std::isnan(range.lo) ? axis.lo : range.lo;
    const double hi = std::isnan(range.hi) ? axis.hi : range.hi;
    if ((lo == axis.lo && hi == axis.hi) || !isShowable(lo, hi, axis.scale)) return false;
    axis.lo = lo;
    axis.hi = hi;
    return true;
}

} // namespace

void applyStartRanges(PlotState& state) {
    const StartOptions& options = state.start_options;
    if (isPolar(state.ylog)) return;
    View view = viewOfPlot(state);
    bool changed = narrow(view.x, options.xRange);
    changed |= narrow(view.y1, options.yRange);
    changed |= narrow(view.y2, options.y2Range);
    if (changed) showView(state, view);
}
