/*
 * Translates between the plot state's limits and grid steps and a View: viewOfPlot() reads,
 * showView() writes. A right axis without its own scale shares the left axis's grid lines, so its
 * upper limit is derived from the grid steps on reading, and its step from the limits on writing.
 */
#include "plot/window/core/ViewOfPlot.h"

#include "plot/PlotState.h"
#include "plot/render/right_axis_sets.h"
#include "plot/view/ZoomedGrid.h"

namespace {

AxisScale xScaleOf(int xlog) {
    if (xlog == IDM_X_LOG) return AxisScale::Log;
    if (xlog == IDM_X_DB) return AxisScale::Decibel;
    return AxisScale::Linear;
}

AxisScale yScaleOf(int ylog) {
    if (ylog == IDM_Y_LOG) return AxisScale::Log;
    if (ylog == IDM_Y_DB) return AxisScale::Decibel;
    return AxisScale::Linear;
}

} // namespace

View viewOfPlot(const PlotState& s) {
    const double y1Span = static_cast<double>(s.ymax) - s.ymin;
    // The right axis spans as many steps as the left: left 0 to 10 by 2 and a right step of 5 give
    // a span of 25. A zero left step falls back to the left span instead of dividing by zero.
    const double y2Span = s.ygrid != 0 ? y1Span * s.ygrid1 / s.ygrid : y1Span;
    const ViewAxis y2 = rightAxisHasOwnScale(s) ? ViewAxis{s.ymin1, s.ymax1, yScaleOf(s.ylog)}
                                                : ViewAxis{s.ymin1, s.ymin1 + y2Span, AxisScale::Linear};
    return {{s.xmin, s.xmax, xScaleOf(s.xlog)}, {s.ymin, s.ymax, yScaleOf(s.ylog)}, y2};
}

void showView(PlotState& s, const View& view) {
    // Stored as the plot stores its scale: a classic file's limits in single precision.
    const auto kept = [&s](double value) { return s.roundedScaleValue(value); };
    const SeriesPrecision precision = scalePrecision(s);
    s.zoomedView = true;
    s.xmin = kept(view.x.lo);
    s.xmax = kept(view.x.hi);
    s.xgrid = kept(zoomedGrid(view.x.lo, view.x.hi, precision).step);
    s.ymin = kept(view.y1.lo);
    s.ymax = kept(view.y1.hi);
    s.ygrid = kept(zoomedGrid(view.y1.lo, view.y1.hi, precision).step);
    s.ymin1 = kept(view.y2.lo);
    if (rightAxisHasOwnScale(s)) {
        s.ymax1 = kept(view.y2.hi);
        s.ygrid1 = kept(zoomedGrid(view.y2.lo, view.y2.hi, precision).step);
        return;
    }
    // The inverse of viewOfPlot(): a right span of 25 over a left span of 10 with step 2 gives 5.
    // It uses the ygrid stored above, so that must be written first.
    s.ygrid1 = kept(s.ygrid * (view.y2.hi - view.y2.lo) / (view.y1.hi - view.y1.lo));
}

SeriesPrecision scalePrecision(const PlotState& state) {
    return state.exactScale() ? SeriesPrecision::Double : SeriesPrecision::Single;
}
