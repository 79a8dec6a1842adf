#include "plot/window/core/ApplyStartOptions.h"

#include "plot/PlotState.h"

void applyStartOptions(PlotState& state) {
    const StartOptions& options = state.start_options;
    if (isPolar(options.ylog)) state.xlog = IDM_X_LINEAR;
    if (options.ylog) state.ylog = options.ylog;
    if (options.xlog) state.xlog = options.xlog;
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
}
